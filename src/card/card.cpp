// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card.h"

#include "card_drawings.h"
#include "card_geometry.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace padrune::card {

namespace {

using namespace geometry;

// Greys only: most cards come out of a black-and-white printer. Line widths in twips.
const QColor kInk(0, 0, 0);
const QColor kSoftInk(0x50, 0x50, 0x50);
const QColor kFaint(0xb4, 0xb4, 0xb4);
const QColor kBody(0xee, 0xee, 0xee);
const QColor kDetail(0xd2, 0xd2, 0xd2);
const QColor kProgrammed(0x30, 0x30, 0x30);
constexpr qreal kOutline = 20;
constexpr qreal kThin = 12;

// Precedence runs light, then faint, then style: a programmed button's number has light set by the
// layout and comes out white on its dark fill, whatever its style.
QColor textColour(const CardText &text)
{
    if (text.light)
        return Qt::white;
    if (text.faint)
        return kFaint;
    switch (text.style) {
    case TextStyle::Position:
    case TextStyle::BoxLabel:
    case TextStyle::Foot:
        return kSoftInk;
    default:
        return kInk;
    }
}

// Paths are painted body, then details, then unfilled lines, so each later layer sits on top.
// Controls come last, and only those with a path are drawn; a control with no path in this drawing
// is skipped.
void paintDrawing(QPainter &p, const Drawing &drawing, const CardLayout &layout)
{
    p.setPen(QPen(kSoftInk, kOutline));
    p.setBrush(kBody);
    p.drawPath(drawing.body);
    p.setPen(QPen(kSoftInk, kThin));
    p.setBrush(kDetail);
    p.drawPath(drawing.details);
    p.setBrush(Qt::NoBrush);
    p.drawPath(drawing.lines);
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (!drawing.controls[i])
            continue;
        // An empty control stays faint, so the programmed ones stand out.
        const bool programmed = layout.callouts[i].programmed;
        p.setPen(QPen(programmed ? kInk : kFaint, kThin));
        p.setBrush(programmed ? kProgrammed : QColor(Qt::white));
        p.drawPath(*drawing.controls[i]);
    }
}

// The polyline is stroked twice, first in white at three times the thin width and then in colour
// over it. In the reverse order the white would cover the line. The dot of radius 30 marks the
// point where the leader meets its control.
void paintLeader(QPainter &p, const Callout &c)
{
    const QColor colour = c.programmed ? kInk : kFaint;
    const QPolygonF course(QList<QPointF>(c.leader.begin(), c.leader.end()));
    // A white edge keeps the line readable where it runs over the drawing to its control.
    p.setPen(QPen(Qt::white, 3 * kThin, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(course);
    p.setPen(QPen(colour, kThin, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(course);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c.to, 30, 30);
}

}  // namespace

// Painting order is the layering. The rule and divider come first, then both drawings, then the
// leaders over them. The white-filled frames follow and hide the leaders' ends under the callouts.
// Texts come last so that nothing covers them. The save and restore hand the painter back
// unchanged.
void paintCard(QPainter &p, const CardLayout &layout)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(QPen(kInk, kThin));
    p.drawLine(QPointF(0, kHeaderRule), QPointF(kCardWidth, kHeaderRule));
    p.setPen(QPen(kFaint, kThin));
    // This is the middle of the gap between the two panels: the panel width is 2·3000+1750 = 7750
    // and the stick starts at 15700−7750 = 7950, so the divider stands at (0+7750+7950)/2 = 7850.
    const qreal between = (kThrottleLeft + kPanelWidth + kStickLeft) / 2;
    p.drawLine(QPointF(between, kBodyTop), QPointF(between, kFootTop - 100));

    paintDrawing(p, throttleDrawing(), layout);
    paintDrawing(p, stickDrawing(), layout);
    for (const Callout &c : layout.callouts)
        paintLeader(p, c);
    for (const Callout &c : layout.callouts) {
        p.setPen(QPen(c.programmed ? kSoftInk : kFaint, kThin));
        p.setBrush(Qt::white);
        p.drawRoundedRect(c.frame, 70, 70);
    }
    p.setPen(QPen(kSoftInk, kThin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(layout.gameTypeBox, 70, 70);

    for (const CardText &text : layout.texts) {
        if (text.text.isEmpty())
            continue;
        p.setFont(cardFont(text.style));
        p.setPen(textColour(text));
        // The text was already elided to its rect's width when laid out; single-line drawing keeps
        // it from wrapping.
        p.drawText(text.rect, static_cast<int>(text.alignment) | Qt::TextSingleLine, text.text);
    }
    p.restore();
}

QTransform cardToPage(const QSizeF &area)
{
    const qreal scale = std::min(area.width() / kCardWidth, area.height() / kCardHeight);
    QTransform t;
    t.translate((area.width() - kCardWidth * scale) / 2, (area.height() - kCardHeight * scale) / 2);
    t.scale(scale, scale);
    return t;
}

void paintCardPage(QPainter &painter, const CardLayout &layout)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // The true flag combines this transform with whatever transform the painter already holds.
    painter.setWorldTransform(cardToPage(QSizeF(device->width(), device->height())), true);
    paintCard(painter, layout);
    painter.restore();
}

// Units are switched to millimetres before the minimum margins are read, so each side compares in
// millimetres and takes the larger of 10 and the printer's minimum.
QPageLayout cardPageLayout(const QPageLayout &from)
{
    QPageLayout page = from;
    page.setOrientation(QPageLayout::Landscape);
    page.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = page.minimumMargins();
    constexpr qreal kMargin = 10;
    page.setMargins(QMarginsF(std::max(kMargin, least.left()), std::max(kMargin, least.top()),
                              std::max(kMargin, least.right()), std::max(kMargin, least.bottom())));
    return page;
}

QPageLayout cardPageLayout(const QPageSize &size)
{
    // The layout starts with zero margins, and the other overload raises each one to at least 10
    // mm.
    return cardPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF()));
}

QPageSize localPaper()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

// The writer lives in an inner scope so that it is destroyed, finishing the PDF into the buffer,
// before buffer.data() is read. A failed begin or end gives an empty array.
QByteArray cardPdf(const CardLayout &layout, const QPageLayout &page, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(page);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Padrune"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paintCardPage(painter, layout);
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

QImage cardImage(const CardLayout &layout, const QPageLayout &page, int dpi)
{
    const QRect paper = page.fullRectPixels(dpi);
    // The paper rect is the whole sheet, while the paint rect is the area inside the margins,
    // offset from the sheet's corner.
    const QRect printable = page.paintRectPixels(dpi);
    // Greys only, as printed: one byte a pixel is a third of the picture to paint and encode.
    QImage image(paper.size(), QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    // There are about 39.37 inches to a metre, so 300 dpi is set as 11811 dots per metre.
    constexpr qreal kInchesPerMetre = 1 / 0.0254;
    image.setDotsPerMeterX(qRound(dpi * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(dpi * kInchesPerMetre));
    {
        QPainter painter(&image);
        // The painter first moves to the printable area's corner, then scales the card into that
        // area, which places it inside the margins where the PDF puts it.
        painter.translate(printable.topLeft());
        painter.setWorldTransform(cardToPage(QSizeF(printable.size())), true);
        paintCard(painter, layout);
    }
    return image;
}

}  // namespace padrune::card
