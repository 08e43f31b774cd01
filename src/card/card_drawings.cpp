// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_drawings.h"

#include "card_geometry.h"
#include "store/programming_store.h"

namespace padrune::card {

namespace {

using namespace geometry;

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

Drawing makeThrottle()
{
    Drawing d;
    const qreal left = kThrottleLeft + kCalloutWidth;
    const qreal cx = left + kDrawingWidth / 2;

    // The lever's grip, buttons 1 to 3 down its left side and 4 to 6 down its right, each at
    // the height of its callout.
    d.body.addPath(roundedRect(cx - 605, 680, 1210, 4370, 420));
    d.details.addPath(roundedRect(cx - 485, 770, 970, 4190, 300));
    constexpr qreal kButton = 165;
    constexpr qreal kColumnOffset = 275;
    static constexpr std::array<ControlId, 6> kButtons{ControlId::WCS1, ControlId::WCS2, ControlId::WCS3,
                                                       ControlId::WCS4, ControlId::WCS5, ControlId::WCS6};
    static constexpr std::array<QStringView, 6> kNumbers{u"1", u"2", u"3", u"4", u"5", u"6"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const bool leftSide = i < 3;
        const qreal y = leaderY(static_cast<int>(i % 3));
        const QPointF centre(cx + (leftSide ? -kColumnOffset : kColumnOffset), y);
        const std::size_t control = indexOf(kButtons[i]);
        d.controls[control] = circle(centre, kButton);
        d.targets[control] = centre + QPointF(leftSide ? -kButton : kButton, 0);
        d.marks.push_back({QRectF(centre.x() - kButton, y - kButton, 2 * kButton, 2 * kButton), kNumbers[i],
                           Qt::AlignCenter, kButtons[i]});
    }

    // The lever's stem into the slot of the base.
    d.body.addRect(QRectF(cx - 115, 5040, 230, 510));
    d.body.addPath(roundedRect(left + 80, 5520, kDrawingWidth - 160, 1780, 200));
    d.details.addPath(roundedRect(cx - 375, 5470, 750, 110, 55));

    // The rocker switch on the base, its three positions named.
    d.details.addPath(roundedRect(cx - 85, 5880, 170, 1000, 85));
    d.lines.addEllipse(QPointF(cx, 6380), 60, 60);
    d.rocker.emplace();
    for (std::size_t i = 0; i < kRockerPositions.size(); ++i) {
        const qreal y = 6000 + 380 * static_cast<qreal>(i);
        (*d.rocker)[i] = QPointF(cx, y);
        d.lines.moveTo(cx + 95, y);
        d.lines.lineTo(cx + 150, y);
        d.marks.push_back(
            {QRectF(cx + 170, y - 90, 600, 180), kRockerPositions[i].name, Qt::AlignLeft | Qt::AlignVCenter});
    }
    d.marks.push_back(
        {QRectF(left + 120, 6290, cx - 150 - left - 120, 180), u"Rocker", Qt::AlignRight | Qt::AlignVCenter});
    d.caption = QRectF(left, 7420, kDrawingWidth, 220);
    d.captionText = u"WCS Throttle";
    return d;
}

Drawing makeStick()
{
    Drawing d;
    const qreal left = kStickLeft + kCalloutWidth;
    const qreal cx = left + kDrawingWidth / 2;

    // The head with the top button high on it and the hat below, its four directions as
    // arrows: Left and Right at the height of their callouts, so that their leaders run
    // straight, Up within reach of its callout's side, Down reached round the drawing.
    d.body.addPath(roundedRect(cx - 595, 640, 1190, 2835, 420));
    const QPointF hat(cx, leaderY(1));
    d.details.addPath(circle(hat, 520));
    d.lines.addEllipse(hat, 110, 110);
    constexpr qreal kTip = 450;
    constexpr qreal kBase = 195;
    constexpr qreal kHalf = 175;
    const auto arrow = [&](ControlId button, QPointF direction) {
        const QPointF across(direction.y(), direction.x());
        const QPointF tip = hat + direction * kTip;
        const QPointF base = hat + direction * kBase;
        const std::size_t control = indexOf(button);
        d.controls[control] = triangle(tip, base + across * kHalf, base - across * kHalf);
        d.targets[control] = tip;
    };
    arrow(ControlId::HatUp, QPointF(0, -1));
    arrow(ControlId::HatDown, QPointF(0, 1));
    arrow(ControlId::HatLeft, QPointF(-1, 0));
    arrow(ControlId::HatRight, QPointF(1, 0));
    const QPointF top(cx + 375, leaderY(0));
    d.controls[indexOf(ControlId::FCSTop)] = circle(top, 140);
    d.targets[indexOf(ControlId::FCSTop)] = top + QPointF(140, 0);

    // The grip, with the middle and bottom buttons on its front at their callouts' heights.
    d.body.addPath(roundedRect(cx - 495, 3300, 990, 4500, 300));
    d.details.addPath(roundedRect(cx - 345, 3700, 690, 3800, 200));
    const auto sideButton = [&](ControlId button, qreal y) {
        const std::size_t control = indexOf(button);
        d.controls[control] = roundedRect(cx - 675, y - 160, 330, 320, 120);
        d.targets[control] = QPointF(cx - 675, y);
    };
    sideButton(ControlId::FCSMid, leaderY(2));
    sideButton(ControlId::FCSBottom, leaderY(3));

    // The boot down to the base.
    QPainterPath boot(QPointF(cx - 395, 7790));
    boot.lineTo(cx + 395, 7790);
    boot.lineTo(cx + 695, 8210);
    boot.lineTo(cx - 695, 8210);
    boot.closeSubpath();
    d.body.addPath(boot);
    for (const qreal y : {7900.0, 8010.0, 8120.0}) {
        const qreal half = 395 + (y - 7790) * 300 / 420;
        d.lines.moveTo(cx - half, y);
        d.lines.lineTo(cx + half, y);
    }
    d.body.addPath(roundedRect(left + 40, 8200, kDrawingWidth - 80, 1300, 200));
    d.details.addPath(roundedRect(left + 200, 8330, kDrawingWidth - 400, 140, 70));
    d.caption = QRectF(left, 9620, kDrawingWidth, 220);
    d.captionText = u"FCS Stick";
    return d;
}

}  // namespace

const Drawing &throttleDrawing()
{
    static const Drawing drawing = makeThrottle();
    return drawing;
}

const Drawing &stickDrawing()
{
    static const Drawing drawing = makeStick();
    return drawing;
}

}  // namespace padrune::card
