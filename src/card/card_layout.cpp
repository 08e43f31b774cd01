// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_layout.h"

#include "card_drawings.h"
#include "card_geometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace padrune::card {

namespace {

using namespace geometry;

// Far more than a line of the card holds: shortening a name of a million characters would
// otherwise measure every one of them.
constexpr qsizetype kLongestMeasured = 400;

QFont makeFont(bool mono, int pixelSize, bool bold)
{
    QFont font;
    // The Liberation fonts are the windows' too; their metric twins where they are missing.
    font.setFamilies(mono ? QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")}
                          : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Measured as drawn at any size: hinting would tie the widths to one resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// One line of the text as it can be drawn: characters that draw nothing sensible (control
// characters, line breaks, halves of a surrogate pair) show as the replacement character.
QString printable(const QString &text)
{
    QString line = text.left(kLongestMeasured);
    if (line.size() < text.size() && line.back().isHighSurrogate())
        line.chop(1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        const bool pair = ch.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if (ch.isSurrogate() || ch.category() == QChar::Other_Control || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator)
            line[i] = QChar::ReplacementCharacter;
    }
    return line;
}

class Builder {
public:
    explicit Builder(CardLayout &layout) : layout_(layout) {}

    std::size_t add(const QRectF &rect, const QString &text, TextStyle style,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool faint = false)
    {
        const QFontMetricsF metrics(cardFont(style));
        const QString shown = metrics.elidedText(printable(text), Qt::ElideRight, rect.width());
        layout_.texts.push_back({rect, shown, style, alignment, faint});
        return layout_.texts.size() - 1;
    }

private:
    CardLayout &layout_;
};

enum class Side { Left, Right };

struct Slot {
    ControlId control;
    qreal panelLeft;
    Side side;
    int slot;
};

// Where each callout stands; the drawings put the controls at these heights.
constexpr std::array<Slot, kControlCount> kSlots{{
    {ControlId::WCS1, kThrottleLeft, Side::Left, 0},
    {ControlId::WCS2, kThrottleLeft, Side::Left, 1},
    {ControlId::WCS3, kThrottleLeft, Side::Left, 2},
    {ControlId::WCS4, kThrottleLeft, Side::Right, 0},
    {ControlId::WCS5, kThrottleLeft, Side::Right, 1},
    {ControlId::WCS6, kThrottleLeft, Side::Right, 2},
    {ControlId::FCSTop, kStickLeft, Side::Right, 0},
    {ControlId::FCSMid, kStickLeft, Side::Left, 2},
    {ControlId::FCSBottom, kStickLeft, Side::Left, 3},
    {ControlId::HatUp, kStickLeft, Side::Left, 0},
    {ControlId::HatDown, kStickLeft, Side::Right, 2},
    {ControlId::HatLeft, kStickLeft, Side::Left, 1},
    {ControlId::HatRight, kStickLeft, Side::Right, 1},
}};
static_assert(inControlOrder(kSlots));

// The callouts in reading order, panel by panel, each column from the top: the order their
// texts are laid out and drawn in, and so the order a reader of the PDF meets them.
constexpr std::array<ControlId, kControlCount> kReadingOrder = [] {
    std::array<ControlId, kControlCount> order = kControlIds;
    std::sort(order.begin(), order.end(), [](ControlId a, ControlId b) {
        const Slot &x = kSlots[indexOf(a)];
        const Slot &y = kSlots[indexOf(b)];
        return std::tuple(x.panelLeft, x.side, x.slot) < std::tuple(y.panelLeft, y.side, y.slot);
    });
    return order;
}();

qreal positionColumnWidth()
{
    static const qreal width = [] {
        const QFontMetricsF metrics(cardFont(TextStyle::Position));
        qreal widest = 0;
        for (const QString &name : {QStringLiteral("Up"), QStringLiteral("Middle"), QStringLiteral("Down")})
            widest = std::max(widest, metrics.horizontalAdvance(name));
        return std::ceil(widest) + 90;
    }();
    return width;
}

Callout layoutCallout(Builder &b, const Slot &slot, const RockerSet &set, QStringView name)
{
    Callout c;
    const qreal x = slot.side == Side::Left ? slot.panelLeft : slot.panelLeft + kCalloutWidth + kDrawingWidth;
    const qreal top = slotTop(slot.slot);
    const qreal inner = kCalloutWidth - 2 * kPadding;
    // What Create writes of the control, no more and no less.
    const WrittenForm form = writtenFormOf(set);
    c.programmed = form != WrittenForm::NotWritten;
    c.shortForm = form == WrittenForm::Short;
    qreal y = top + kPadding;
    c.texts.push_back(b.add(QRectF(x + kPadding, y, inner, kHeadingLine), name.toString(), TextStyle::ControlName,
                            Qt::AlignLeft | Qt::AlignVCenter, !c.programmed));
    y += kHeadingLine;
    if (c.programmed) {
        y += kAfterHeading;
        if (c.shortForm) {
            c.texts.push_back(b.add(QRectF(x + kPadding, y, inner, kRemarkLine), set.UpRemark, TextStyle::Remark));
            y += kRemarkLine;
            c.texts.push_back(b.add(QRectF(x + kPadding, y, inner, kCodeLine), set.Up, TextStyle::Code));
            y += kCodeLine;
        } else {
            struct Position {
                QString name;
                const QString &remark;
                const QString &code;
            };
            const std::array<Position, 3> positions{{
                {QStringLiteral("Up"), set.UpRemark, set.Up},
                {QStringLiteral("Middle"), set.MidRemark, set.Mid},
                {QStringLiteral("Down"), set.DownRemark, set.Down},
            }};
            const qreal label = positionColumnWidth();
            const qreal left = x + kPadding + label;
            for (const Position &p : positions) {
                if (&p != &positions.front())
                    y += kBetweenPositions;
                c.texts.push_back(b.add(QRectF(x + kPadding, y, label, kRemarkLine), p.name, TextStyle::Position));
                c.texts.push_back(b.add(QRectF(left, y, inner - label, kRemarkLine), p.remark, TextStyle::Remark));
                y += kRemarkLine;
                c.texts.push_back(b.add(QRectF(left, y, inner - label, kCodeLine), p.code, TextStyle::Code));
                y += kCodeLine;
            }
        }
    }
    c.frame = QRectF(x, top, kCalloutWidth, y + kPadding - top);
    c.from = QPointF(slot.side == Side::Left ? x + kCalloutWidth : x, leaderY(slot.slot));
    return c;
}

struct Cell {
    QString label;
    const QString *value;
    int span = 1;
};

void layoutGameTypeBox(Builder &b, CardLayout &layout, const ProgrammingStore &s)
{
    // The settings of the game type the file is written for, in the throttle editor's order
    // and words; a type never chosen is written as type 0.
    int type = 0;
    std::vector<std::vector<Cell>> rows;
    const std::vector<Cell> counts{{QStringLiteral("Game Rate"), &s.GameRate},
                                   {QStringLiteral("No. Throttle Steps"), &s.ThrottleSteps},
                                   {QStringLiteral("No. AB Steps"), &s.ABSteps}};
    switch (s.GameType) {
    case GameType::Type1:
        type = 1;
        rows = {counts,
                {{QStringLiteral("Increase Throttle"), &s.IncThrottle},
                 {QStringLiteral("Increase AB"), &s.IncAB},
                 {QStringLiteral("AB Entry"), &s.ABEntry}},
                {{QStringLiteral("Decrease Throttle"), &s.DecThrottle},
                 {QStringLiteral("Decrease AB"), &s.DecAB},
                 {QStringLiteral("AB Exit"), &s.ABExit}}};
        break;
    case GameType::Type2:
        type = 2;
        rows = {counts, {{QStringLiteral("Throttle Character Sequence"), &s.ThrottleSequence, 3}}};
        break;
    case GameType::Type0:
    case GameType::Unset:
        rows = {{{QStringLiteral("Game Rate"), &s.GameRate}}};
        break;
    }

    const qreal x = kThrottleLeft;
    const qreal width = kPanelWidth;
    const qreal inner = width - 2 * kPadding;
    const qreal column = inner / 3;
    qreal y = kGameTypeBoxTop + kPadding;
    layout.gameTypeTexts.push_back(b.add(QRectF(x + kPadding, y, inner, kHeadingLine),
                                         QStringLiteral("Game Type %1").arg(type), TextStyle::BoxHeading));
    y += kHeadingLine + kAfterHeading;
    constexpr qreal kLabelLine = 160;
    constexpr qreal kValueLine = 200;
    constexpr qreal kBetweenRows = 60;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            y += kBetweenRows;
        qreal cx = x + kPadding;
        for (const Cell &cell : rows[r]) {
            const qreal w = column * cell.span - (cell.span < 3 ? 120 : 0);
            layout.gameTypeTexts.push_back(b.add(QRectF(cx, y, w, kLabelLine), cell.label, TextStyle::BoxLabel));
            layout.gameTypeTexts.push_back(
                b.add(QRectF(cx, y + kLabelLine, w, kValueLine), *cell.value, TextStyle::BoxValue));
            cx += column * cell.span;
        }
        y += kLabelLine + kValueLine;
    }
    layout.gameTypeBox = QRectF(x, kGameTypeBoxTop, width, y + kPadding - kGameTypeBoxTop);
}

}  // namespace

QFont cardFont(TextStyle style)
{
    switch (style) {
    case TextStyle::Title:
        return makeFont(false, 360, true);
    case TextStyle::Date:
        return makeFont(false, 180, false);
    case TextStyle::Foot:
        return makeFont(false, 140, false);
    case TextStyle::Caption:
    case TextStyle::ControlName:
    case TextStyle::BoxHeading:
        return makeFont(false, 160, true);
    case TextStyle::Position:
    case TextStyle::BoxLabel:
        return makeFont(false, 130, false);
    case TextStyle::Remark:
        return makeFont(false, 180, false);
    case TextStyle::Code:
        return makeFont(true, 130, false);
    case TextStyle::BoxValue:
        return makeFont(true, 160, false);
    case TextStyle::Mark:
        return makeFont(false, 140, true);
    }
    return makeFont(false, 180, false);
}

CardLayout layoutCard(const ProgrammingStore &store, const CardInfo &info)
{
    CardLayout layout;
    layout.texts.reserve(128);
    Builder b(layout);

    constexpr qreal kDateWidth = 3800;
    b.add(QRectF(0, 0, kCardWidth - kDateWidth - 200, kTitleHeight), store.GameName, TextStyle::Title,
          Qt::AlignLeft | Qt::AlignBottom);
    b.add(QRectF(kCardWidth - kDateWidth, 0, kDateWidth, kTitleHeight),
          info.locale.toString(info.date, QLocale::LongFormat), TextStyle::Date, Qt::AlignRight | Qt::AlignBottom);
    b.add(QRectF(0, kFootTop, kCardWidth, kCardHeight - kFootTop), QStringLiteral("Padrune ") + info.version,
          TextStyle::Foot, Qt::AlignHCenter | Qt::AlignBottom);

    for (const ControlId control : kReadingOrder) {
        const Slot &slot = kSlots[indexOf(control)];
        Callout c = layoutCallout(b, slot, store.rocker(control), controlInfo(control).rowLabel);
        const Drawing &drawing = slot.panelLeft == kThrottleLeft ? throttleDrawing() : stickDrawing();
        c.to = drawing.targets[indexOf(control)];
        layout.callouts[indexOf(control)] = std::move(c);
    }

    for (const Drawing *drawing : {&throttleDrawing(), &stickDrawing()}) {
        b.add(drawing->caption, drawing->captionText.toString(), TextStyle::Caption, Qt::AlignCenter);
        for (const DrawingMark &mark : drawing->marks) {
            // A button's number is light on the button when it is programmed, faint when not.
            const bool onControl = mark.control.has_value();
            const bool programmed = onControl && layout.callouts[indexOf(*mark.control)].programmed;
            const std::size_t t =
                b.add(mark.rect, mark.text.toString(), TextStyle::Mark, mark.alignment, onControl && !programmed);
            layout.texts[t].light = programmed;
        }
    }

    layoutGameTypeBox(b, layout, store);
    return layout;
}

}  // namespace padrune::card
