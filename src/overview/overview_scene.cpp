// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_scene.h"

#include "card/card.h"
#include "card/card_drawings.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "store/compare.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace padrune::overview {

namespace {

// Inside a box of remarks: its padding, its heading line, and the rows of the comparison.
constexpr qreal kPadding = 70;
// Sizes and offsets here are in card units, the coordinates the card layout and the drawings use.
constexpr qreal kHeading = 200;
constexpr qreal kAfterHeading = 40;
constexpr qreal kRemarkLine = 220;
constexpr qreal kCodeLine = 160;
constexpr qreal kBetweenRows = 30;
constexpr qreal kBetweenColumns = 60;
constexpr qreal kPositionColumn = 620;
constexpr qreal kSettingsRow = 190;
// Points near a small control still hit it: a button on the drawing is a few pixels across.
constexpr qreal kHitMargin = 60;

// Each kind of mark has its own colour: finding kinds, unsaved, being edited, keyboard focus, and
// the translucent fill behind differing values.
const QColor kError(0xc6, 0x28, 0x28);
const QColor kWarning(0xb2, 0x6a, 0x00);
const QColor kInformation(0x15, 0x65, 0xc0);
const QColor kUnsaved(0x6a, 0x1b, 0x9a);
const QColor kEditing(0x00, 0x79, 0x6b);
const QColor kFocus(0x00, 0x00, 0x00);
const QColor kDiffers(0xff, 0xe0, 0x82, 0xa0);
const QColor kSoftInk(0x50, 0x50, 0x50);
const QColor kFaint(0xa0, 0xa0, 0xa0);

QColor colourOf(FindingKind kind)
{
    // Information, and any kind not listed, gets the information colour.
    switch (kind) {
    case FindingKind::Error:
        return kError;
    case FindingKind::Warning:
        return kWarning;
    case FindingKind::Information:
        break;
    }
    return kInformation;
}

}  // namespace

namespace {

// "remark Gear, code a" as a screen reader says a position.
QString positionWords(const QString &remark, const QString &code)
{
    // With neither remark nor code, the result reads "no remark, code none".
    const QString said = remark.isEmpty() ? QStringLiteral("no remark") : QStringLiteral("remark ") + remark;
    return QStringLiteral("%1, code %2").arg(said, code.isEmpty() ? QStringLiteral("none") : code);
}

// What the file carries of the control, in words.
QString controlWords(const RockerSet &set)
{
    // A set that is not written but differs from a default RockerSet is said to be left out of the
    // file. A short set is said once for every position, from its Up remark and code. A long set
    // is said position by position in kPositionIds order, joined by spaces.
    switch (writtenFormOf(set)) {
    case WrittenForm::NotWritten:
        return set == RockerSet{} ? QStringLiteral("Not programmed.")
                                  : QStringLiteral("No Up code: not written to the file.");
    case WrittenForm::Short:
        return QStringLiteral("Every position: %1.").arg(positionWords(set.UpRemark, set.Up));
    case WrittenForm::Long:
        break;
    }
    QStringList positions;
    for (const RockerPosition p : kPositionIds)
        positions.append(
            QStringLiteral("%1: %2.").arg(positionName(p), positionWords(carriedRemark(set, p), carriedCode(set, p))));
    return positions.join(QLatin1Char(' '));
}

// The throttle's values its game type carries, in the game line's order.
std::vector<const ThrottleValue *> carriedValues(GameType type)
{
    std::vector<const ThrottleValue *> values;
    // Only pieces with a field that maps to a throttle value count; the rest of the game line's
    // pieces are skipped.
    for (const adv::shapes::GamePiece &piece : adv::shapes::gameLineOf(type).pieces) {
        if (const ThrottleValue *value = piece.field ? throttleValueOf(piece.field) : nullptr)
            values.push_back(value);
    }
    return values;
}

QString throttleWords(const ProgrammingStore &s)
{
    QStringList values;
    for (const ThrottleValue *v : carriedValues(s.GameType))
        values.append(
            QStringLiteral("%1 %2").arg(v->name, (s.*v->field).isEmpty() ? QStringLiteral("empty") : s.*v->field));
    return QStringLiteral("Game type %1: %2.")
        .arg(adv::shapes::gameLineOf(s.GameType).number, values.join(QStringLiteral(", ")));
}

const card::Drawing &drawingOf(ControlId control)
{
    // A control absent from the throttle drawing is taken to be on the stick drawing.
    return card::throttleDrawing().controls[indexOf(control)] ? card::throttleDrawing() : card::stickDrawing();
}

// A control on the drawing with a margin around it; the drawings never change, so once.
const QPainterPath &hitAreaOf(ControlId control)
{
    // The stroke is 2 × kHitMargin wide, so it reaches kHitMargin beyond the outline on each side.
    // Uniting it with the drawing fills the inside as well. The static array is built on the first
    // call only.
    static const std::array<QPainterPath, kControlCount> areas = [] {
        std::array<QPainterPath, kControlCount> all;
        QPainterPathStroker stroker;
        stroker.setWidth(2 * kHitMargin);
        stroker.setJoinStyle(Qt::RoundJoin);
        for (const ControlId c : kControlIds) {
            const QPainterPath &drawing = *drawingOf(c).controls[indexOf(c)];
            all[indexOf(c)] = drawing.united(stroker.createStroke(drawing));
        }
        return all;
    }();
    return areas[indexOf(control)];
}

void clearText(card::CardLayout &layout, std::size_t index)
{
    layout.texts[index].text.clear();
}

// The comparison of one control: a row for every position where either file tells the
// positions apart, else one row; each row the remark and code of this game and the other's.
void compareControl(OverviewScene &scene, card::Callout &callout, const RockerSet &mine, const RockerSet &theirs)
{
    // The heading stays; the rest of the box is the comparison's.
    for (std::size_t i = 1; i < callout.texts.size(); ++i)
        clearText(scene.layout, callout.texts[i]);
    // The two-set compareControl from the compare code does the comparison; this overload only
    // lays its result out in the box.
    const ControlCompared compared = compareControl(mine, theirs);
    callout.programmed = compared.mineWritten || compared.theirsWritten;
    // When neither file writes the control, the box keeps just its heading, drawn faint, and gets
    // no rows.
    if (!callout.programmed) {
        scene.layout.texts[callout.texts.front()].faint = true;
        return;
    }
    scene.layout.texts[callout.texts.front()].faint = false;
    const QRectF frame = callout.frame;
    const qreal x = frame.left() + kPadding;
    const qreal inner = frame.width() - 2 * kPadding;
    const qreal label = compared.byPosition ? kPositionColumn : 0;
    // For example, with a frame 3000 wide and rows by position, inner is 2860 and each game's
    // column is (2860 - 620 - 60) / 2 = 1090.
    const qreal column = (inner - label - kBetweenColumns) / 2;
    // Rows start below the padding, the heading and the gap after it, 310 below the frame's top.
    qreal y = frame.top() + kPadding + kHeading + kAfterHeading;
    for (const PositionCompared &row : compared.rows) {
        if (&row != &compared.rows.front())
            y += kBetweenRows;
        const bool differs = compared.differs(row);
        if (compared.byPosition)
            scene.labels.push_back(
                {QRectF(x, y, label, kRemarkLine), positionName(row.position).toString(), differs, false});
        const qreal height = kRemarkLine + kCodeLine;
        const bool remark = compared.remarkDiffers(row);
        const bool code = compared.codeDiffers(row);
        // A file that does not write the control shows "(none)" as its remark and is marked
        // notWritten, which paintCells draws faint.
        scene.cells.push_back({QRectF(x + label, y, column, height),
                               compared.mineWritten ? row.myRemark : QStringLiteral("(none)"), row.myCode, differs,
                               remark, code, !compared.mineWritten});
        scene.cells.push_back({QRectF(x + label + column + kBetweenColumns, y, column, height),
                               compared.theirsWritten ? row.theirRemark : QStringLiteral("(none)"), row.theirCode,
                               differs, remark, code, !compared.theirsWritten});
        y += height;
    }
    // The box grows to fit its rows. Two rows end 310 + 380 + 30 + 380 = 1100 below the top, so
    // with padding the frame is 1170 high.
    callout.frame.setHeight(y + kPadding - frame.top());
}

// The throttle's settings of both games, row by row, in two halves side by side.
void compareSettings(OverviewScene &scene, const ProgrammingStore &mine, const ProgrammingStore &theirs,
                     const QString &theirName)
{
    card::CardLayout &layout = scene.layout;
    // The card's own game-type texts are cleared so the comparison takes the whole box.
    for (const std::size_t text : layout.gameTypeTexts)
        clearText(layout, text);
    struct Row {
        QString name;
        std::optional<QString> mine;
        std::optional<QString> theirs;
    };
    std::vector<Row> rows{{QStringLiteral("Game type"), adv::shapes::gameLineOf(mine.GameType).number.toString(),
                           adv::shapes::gameLineOf(theirs.GameType).number.toString()}};
    for (const ValueCompared &v : compareThrottleValues(mine, theirs))
        rows.push_back({v.value->name.toString(), v.mine, v.theirs});
    const QRectF box = layout.gameTypeBox;
    const qreal inner = box.width() - 2 * kPadding;
    const qreal half = (inner - kBetweenColumns) / 2;
    const qreal label = half * 0.4;
    const qreal column = (half - label) / 2;
    const qreal top = box.top() + kPadding;
    // perHalf rounds up, so with 5 rows the first half holds 3 and the second 2.
    const std::size_t perHalf = (rows.size() + 1) / 2;
    for (int h = 0; h < 2; ++h) {
        const qreal x = box.left() + kPadding + h * (half + kBetweenColumns);
        // Each half gets its own column headings in the first row, above its values.
        scene.labels.push_back(
            {QRectF(x + label, top, column, kSettingsRow), QStringLiteral("This game"), false, true});
        scene.labels.push_back({QRectF(x + label + column, top, column, kSettingsRow), theirName, false, true});
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        // Row i goes to half i / perHalf, one row below the headings. With perHalf 3, row 3 starts
        // the second half at the first row under its headings.
        const qreal x = box.left() + kPadding + qreal(i / perHalf) * (half + kBetweenColumns);
        const qreal y = top + kSettingsRow * qreal(1 + i % perHalf);
        // The optionals are compared whole, so a value one game has and the other lacks counts as
        // differing.
        const bool differs = row.mine != row.theirs;
        scene.labels.push_back({QRectF(x, y, label, kSettingsRow), row.name, differs, false});
        scene.cells.push_back({QRectF(x + label, y, column, kSettingsRow), {},
                               row.mine.value_or(QStringLiteral("–")), differs, false, differs});
        scene.cells.push_back({QRectF(x + label + column, y, column, kSettingsRow), {},
                               row.theirs.value_or(QStringLiteral("–")), differs, false, differs});
    }
    // The height covers the heading row, perHalf rows and the padding: with perHalf 3 that is 190
    // × 4 + 140 = 900.
    layout.gameTypeBox.setHeight(kSettingsRow * qreal(1 + perHalf) + 2 * kPadding);
}

// What differs between the two games' control, for a screen reader, which sees no marking.
QString differenceWords(const RockerSet &mine, const RockerSet &theirs)
{
    const ControlCompared compared = compareControl(mine, theirs);
    QStringList differing;
    for (const PositionCompared &row : compared.rows) {
        const QString position = compared.byPosition ? positionName(row.position).toString() + QLatin1Char(' ')
                                                     : QString();
        if (compared.remarkDiffers(row))
            differing.append(position + QStringLiteral("remark"));
        if (compared.codeDiffers(row))
            differing.append(position + QStringLiteral("code"));
    }
    if (differing.isEmpty())
        return QStringLiteral("The same in both.");
    // Without positions the result reads "Differs: remark, code."; with positions each part starts
    // with the position's name.
    return QStringLiteral("Differs: %1.").arg(differing.join(QStringLiteral(", ")));
}

void addChoices(OverviewScene &scene, const OverviewInput &input)
{
    const auto findingWords = [&scene](const KeyTarget &target, std::optional<FindingKind> &worst) {
        QStringList words;
        for (const Finding &f : scene.findings) {
            // The controls never programmed are drawn faint: that is their mark.
            if (!isAbout(f, target) || f.id == FindingId::NeverProgrammed)
                continue;
            words.append(kindWord(f.kind) + QStringLiteral(": ") + f.sentence);
            // The worst finding is the one earliest in FindingKind's order; it sets the colour of
            // the place's marks.
            if (!worst || f.kind < *worst)
                worst = f.kind;
        }
        return words.join(QLatin1Char(' '));
    };
    const auto join = [](const QStringList &parts) {
        QStringList said;
        for (const QString &part : parts) {
            if (!part.isEmpty())
                said.append(part);
        }
        // Empty parts are dropped, so a place with no findings and nothing unsaved leaves no stray
        // spaces.
        return said.join(QLatin1Char(' '));
    };
    for (const ControlId control : kControlIds) {
        Choice c;
        c.target = control;
        // The box and the drawing are read from the layout after any comparison has resized it, so
        // clicks and marks match what is drawn.
        c.callout = scene.layout.callouts[indexOf(control)].frame;
        c.drawing = *drawingOf(control).controls[indexOf(control)];
        c.name = controlInfo(control).rowLabel.toString();
        const QString unsaved = input.unsaved[indexOf(control)] ? QStringLiteral("Not saved yet.") : QString();
        QString mine = controlWords(input.shown.rocker(control));
        if (input.other)
            mine = QStringLiteral("%1 This game: %2 %3: %4")
                       .arg(differenceWords(input.shown.rocker(control), input.other->rocker(control)), mine,
                            input.otherName, controlWords(input.other->rocker(control)));
        c.description = join({unsaved, mine, findingWords(c.target, c.worst)});
        scene.choices.push_back(std::move(c));
    }
    Choice throttle;
    throttle.target = ThrottleControl{};
    // The throttle's place is the game-type box, and it comes after every control.
    throttle.callout = scene.layout.gameTypeBox;
    throttle.drawing = card::throttleDrawing().body;
    throttle.name = QStringLiteral("WCS Throttle");
    QString settings = throttleWords(input.shown);
    if (input.other)
        settings = QStringLiteral("This game: %1 %2: %3").arg(settings, input.otherName, throttleWords(*input.other));
    throttle.description = join({input.throttleUnsaved ? QStringLiteral("Not saved yet.") : QString(), settings,
                                 findingWords(throttle.target, throttle.worst)});
    scene.choices.push_back(std::move(throttle));

    // Reading order: panel by panel, each column from the top.
    const qreal middle = card::kCardWidth / 2;
    // The sort key is which half of the card the box's centre lies in, then its left edge, then
    // its top. Every box centred left of the middle thus comes before every box centred right of
    // it, and stable_sort keeps the build order on ties.
    std::stable_sort(scene.choices.begin(), scene.choices.end(), [middle](const Choice &a, const Choice &b) {
        return std::tuple(a.callout.center().x() > middle, a.callout.left(), a.callout.top()) <
               std::tuple(b.callout.center().x() > middle, b.callout.left(), b.callout.top());
    });
}

void paintCells(QPainter &p, const OverviewScene &scene)
{
    const QFont remarkFont = card::cardFont(card::TextStyle::Remark);
    const QFont codeFont = card::cardFont(card::TextStyle::Code);
    const QFont valueFont = card::cardFont(card::TextStyle::BoxValue);
    const QFont labelFont = card::cardFont(card::TextStyle::BoxLabel);
    const QFont headingFont = card::cardFont(card::TextStyle::BoxHeading);
    const auto draw = [&p](const QRectF &rect, const QString &text, const QFont &font, const QColor &colour,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        // Empty texts draw nothing, which the blank remarks of setting cells rely on.
        if (text.isEmpty())
            return;
        p.setFont(font);
        p.setPen(colour);
        // Only the first 400 characters are measured, and the rest is cut at the cell's width with
        // an ellipsis.
        const QString shown = QFontMetricsF(font).elidedText(text.left(400), Qt::ElideRight, rect.width());
        p.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    };
    // Only the values that differ are marked; whatever stands on a mark is dark enough to read
    // on it (at least 4.5 : 1).
    const auto isSetting = [](const OverviewScene::Cell &cell) {
        // Control cells are kRemarkLine + kCodeLine = 380 high, taller than kSettingsRow, so only
        // setting cells pass this test.
        return cell.remark.isEmpty() && !cell.code.isEmpty() && cell.rect.height() <= kSettingsRow;
    };
    // All marks are painted in a first pass and all text in a second, so no mark covers text.
    p.setPen(Qt::NoPen);
    p.setBrush(kDiffers);
    for (const OverviewScene::Cell &cell : scene.cells) {
        const QRectF remarkLine(cell.rect.topLeft(), QSizeF(cell.rect.width(), kRemarkLine));
        const QRectF codeLine(cell.rect.left(), cell.rect.top() + kRemarkLine, cell.rect.width(), kCodeLine);
        if (isSetting(cell)) {
            if (cell.codeDiffers)
                p.drawRoundedRect(cell.rect.adjusted(-20, -10, 20, 10), 30, 30);
            continue;
        }
        if (cell.remarkDiffers)
            p.drawRoundedRect(remarkLine.adjusted(-20, -10, 20, 5), 30, 30);
        if (cell.codeDiffers)
            p.drawRoundedRect(codeLine.adjusted(-20, -5, 20, 10), 30, 30);
    }
    for (const OverviewScene::Cell &cell : scene.cells) {
        if (isSetting(cell)) {
            draw(cell.rect, cell.code, valueFont, Qt::black);
            continue;
        }
        draw(QRectF(cell.rect.topLeft(), QSizeF(cell.rect.width(), kRemarkLine)), cell.remark, remarkFont,
             cell.notWritten ? (cell.remarkDiffers ? kSoftInk : kFaint) : QColor(Qt::black));
        draw(QRectF(cell.rect.left(), cell.rect.top() + kRemarkLine, cell.rect.width(), kCodeLine), cell.code, codeFont,
             cell.codeDiffers ? QColor(Qt::black) : kSoftInk);
    }
    for (const OverviewScene::Label &label : scene.labels)
        draw(label.rect, label.text, label.heading ? headingFont : labelFont,
             label.differs ? QColor(Qt::black) : kSoftInk);
}

// The sign on a mark, centred on the origin: laid out once, then only filled.
const QPainterPath &signOf(FindingKind kind)
{
    // Index 0 is "!" for errors and warnings, and index 1 is "i" for information; each path is
    // shifted so its bounding box is centred on the origin.
    static const std::array<QPainterPath, 2> signs = [] {
        std::array<QPainterPath, 2> made;
        const QFont font = card::cardFont(card::TextStyle::Mark);
        for (int i = 0; i < 2; ++i) {
            QPainterPath path;
            path.addText(0, 0, font, i == 0 ? QStringLiteral("!") : QStringLiteral("i"));
            made[std::size_t(i)] = path.translated(-path.boundingRect().center());
        }
        return made;
    }();
    return signs[kind == FindingKind::Information ? 1 : 0];
}

// A round mark with "!" (an error or warning) or "i" (a hint) at the top right of a box.
void paintBadge(QPainter &p, const QRectF &box, FindingKind kind)
{
    // The badge has a radius of 95 and sits 130 in from the top-right corner, so it spans from 225
    // to 35 units left of the right edge.
    const QPointF centre(box.right() - 130, box.top() + 130);
    p.setPen(QPen(Qt::white, 15));
    p.setBrush(colourOf(kind));
    p.drawEllipse(centre, 95, 95);
    p.fillPath(signOf(kind).translated(centre), Qt::white);
}

void paintMarks(QPainter &p, const OverviewScene &scene, int focused)
{
    for (std::size_t i = 0; i < scene.choices.size(); ++i) {
        const Choice &c = scene.choices[i];
        const bool throttle = std::holds_alternative<ThrottleControl>(c.target);
        const ControlId *control = std::get_if<ControlId>(&c.target);
        // Each choice's unsaved state comes from the throttle flag or the control's entry in
        // scene.unsaved.
        const bool unsaved = throttle ? scene.throttleUnsaved : scene.unsaved[indexOf(*control)];
        p.setBrush(Qt::NoBrush);
        // The marks are painted in this order: the editing ring, the unsaved frame, the finding's
        // frame, outline and badge, and then the focus ring on top.
        if (c.target == scene.editing) {
            p.setPen(QPen(kEditing, 30));
            p.drawRoundedRect(c.callout.adjusted(-25, -25, 25, 25), 90, 90);
        }
        if (unsaved) {
            p.setPen(QPen(kUnsaved, 20, Qt::DashLine));
            p.drawRoundedRect(c.callout, 70, 70);
            QFont font = card::cardFont(card::TextStyle::Position);
            font.setItalic(true);
            p.setFont(font);
            p.setPen(kUnsaved);
            // The word "unsaved" stops 270 short of the right edge, clear of a badge that reaches
            // 225 in.
            p.drawText(QRectF(c.callout.right() - 1200, c.callout.top() + kPadding, 1200 - 270, kHeading),
                       Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("unsaved"));
        }
        if (c.worst) {
            const QColor colour = colourOf(*c.worst);
            p.setPen(QPen(colour, 25));
            p.setBrush(Qt::NoBrush);
            // A dashed unsaved frame already outlines the box, so the finding's colour shows only
            // on the drawing and the badge.
            if (!unsaved)
                p.drawRoundedRect(c.callout, 70, 70);
            // On the drawing: the control itself, or the throttle's outline.
            p.setPen(QPen(colour, throttle ? 25 : 40));
            p.drawPath(throttle ? card::throttleDrawing().body : c.drawing);
            paintBadge(p, c.callout, *c.worst);
        }
        if (int(i) == focused) {
            // Where the keyboard is: a ring round the box and round the control on the drawing.
            p.setPen(QPen(kFocus, 25));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(c.callout.adjusted(-60, -60, 60, 60), 110, 110);
            if (control) {
                const QRectF drawn = c.drawing.boundingRect();
                // For example, a drawing 200 by 100 gets a ring of radius 100 + 60 = 160 round its
                // centre.
                const qreal radius = std::max(drawn.width(), drawn.height()) / 2 + kHitMargin;
                p.drawEllipse(drawn.center(), radius, radius);
            }
        }
    }
}

}  // namespace

QRectF sceneRect()
{
    return {0, 0, card::kCardWidth, card::kCardHeight};
}

OverviewScene buildScene(const OverviewInput &input)
{
    OverviewScene scene;
    // Findings are checked against the shown game only; the other game in a comparison is not
    // checked.
    scene.findings = checkProgramming(input.shown, adv::canEncode);
    // Ignored findings are moved into scene.ignored rather than dropped, in the order they were
    // found.
    std::erase_if(scene.findings, [&](const Finding &f) {
        if (!input.ignored.contains(findingKey(f)))
            return false;
        scene.ignored.push_back(f);
        return true;
    });
    // The card is laid out with an empty CardInfo, which has no date, version or locale of its
    // own.
    scene.layout = card::layoutCard(input.shown, card::CardInfo{QDate(), QString(), QLocale(), QString()});
    scene.unsaved = input.unsaved;
    scene.throttleUnsaved = input.throttleUnsaved;
    scene.editing = input.editing;
    // A screen's view: no date, no version at the foot; the title takes the date's room.
    for (card::CardText &text : scene.layout.texts) {
        if (text.style == card::TextStyle::Date || text.style == card::TextStyle::Foot)
            text.text.clear();
        if (text.style == card::TextStyle::Title) {
            // The title reaches the card's right edge and is cut with an ellipsis if it is still
            // too wide.
            text.rect.setRight(card::kCardWidth);
            text.text = QFontMetricsF(card::cardFont(card::TextStyle::Title))
                            .elidedText(card::cardTitle(input.shown.GameName, QString()), Qt::ElideRight,
                                        text.rect.width());
        }
    }
    if (input.other) {
        scene.comparing = true;
        for (card::CardText &text : scene.layout.texts) {
            if (text.style == card::TextStyle::Title)
                text.text = QFontMetricsF(card::cardFont(card::TextStyle::Title))
                                .elidedText(QStringLiteral("Left: this game. Right: %1").arg(input.otherName),
                                            Qt::ElideMiddle, text.rect.width());
        }
        for (const ControlId control : kControlIds)
            compareControl(scene, scene.layout.callouts[indexOf(control)], input.shown.rocker(control),
                           input.other->rocker(control));
        compareSettings(scene, input.shown, *input.other, input.otherName);
    }
    // Choices are added last because they read the findings and the callout frames after the
    // comparison has resized them.
    addChoices(scene, input);
    return scene;
}

void paintScene(QPainter &painter, const OverviewScene &scene, int focused)
{
    // The card is painted first, and the comparison and the marks go on top of it.
    card::paintCard(painter, scene.layout);
    // save and restore keep antialiasing from carrying over to the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (scene.comparing)
        paintCells(painter, scene);
    paintMarks(painter, scene, focused);
    painter.restore();
}

int choiceAt(const OverviewScene &scene, const QPointF &point)
{
    // at returns the first choice, in scene order, that the test accepts, or -1 when none does.
    const auto at = [&scene](auto &&hit) {
        for (std::size_t i = 0; i < scene.choices.size(); ++i) {
            if (hit(scene.choices[i]))
                return int(i);
        }
        return -1;
    };
    // The controls on the drawing first: they lie on the throttle's body.
    int found = at(
        [&point](const Choice &c) { return std::holds_alternative<ControlId>(c.target) && c.drawing.contains(point); });
    // Beside a control, where the margins of neighbours (the hat's arrows) meet, the nearest.
    qreal nearest = std::numeric_limits<qreal>::max();
    // Within the hit margins only, the smallest distance from the point to a control's centre is
    // found. This search runs only when no drawing was hit.
    for (std::size_t i = 0; i < scene.choices.size() && found < 0; ++i) {
        const Choice &c = scene.choices[i];
        const ControlId *control = std::get_if<ControlId>(&c.target);
        if (!control || !hitAreaOf(*control).contains(point))
            continue;
        const QPointF d = c.drawing.boundingRect().center() - point;
        if (const qreal distance = std::hypot(d.x(), d.y()); distance < nearest)
            nearest = distance;
    }
    if (found < 0 && nearest < std::numeric_limits<qreal>::max()) {
        // The first control at exactly that distance is taken: for centres 50 and 80 away, the one
        // 50 away.
        found = at([&](const Choice &c) {
            const ControlId *control = std::get_if<ControlId>(&c.target);
            const QPointF d = c.drawing.boundingRect().center() - point;
            return control && hitAreaOf(*control).contains(point) && std::hypot(d.x(), d.y()) == nearest;
        });
    }
    if (found < 0)
        found = at([&point](const Choice &c) { return c.callout.contains(point); });
    if (found < 0)
        found = at([&point](const Choice &c) {
            const card::Drawing &t = card::throttleDrawing();
            return std::holds_alternative<ThrottleControl>(c.target) &&
                   (t.body.contains(point) || t.details.contains(point));
        });
    return found;
}

}  // namespace padrune::overview
