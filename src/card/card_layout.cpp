// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card_layout.h"

#include "card_drawings.h"
#include "card_geometry.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace padrune::card {

namespace {

using namespace geometry;

// Far more than a line of the card holds: shortening a name of a million characters would
// otherwise measure every one of them.
constexpr qsizetype kLongestMeasured = 400;

}  // namespace

QFont cardTypeface(bool mono, int pixelSize, bool bold)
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

QString printableLine(const QString &text)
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

namespace {

class Builder {
public:
    explicit Builder(CardLayout &layout) : layout_(layout) {}

    std::size_t add(const QRectF &rect, const QString &text, TextStyle style,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool faint = false)
    {
        const QFontMetricsF metrics(cardFont(style));
        const QString shown = metrics.elidedText(printableLine(text), Qt::ElideRight, rect.width());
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

// One line of a callout before it is placed: its text, style and height, and the space above it.
struct CalloutLine {
    QString text;
    TextStyle style;
    qreal height;
    qreal gapBefore = 0;
};

// What a callout shows of its control, line by line: its name; when the file carries it, the
// remark and code of the short form, or each position's name, remark and code.
std::vector<CalloutLine> calloutLines(const RockerSet &set, QStringView name, WrittenForm form)
{
    std::vector<CalloutLine> lines{{name.toString(), TextStyle::ControlName, kHeadingLine}};
    if (form == WrittenForm::NotWritten)
        return lines;
    if (form == WrittenForm::Short) {
        lines.push_back({set.UpRemark, TextStyle::Remark, kRemarkLine, kAfterHeading});
        lines.push_back({set.Up, TextStyle::Code, kCodeLine});
        return lines;
    }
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
    for (const Position &p : positions) {
        lines.push_back(
            {p.name, TextStyle::Position, kPositionLine, &p == &positions.front() ? kAfterHeading : kBetweenPositions});
        lines.push_back({p.remark, TextStyle::Remark, kRemarkLine});
        lines.push_back({p.code, TextStyle::Code, kCodeLine});
    }
    return lines;
}

// Where a leader bends when its control lies beyond its callout's side: in a lane beside the
// drawing, clear of its outline.
constexpr qreal kLaneInset = 140;
// How close a widened callout may come to the drawing or to a leader.
constexpr qreal kClearance = 60;

// The edge of a slot's column that faces the drawing, and which way the drawing lies.
struct Column {
    qreal left;
    qreal inner;
    qreal toward;  // +1: the drawing lies to the right; -1: to the left
};

Column columnOf(const Slot &slot)
{
    if (slot.side == Side::Left)
        return {slot.panelLeft, slot.panelLeft + kCalloutWidth, +1};
    const qreal left = slot.panelLeft + kCalloutWidth + kDrawingWidth;
    return {left, left, -1};
}

// The leader from a callout to its control: straight across when the control lies along the
// callout's side; else out at the heading's height into the lane beside the drawing, along it
// to the control's height, and across to the control.
std::vector<QPointF> routeLeader(const QRectF &frame, const Slot &slot, QPointF target)
{
    const Column column = columnOf(slot);
    const qreal edge = column.toward > 0 ? frame.right() : frame.left();
    if (target.y() >= frame.top() + kPadding && target.y() <= frame.bottom() - kPadding)
        return {QPointF(edge, target.y()), target};
    const qreal lane = column.inner + column.toward * kLaneInset;
    const qreal y = leaderY(slot.slot);
    return {QPointF(edge, y), QPointF(lane, y), QPointF(lane, target.y()), target};
}

bool segmentMeetsRect(const QLineF &segment, const QRectF &rect)
{
    if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
        return true;
    const std::array<QLineF, 4> edges{
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&segment](const QLineF &edge) {
        return segment.intersects(edge) == QLineF::BoundedIntersection;
    });
}

bool meetsDrawing(const QRectF &rect, const Drawing &drawing)
{
    if (drawing.body.intersects(rect) || drawing.details.intersects(rect) || drawing.lines.intersects(rect))
        return true;
    for (const std::optional<QPainterPath> &control : drawing.controls) {
        if (control && control->intersects(rect))
            return true;
    }
    return std::any_of(drawing.marks.begin(), drawing.marks.end(),
                       [&rect](const DrawingMark &mark) { return mark.rect.intersects(rect); });
}

// How far a callout may widen toward its drawing, up to what it needs: as far as it stays
// clear of the drawing, of the other callouts' leaders and of the lane its own leader bends in.
qreal freeWidening(const QRectF &frame, const Slot &slot, std::size_t self, qreal needed,
                   const std::array<std::vector<QPointF>, kControlCount> &leaders, const Drawing &drawing)
{
    const Column column = columnOf(slot);
    const auto clear = [&](qreal widening) {
        QRectF grown = frame;
        if (column.toward > 0)
            grown.setRight(frame.right() + widening);
        else
            grown.setLeft(frame.left() - widening);
        const QRectF kept = grown.adjusted(-kClearance, -kClearance, kClearance, kClearance);
        if (meetsDrawing(kept, drawing))
            return false;
        for (std::size_t other = 0; other < leaders.size(); ++other) {
            const std::vector<QPointF> &leader = leaders[other];
            // Its own leader leaves from its edge: only the lane beyond is in the way.
            for (std::size_t k = other == self ? 1 : 0; k + 1 < leader.size(); ++k) {
                if (segmentMeetsRect(QLineF(leader[k], leader[k + 1]), kept))
                    return false;
            }
        }
        return true;
    };
    constexpr qreal kStep = 10;
    for (qreal widening = std::ceil(needed / kStep) * kStep; widening > 0; widening -= kStep) {
        if (clear(widening))
            return widening;
    }
    return 0;
}

const Drawing &drawingOf(const Slot &slot)
{
    return slot.panelLeft == kThrottleLeft ? throttleDrawing() : stickDrawing();
}

// The callouts' frames and leaders: every frame at its slot, as wide as its column, then each
// whose text needs more widened toward its drawing as far as the space there is free.
void placeCallouts(CardLayout &layout, const std::array<std::vector<CalloutLine>, kControlCount> &lines)
{
    std::array<std::vector<QPointF>, kControlCount> leaders;
    for (const ControlId control : kControlIds) {
        const std::size_t i = indexOf(control);
        const Slot &slot = kSlots[i];
        qreal height = 2 * kPadding;
        for (const CalloutLine &line : lines[i])
            height += line.gapBefore + line.height;
        Callout &c = layout.callouts[i];
        c.frame = QRectF(columnOf(slot).left, slotTop(slot.slot), kCalloutWidth, height);
        c.to = drawingOf(slot).targets[i];
        leaders[i] = routeLeader(c.frame, slot, c.to);
    }
    for (const ControlId control : kControlIds) {
        const std::size_t i = indexOf(control);
        const Slot &slot = kSlots[i];
        Callout &c = layout.callouts[i];
        qreal widest = 0;
        for (const CalloutLine &line : lines[i])
            widest = std::max(widest, QFontMetricsF(cardFont(line.style)).horizontalAdvance(printableLine(line.text)));
        const qreal needed = widest + 2 * kPadding - c.frame.width();
        if (needed > 0) {
            const qreal widening = freeWidening(c.frame, slot, i, needed, leaders, drawingOf(slot));
            if (columnOf(slot).toward > 0)
                c.frame.setRight(c.frame.right() + widening);
            else
                c.frame.setLeft(c.frame.left() - widening);
        }
    }
    // The leaders once more, from the frames as they are now.
    for (const ControlId control : kControlIds) {
        const std::size_t i = indexOf(control);
        Callout &c = layout.callouts[i];
        c.leader = routeLeader(c.frame, kSlots[i], c.to);
        c.from = c.leader.front();
    }
}

struct Cell {
    QString label;
    QString ProgrammingStore::*field;
    int span = 1;
};

void layoutGameTypeBox(Builder &b, CardLayout &layout, const ProgrammingStore &s)
{
    // The settings of the game type the file is written for, in the throttle editor's order
    // and words; a type never chosen is written as type 0.
    const GameType written = s.GameType == GameType::Unset ? GameType::Type0 : s.GameType;
    const int type = written == GameType::Type1 ? 1 : written == GameType::Type2 ? 2 : 0;
    const std::vector<std::vector<Cell>> allRows{
        {{QStringLiteral("Game Rate"), &ProgrammingStore::GameRate},
         {QStringLiteral("No. Throttle Steps"), &ProgrammingStore::ThrottleSteps},
         {QStringLiteral("No. AB Steps"), &ProgrammingStore::ABSteps}},
        {{QStringLiteral("Increase Throttle"), &ProgrammingStore::IncThrottle},
         {QStringLiteral("Increase AB"), &ProgrammingStore::IncAB},
         {QStringLiteral("AB Entry"), &ProgrammingStore::ABEntry}},
        {{QStringLiteral("Decrease Throttle"), &ProgrammingStore::DecThrottle},
         {QStringLiteral("Decrease AB"), &ProgrammingStore::DecAB},
         {QStringLiteral("AB Exit"), &ProgrammingStore::ABExit}},
        {{QStringLiteral("Throttle Character Sequence"), &ProgrammingStore::ThrottleSequence, 3}}};
    std::vector<std::vector<Cell>> rows;
    for (const std::vector<Cell> &row : allRows) {
        std::vector<Cell> carried;
        std::copy_if(row.begin(), row.end(), std::back_inserter(carried),
                     [written](const Cell &cell) { return carriesValue(written, cell.field); });
        if (!carried.empty())
            rows.push_back(std::move(carried));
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
                b.add(QRectF(cx, y + kLabelLine, w, kValueLine), s.*cell.field, TextStyle::BoxValue));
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
        return cardTypeface(false, 360, true);
    case TextStyle::Date:
        return cardTypeface(false, 180, false);
    case TextStyle::Foot:
        return cardTypeface(false, 140, false);
    case TextStyle::Caption:
    case TextStyle::ControlName:
    case TextStyle::BoxHeading:
        return cardTypeface(false, 160, true);
    case TextStyle::Position:
        return cardTypeface(false, 120, true);
    case TextStyle::BoxLabel:
        return cardTypeface(false, 130, false);
    // A code is what the player looks for mid-game: as large as its remark, in the fixed-pitch
    // font so that its keys can be counted.
    case TextStyle::Remark:
        return cardTypeface(false, 150, false);
    case TextStyle::Code:
        return cardTypeface(true, 150, false);
    case TextStyle::BoxValue:
        return cardTypeface(true, 160, false);
    case TextStyle::Mark:
        return cardTypeface(false, 140, true);
    }
    return cardTypeface(false, 180, false);
}

QString cardTitle(const QString &gameName, const QString &gameFile)
{
    // A name of blanks shows nothing either.
    if (!gameName.trimmed().isEmpty())
        return gameName;
    const QString fileName = QFileInfo(gameFile).completeBaseName();
    return fileName.trimmed().isEmpty() ? QStringLiteral("Untitled game") : fileName;
}

CardLayout layoutCard(const ProgrammingStore &store, const CardInfo &info)
{
    CardLayout layout;
    layout.texts.reserve(160);
    Builder b(layout);

    constexpr qreal kDateWidth = 3800;
    b.add(QRectF(0, 0, kCardWidth - kDateWidth - 200, kTitleHeight), cardTitle(store.GameName, info.gameFile),
          TextStyle::Title, Qt::AlignLeft | Qt::AlignBottom);
    b.add(QRectF(kCardWidth - kDateWidth, 0, kDateWidth, kTitleHeight),
          info.locale.toString(info.date, QLocale::LongFormat), TextStyle::Date, Qt::AlignRight | Qt::AlignBottom);
    b.add(QRectF(0, kFootTop, kCardWidth, kCardHeight - kFootTop), QStringLiteral("Padrune ") + info.version,
          TextStyle::Foot, Qt::AlignHCenter | Qt::AlignBottom);

    // What each callout shows, then where the callouts stand, then their texts in reading order.
    std::array<std::vector<CalloutLine>, kControlCount> lines;
    for (const ControlId control : kControlIds) {
        const RockerSet &set = store.rocker(control);
        // What Create writes of the control, no more and no less.
        const WrittenForm form = writtenFormOf(set);
        Callout &c = layout.callouts[indexOf(control)];
        c.programmed = form != WrittenForm::NotWritten;
        c.shortForm = form == WrittenForm::Short;
        lines[indexOf(control)] = calloutLines(set, controlInfo(control).rowLabel, form);
    }
    placeCallouts(layout, lines);
    for (const ControlId control : kReadingOrder) {
        Callout &c = layout.callouts[indexOf(control)];
        const qreal inner = c.frame.width() - 2 * kPadding;
        qreal y = c.frame.top() + kPadding;
        for (const CalloutLine &line : lines[indexOf(control)]) {
            y += line.gapBefore;
            const bool heading = line.style == TextStyle::ControlName;
            c.texts.push_back(b.add(QRectF(c.frame.left() + kPadding, y, inner, line.height), line.text, line.style,
                                    Qt::AlignLeft | Qt::AlignVCenter, heading && !c.programmed));
            y += line.height;
        }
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
