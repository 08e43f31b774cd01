// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card/card.h"

#include "card/card_drawings.h"
#include "card/card_geometry.h"
#include "card/png.h"
#include "format/adv_writer.h"
#include "format/line_shapes.h"
#include "support/card_check.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace padrune {
namespace {

using card::CardLayout;
using card::TextStyle;

const card::CardInfo kInfo{QDate(2026, 5, 12), QStringLiteral("1.0"), QLocale::c(), QString()};

// Remarks of the longest length the editors take, with wide letters among them.
const QStringList kFullRemarks{
    QStringLiteral("Landing gear up/down"), QStringLiteral("Weapon select cycles"),
    QStringLiteral("Master Arm on or off"), QStringLiteral("Target lock nearest!"),
    QStringLiteral("MFD WARNING MUTE ALL"), QStringLiteral("Wheel brakes (both!)"),
};

RockerSet longForm(int i, const QStringList &remarks)
{
    return {QStringLiteral("F%1").arg(i),          QStringLiteral("CTL F%1").arg(i),
            QStringLiteral("SHF F%1").arg(i),      remarks[(3 * i) % remarks.size()],
            remarks[(3 * i + 1) % remarks.size()], remarks[(3 * i + 2) % remarks.size()]};
}

RockerSet shortForm(const QString &code, const QString &remark)
{
    return {code, code, code, remark, QStringLiteral("not shown"), QStringLiteral("not shown either")};
}

struct CardCase {
    const char *name;
    std::function<ProgrammingStore()> store;
    test::Remarks remarks = test::Remarks::Whole;
};

const std::vector<CardCase> kCases{
    {"the worked example: type 1, a short and a long form, an empty Down remark",
     [] { return test::workedExampleStore(); }},
    {"type 0, every control in the long form with remarks of 20 characters",
     [] {
         ProgrammingStore s;
         s.GameName = QStringLiteral("Falcon 4.0: Allied Force");
         s.GameType = GameType::Type0;
         s.GameRate = QStringLiteral("120");
         for (int i = 0; i < int(kControlCount); ++i)
             s.Rockers[std::size_t(i)] = longForm(i, kFullRemarks);
         return s;
     }},
    {"type 2, short forms, Cyrillic and Greek remarks, empty remarks, controls left out",
     [] {
         ProgrammingStore s;
         s.GameName = QStringLiteral("Ил-2 Штурмовик");
         s.GameType = GameType::Type2;
         s.GameRate = QStringLiteral("100");
         s.ThrottleSteps = QStringLiteral("8");
         s.ABSteps = QStringLiteral("2");
         s.ThrottleSequence = QStringLiteral("1234567890qwertyuiop");
         s.rocker(ControlId::WCS1) = shortForm(QStringLiteral("g"), QStringLiteral("Шасси"));
         s.rocker(ControlId::WCS4) = shortForm(QStringLiteral("f"), QStringLiteral("Закрылки вниз"));
         s.rocker(ControlId::HatUp) = shortForm(QStringLiteral("u"), QStringLiteral("Φρένα αέρος"));
         s.rocker(ControlId::HatRight) = shortForm(QStringLiteral("r"), QString());
         s.rocker(ControlId::FCSBottom) = {QStringLiteral("b"),     QStringLiteral("B"), QStringLiteral("b"),
                                           QStringLiteral("Бомбы"), QString(),           QStringLiteral("Ракеты")};
         // Remarks and codes without an Up code are not written, so not shown.
         s.rocker(ControlId::WCS6) = {QString(),
                                      QStringLiteral("m"),
                                      QStringLiteral("d"),
                                      QStringLiteral("hidden"),
                                      QStringLiteral("hidden"),
                                      QStringLiteral("hidden")};
         return s;
     }},
    {"no game type chosen, no name, nothing programmed", [] { return ProgrammingStore(); }},
    {"texts longer than a callout holds, from a file written elsewhere",
     [] {
         ProgrammingStore s;
         s.GameName = QString(1 << 20, QLatin1Char('N'));
         s.GameType = GameType::Type1;
         s.GameRate = QStringLiteral("100");
         s.IncThrottle = QString(300, QLatin1Char('i'));
         const QString longRemark = QStringLiteral("Countermeasures dispense program five, chaff and flares alike");
         for (RockerSet &r : s.Rockers)
             r = {QString(30, QLatin1Char('W')), QStringLiteral("m"), QStringLiteral("d"), longRemark,
                  longRemark + longRemark,       QStringLiteral("Ok")};
         return s;
     },
     test::Remarks::MayBeShortened},
};

class CardPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = test::popplerMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    // The card of the store as a PDF file on the page; its path.
    QString write(const ProgrammingStore &store, const QPageLayout &page)
    {
        const QString path = dir.filePath(QStringLiteral("card%1.pdf").arg(++written));
        const QByteArray pdf = card::cardPdf(card::layoutCard(store, kInfo), page, store.GameName);
        EXPECT_FALSE(pdf.isEmpty());
        test::writeRaw(path, pdf);
        return path;
    }

    QTemporaryDir dir;
    int written = 0;
};

TEST_F(CardPdf, EveryRemarkLiesInsideItsControlsCalloutAndNothingOverlaps)
{
    const QPageLayout a4 = card::cardPageLayout(QPageSize(QPageSize::A4));
    for (const CardCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const ProgrammingStore store = c.store();
        const test::PdfText pdf = test::readPdfText(write(store, a4));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pages.size(), 1u);
        EXPECT_NEAR(pdf.pages[0].width(), 841.89, 0.5);  // A4, landscape, in whole points
        EXPECT_NEAR(pdf.pages[0].height(), 595.28, 0.5);
        EXPECT_TRUE(test::remarksInTheirCallouts(pdf, store, a4, c.remarks));
    }
}

TEST_F(CardPdf, TheTitleTheDateAndTheFootStandWhereTheyBelong)
{
    const QPageLayout a4 = card::cardPageLayout(QPageSize(QPageSize::A4));
    const test::PdfText pdf = test::readPdfText(write(test::workedExampleStore(), a4));
    ASSERT_TRUE(pdf.error.isEmpty());
    QStringList top;
    QStringList bottom;
    const QRectF printable = a4.paintRect(QPageLayout::Point);
    for (const test::PdfWord &w : pdf.words) {
        if (w.box.bottom() < printable.top() + 0.05 * printable.height())
            top.append(w.text);
        if (w.box.top() > printable.bottom() - 0.03 * printable.height())
            bottom.append(w.text);
    }
    EXPECT_EQ(top, (QStringList{"Demo", "Tuesday,", "12", "May", "2026"}));
    EXPECT_EQ(bottom, (QStringList{"Padrune", "1.0"}));

    // The game type and the values it uses, in the throttle editor's words.
    const CardLayout layout = card::layoutCard(test::workedExampleStore(), kInfo);
    QStringList box;
    for (const test::PdfWord &w : test::wordsIn(pdf, test::onPage(layout.gameTypeBox, a4)))
        box.append(w.text);
    EXPECT_EQ(box.join(QLatin1Char(' ')),
              "Game Type 1 Game Rate No. Throttle Steps No. AB Steps 100 8 2 Increase Throttle Increase AB AB Entry i1 "
              "i2 e1 Decrease Throttle Decrease AB AB Exit d1 d2 x1");
}

TEST_F(CardPdf, FontsAreEmbeddedAndTheCardIsDrawnWithoutPictures)
{
    const QString path =
        write(kCases[2].store(), card::cardPageLayout(QPageSize(QPageSize::A4)));  // Cyrillic and Greek too
    QString error;
    const std::vector<test::PdfFont> fonts = test::readPdfFonts(path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    for (const test::PdfFont &f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString() << " is not embedded";
        names.append(f.name.section(QLatin1Char('+'), -1));  // without the subset's tag
    }
    names.sort();
    names.removeDuplicates();
    EXPECT_EQ(names, (QStringList{"LiberationMono", "LiberationSans", "LiberationSans-Bold"}));
    // Vector throughout: lines, paths and text, at any resolution.
    EXPECT_EQ(test::pdfImageCount(path), 0);
}

// The card comes out on any paper the printer has, whole and the same, only scaled.
TEST_F(CardPdf, OnOtherPaperTheSameCardFitsThePrintableArea)
{
    for (const QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A5, QPageSize::Legal}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        const QPageLayout page = card::cardPageLayout(QPageSize(paper));
        const test::PdfText pdf = test::readPdfText(write(kCases[1].store(), page));
        ASSERT_EQ(pdf.pages.size(), 1u);
        const QSizeF points = QPageSize(paper).size(QPageSize::Point);
        EXPECT_NEAR(pdf.pages[0].width(), std::max(points.width(), points.height()), 0.5);
        EXPECT_TRUE(test::remarksInTheirCallouts(pdf, kCases[1].store(), page));
    }
}

TEST(CardLayout, LongTextsEndInAnEllipsisAndFitTheirBoxes)
{
    const CardLayout layout = card::layoutCard(kCases[4].store(), kInfo);
    int shortened = 0;
    for (const card::CardText &t : layout.texts) {
        const QFontMetricsF metrics(card::cardFont(t.style));
        EXPECT_LE(metrics.horizontalAdvance(t.text), t.rect.width() + 0.5) << t.text.toStdString();
        EXPECT_LE(metrics.height(), t.rect.height()) << t.text.toStdString();
        if (t.text.endsWith(QChar(0x2026)))
            ++shortened;
    }
    // The title, the type 1 code, and the Up and Middle remarks of all thirteen controls; the
    // 30-character codes of wide letters too.
    EXPECT_GE(shortened, 2 + 2 * int(kControlCount));
    EXPECT_TRUE(layout.texts[0].text.endsWith(QChar(0x2026)));
    EXPECT_LT(layout.texts[0].text.size(), 200);
}

// What an editor cannot take may still come from a file: it shows as one line.
TEST(CardLayout, LineBreaksAndControlCharactersShowAsReplacementCharacters)
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Two\nlines\tand\u2028more");
    s.rocker(ControlId::WCS1) = shortForm(QStringLiteral("a"), QStringLiteral("x\ry") + QChar(0xd800));
    const CardLayout layout = card::layoutCard(s, kInfo);
    EXPECT_EQ(layout.texts[0].text, QStringLiteral("Two\uFFFDlines\uFFFDand\uFFFDmore"));
    const card::Callout &wcs1 = layout.callouts[indexOf(ControlId::WCS1)];
    EXPECT_EQ(layout.texts[wcs1.texts[1]].text, QStringLiteral("x\uFFFDy\uFFFD"));
}

// Rendered small as a screen would show it: the programmed controls dark, the empty ones light.
TEST(CardLayout, AnEmptyControlIsDrawnFaintOnTheDrawingAndInItsCallout)
{
    const ProgrammingStore s = test::workedExampleStore();  // HatUp and WCS1 programmed
    const CardLayout layout = card::layoutCard(s, kInfo);
    QImage image(int(card::kCardWidth / 10), int(card::kCardHeight / 10), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    card::paintCard(painter, layout);
    painter.end();

    for (const ControlId control : kControlIds) {
        const std::size_t i = indexOf(control);
        const card::Callout &c = layout.callouts[i];
        const bool programmed = control == ControlId::HatUp || control == ControlId::WCS1;
        SCOPED_TRACE(controlInfo(control).key.toString().toStdString());
        EXPECT_EQ(c.programmed, programmed);
        // Its name alone, faint, when nothing is written for it.
        EXPECT_EQ(c.texts.size(), programmed ? (c.shortForm ? 3u : 10u) : 1u);
        EXPECT_EQ(layout.texts[c.texts[0]].faint, !programmed);
        // The control on its drawing, a little inside from where the leader ends: dark when
        // programmed.
        const card::Drawing &drawing = i < 6 ? card::throttleDrawing() : card::stickDrawing();
        ASSERT_TRUE(drawing.controls[i].has_value());
        const QPointF inside = (c.to + drawing.controls[i]->boundingRect().center()) / 2;
        const QColor at = image.pixelColor((inside / 10).toPoint());
        EXPECT_EQ(qGray(at.rgb()) < 128, programmed) << "grey " << qGray(at.rgb());
    }
}

// One control as a remark and a code per position: what the file carries of it, or what its
// callout shows.
struct ControlView {
    bool programmed = false;
    bool shortForm = false;
    std::vector<std::pair<QString, QString>> positions;  // remark and code, from Up down

    friend bool operator==(const ControlView &, const ControlView &) = default;
    friend void PrintTo(const ControlView &s, std::ostream *os)
    {
        *os << (!s.programmed ? "not programmed" : s.shortForm ? "short form" : "long form");
        for (const auto &[remark, code] : s.positions)
            *os << " [" << remark.toStdString() << "|" << code.toStdString() << "]";
    }
};

// The blocks of the written file, read by their line shapes: which controls have one, in which
// form, and the remark and code of each position a block has a code line for.
std::array<ControlView, kControlCount> carriedByTheFile(const ProgrammingStore &store)
{
    using namespace adv::shapes;
    struct Position {
        QString RockerSet::*remark;
        QString RockerSet::*code;
    };
    constexpr std::array<Position, 3> kPositions{{
        {&RockerSet::UpRemark, &RockerSet::Up},
        {&RockerSet::MidRemark, &RockerSet::Mid},
        {&RockerSet::DownRemark, &RockerSet::Down},
    }};
    const QStringList lines = adv::formatADV(store).split(kCrLf.toString());
    std::array<ControlView, kControlCount> carried{};
    qsizetype i = qsizetype(kHeader.size()) + 1;
    while (i < lines.size() && !lines[i].isEmpty()) {
        bool found = false;
        for (const ControlId control : kBlockOrder) {
            for (const WrittenForm form : {WrittenForm::Short, WrittenForm::Long}) {
                if (found || !lines[i].startsWith(openingOf(kLongForm.front(), control, form)))
                    continue;
                found = true;
                RockerSet values;
                std::vector<QString RockerSet::*> fields;
                for (const BlockLine &line : formOf(form)) {
                    values.*line.field = lines[i++].mid(kValueColumn - 1);
                    fields.push_back(line.field);
                }
                ControlView &shown = carried[indexOf(control)];
                shown.programmed = true;
                shown.shortForm = form == WrittenForm::Short;
                for (const Position &p : kPositions) {
                    if (std::find(fields.begin(), fields.end(), p.code) != fields.end())
                        shown.positions.emplace_back(values.*p.remark, values.*p.code);
                }
            }
        }
        if (!found) {
            ADD_FAILURE() << "no block opens line " << i + 1 << ": " << lines[i].toStdString();
            break;
        }
    }
    return carried;
}

ControlView shownByTheCard(const CardLayout &layout, ControlId control)
{
    const card::Callout &c = layout.callouts[indexOf(control)];
    ControlView shown{c.programmed, c.shortForm, {}};
    for (const std::size_t t : c.texts) {
        const card::CardText &text = layout.texts[t];
        if (text.style == TextStyle::Remark)
            shown.positions.emplace_back(text.text, QString());
        else if (text.style == TextStyle::Code && !shown.positions.empty())
            shown.positions.back().second = text.text;
    }
    return shown;
}

// The card's library has no file in it: it shows what the file carries through the rule the
// writer follows too, and must show no more and no less than is written. Every control meets
// every kind of rocker set at the edges of what is written and in which form.
TEST(CardLayout, ShowsExactlyTheControlsAndPositionsTheFileCarries)
{
    const auto r = [](const char *up, const char *mid, const char *down, const char *upRemark, const char *midRemark,
                      const char *downRemark) {
        return RockerSet{QString::fromUtf8(up),       QString::fromUtf8(mid),       QString::fromUtf8(down),
                         QString::fromUtf8(upRemark), QString::fromUtf8(midRemark), QString::fromUtf8(downRemark)};
    };
    const std::vector<RockerSet> kinds{
        r("", "", "", "", "", ""),
        r("", "m", "d", "Up", "Mid", "Down"),   // remarks and codes without an Up code
        r("a", "a", "a", "Up", "Mid", "Down"),  // the short form writes the Up remark alone
        r(" ", " ", " ", "", "", ""),
        r("a", "", "", "Up", "", ""),
        r("a", "a", "b", "Up", "Mid", "Down"),
        r("a", "b", "a", "Up", "Mid", "Down"),
        r("a", "A", "a", "", "Mid", ""),
        r("a", "a", "a ", "Up", "Up", "Up"),
    };
    std::vector<std::pair<std::string, ProgrammingStore>> stores{{"empty", ProgrammingStore()},
                                                                 {"worked example", test::workedExampleStore()}};
    for (std::size_t shift = 0; shift < kinds.size(); ++shift) {
        ProgrammingStore s;
        for (const ControlId control : kControlIds)
            s.rocker(control) = kinds[(indexOf(control) + shift) % kinds.size()];
        stores.emplace_back("kinds shifted by " + std::to_string(shift), s);
    }
    for (const auto &[name, store] : stores) {
        SCOPED_TRACE(name);
        const std::array<ControlView, kControlCount> carried = carriedByTheFile(store);
        const CardLayout layout = card::layoutCard(store, kInfo);
        for (const ControlId control : kControlIds)
            EXPECT_EQ(shownByTheCard(layout, control), carried[indexOf(control)])
                << controlInfo(control).key.toString().toStdString();
    }
}

// A game programmed in full, with the longest remarks and codes the editors take, in the widest
// letters.
ProgrammingStore fullyProgrammed()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Falcon 4.0: Allied Force");
    s.GameType = GameType::Type1;
    s.GameRate = QStringLiteral("100");
    for (int i = 0; i < int(kControlCount); ++i) {
        RockerSet &r = s.Rockers[std::size_t(i)];
        r = longForm(i, kFullRemarks);
        r.UpRemark = QString(20, QLatin1Char('W'));
        r.Down = QString(30, QLatin1Char('W'));
    }
    return s;
}

// Remarks wider than a callout of its column holds: 20 of the widest character of the code page.
ProgrammingStore wideRemarks()
{
    ProgrammingStore s = fullyProgrammed();
    for (RockerSet &r : s.Rockers)
        r.UpRemark = r.MidRemark = r.DownRemark = QString(20, QLatin1Char('@'));
    return s;
}

const card::Drawing &drawingOf(ControlId control)
{
    return indexOf(control) < 6 ? card::throttleDrawing() : card::stickDrawing();
}

// The parts of a drawing a leader may cross only to reach the control inside them: each outline,
// panel and line, each control, each mark.
struct Part {
    QString name;
    QPolygonF outline;
    std::optional<ControlId> control;
};

std::vector<Part> partsOf(const card::Drawing &d)
{
    std::vector<Part> parts;
    const auto add = [&parts](const char *kind, const QPainterPath &path, std::optional<ControlId> control = {}) {
        int n = 0;
        for (const QPolygonF &outline : path.toSubpathPolygons())
            parts.push_back({QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(++n), outline, control});
    };
    add("outline", d.body);
    add("panel", d.details);
    add("line", d.lines);
    for (const ControlId control : kControlIds) {
        if (d.controls[indexOf(control)])
            add(controlInfo(control).key.toLatin1().constData(), *d.controls[indexOf(control)], control);
    }
    for (const card::DrawingMark &mark : d.marks)
        parts.push_back({QStringLiteral("mark ") + mark.text.toString(), QPolygonF(mark.rect), mark.control});
    return parts;
}

bool crosses(const QLineF &segment, const QPolygonF &outline)
{
    for (qsizetype k = 0; k + 1 < outline.size() + (outline.isClosed() ? 0 : 1); ++k) {
        const QLineF edge(outline[k], outline[(k + 1) % outline.size()]);
        if (segment.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

QRectF shrunk(const QRectF &r)
{
    return r.adjusted(1, 1, -1, -1);
}

bool segmentMeets(const QLineF &segment, const QRectF &rect)
{
    return crosses(segment, QPolygonF(rect)) || rect.contains(segment.p1()) || rect.contains(segment.p2());
}

std::vector<QLineF> segmentsOf(const card::Callout &c)
{
    std::vector<QLineF> segments;
    for (std::size_t k = 0; k + 1 < c.leader.size(); ++k)
        segments.emplace_back(c.leader[k], c.leader[k + 1]);
    return segments;
}

// A leader runs from its callout's edge to its control and crosses nothing on its way: no other
// leader, no callout, no part of the drawing but those that hold its control. The Hat Down leader
// used to run diagonally across the stick's grip.
TEST(CardGeometry, NoLeaderCrossesADrawingAnotherLeaderOrACallout)
{
    const std::vector<std::pair<const char *, ProgrammingStore>> stores{
        {"fully programmed", fullyProgrammed()},
        {"remarks wider than a callout", wideRemarks()},
        {"short forms", kCases[2].store()},
        {"nothing programmed", ProgrammingStore()},
        {"the worked example", test::workedExampleStore()}};
    for (const auto &[label, store] : stores) {
        SCOPED_TRACE(label);
        const CardLayout layout = card::layoutCard(store, kInfo);
        for (const ControlId control : kControlIds) {
            const std::string name = controlInfo(control).key.toString().toStdString();
            const card::Callout &c = layout.callouts[indexOf(control)];
            const card::Drawing &drawing = drawingOf(control);
            ASSERT_GE(c.leader.size(), 2u) << name;
            EXPECT_EQ(c.leader.front(), c.from) << name;
            EXPECT_EQ(c.leader.back(), c.to) << name;
            EXPECT_EQ(c.to, drawing.targets[indexOf(control)]) << name;
            // From the callout's edge toward the drawing, outward.
            EXPECT_TRUE(qFuzzyCompare(c.from.x(), c.frame.left()) || qFuzzyCompare(c.from.x(), c.frame.right()))
                << name;
            EXPECT_TRUE(c.from.y() > c.frame.top() && c.from.y() < c.frame.bottom()) << name;
            for (const QLineF &segment : segmentsOf(c)) {
                EXPECT_FALSE(shrunk(c.frame).contains(segment.pointAt(0.5))) << name << " runs inside its callout";
                for (const ControlId other : kControlIds) {
                    if (other == control)
                        continue;
                    const card::Callout &o = layout.callouts[indexOf(other)];
                    const std::string otherName = controlInfo(other).key.toString().toStdString();
                    EXPECT_FALSE(segmentMeets(segment, o.frame)) << name << " crosses the callout of " << otherName;
                    for (const QLineF &theirs : segmentsOf(o))
                        EXPECT_NE(segment.intersects(theirs), QLineF::BoundedIntersection)
                            << name << " crosses the leader of " << otherName;
                }
                EXPECT_FALSE(segmentMeets(segment, layout.gameTypeBox)) << name;
                for (const Part &part : partsOf(drawing)) {
                    const bool ownControl = part.control == control;
                    if (crosses(segment, part.outline) && !ownControl) {
                        EXPECT_TRUE(part.outline.containsPoint(c.to, Qt::OddEvenFill))
                            << name << " crosses the drawing's " << part.name.toStdString()
                            << ", which does not hold its control";
                    }
                }
            }
            // No callout lies on the drawing.
            for (const Part &part : partsOf(drawing))
                EXPECT_FALSE(QPolygonF(c.frame).intersects(part.outline))
                    << name << " callout covers " << part.name.toStdString();
        }
    }
}

// A code is what the player looks for mid-game: never smaller than a remark, in the fixed-pitch
// font (7.4 against 10.1 points before).
TEST(CardLayout, CodesAreAsLargeAsRemarksInTheFixedPitchFont)
{
    const QFont code = card::cardFont(TextStyle::Code);
    const QFont remark = card::cardFont(TextStyle::Remark);
    EXPECT_GE(code.pixelSize(), remark.pixelSize());
    EXPECT_TRUE(QFontInfo(code).fixedPitch()) << QFontInfo(code).family().toStdString();
    EXPECT_FALSE(QFontInfo(remark).fixedPitch());
}

bool shortened(const card::CardText &t)
{
    return t.text.endsWith(QChar(0x2026));
}

// A callout uses the free width beside it before it shortens anything: the longest remarks and
// codes the editors take show whole, and a remark wider than its column shows whole where its
// callout can widen toward the drawing; shortened only where it has widened as far as it can.
TEST(CardLayout, ACalloutWidensIntoFreeSpaceBeforeItShortensAnything)
{
    const CardLayout full = card::layoutCard(fullyProgrammed(), kInfo);
    for (const card::CardText &t : full.texts)
        EXPECT_FALSE(shortened(t)) << t.text.toStdString();

    const CardLayout wide = card::layoutCard(wideRemarks(), kInfo);
    int widened = 0;
    for (const ControlId control : kControlIds) {
        const std::string name = controlInfo(control).key.toString().toStdString();
        const card::Callout &c = wide.callouts[indexOf(control)];
        const bool cut =
            std::any_of(c.texts.begin(), c.texts.end(), [&](std::size_t t) { return shortened(wide.texts[t]); });
        if (c.frame.width() > card::geometry::kCalloutWidth)
            ++widened;
        if (!cut)
            continue;
        // Shortened: the callout reaches as far as the drawing or another leader lets it, keeping
        // a little space from both (here, within 100 twips across and 60 above and below).
        const bool toTheRight = qFuzzyCompare(c.from.x(), c.frame.right());
        QRectF further = c.frame.adjusted(0, -60, 0, 60);
        if (toTheRight)
            further.setRight(c.frame.right() + 100);
        else
            further.setLeft(c.frame.left() - 100);
        bool blocked = false;
        for (const Part &part : partsOf(drawingOf(control)))
            blocked = blocked || QPolygonF(further).intersects(part.outline);
        for (const ControlId other : kControlIds) {
            for (const QLineF &segment : segmentsOf(wide.callouts[indexOf(other)]))
                blocked = blocked || (other != control && segmentMeets(segment, further));
        }
        // Its own leader's bend, where it has one.
        const std::vector<QLineF> own = segmentsOf(c);
        for (std::size_t k = 1; k < own.size(); ++k)
            blocked = blocked || segmentMeets(own[k], further);
        EXPECT_TRUE(blocked) << name << " shortens a remark while the space beside it is free";
    }
    EXPECT_GE(widened, 4);
    // The callout of WCS Button 1 has the room: its remarks show whole.
    const card::Callout &wcs1 = wide.callouts[indexOf(ControlId::WCS1)];
    for (const std::size_t t : wcs1.texts)
        EXPECT_FALSE(shortened(wide.texts[t])) << wide.texts[t].text.toStdString();
}

// A game without a name has a title all the same: its file's name, or "Untitled game".
TEST(CardLayout, ANamelessGameIsTitledByItsFileOrUntitled)
{
    struct Case {
        QString name;
        QString file;
        QString title;
    };
    for (const Case &c : {Case{QString(), QString(), QStringLiteral("Untitled game")},
                          Case{QStringLiteral("   "), QString(), QStringLiteral("Untitled game")},
                          Case{QString(), QStringLiteral("/games/Falcon 4.0.adv"), QStringLiteral("Falcon 4.0")},
                          Case{QStringLiteral("Demo"), QStringLiteral("/games/Falcon.adv"), QStringLiteral("Demo")}}) {
        ProgrammingStore s;
        s.GameName = c.name;
        card::CardInfo info = kInfo;
        info.gameFile = c.file;
        EXPECT_EQ(card::layoutCard(s, info).texts[0].text, c.title) << c.file.toStdString();
        EXPECT_EQ(card::cardTitle(c.name, c.file), c.title);
    }
}

TEST_F(CardPdf, CodesReadNoSmallerThanRemarksAndANamelessGameHasATitle)
{
    ProgrammingStore store = fullyProgrammed();
    store.GameName.clear();
    const QString path = dir.filePath(QStringLiteral("nameless.pdf"));
    test::writeRaw(path, card::cardPdf(card::layoutCard(store, kInfo), card::cardPageLayout(QPageSize(QPageSize::A4)),
                                       card::cardTitle(store.GameName, QString())));
    QString error;
    EXPECT_EQ(test::pdfTitle(path, &error), QStringLiteral("Untitled game"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const test::PdfText pdf = test::readPdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty());
    ASSERT_GE(pdf.words.size(), 2u);
    EXPECT_EQ(pdf.words[0].text + QLatin1Char(' ') + pdf.words[1].text, QStringLiteral("Untitled game"));
    // Every remark word and every code word as poppler reads them: the codes' letters as tall.
    qreal tallestRemark = 0;
    qreal shortestCode = 1e9;
    for (const test::PdfWord &w : pdf.words) {
        if (w.text == QLatin1String("Landing") || w.text == QLatin1String("Weapon") ||
            w.text == QLatin1String("Master"))
            tallestRemark = std::max(tallestRemark, w.box.height());
        if (w.text == QLatin1String("CTL") || w.text == QLatin1String("SHF"))
            shortestCode = std::min(shortestCode, w.box.height());
    }
    ASSERT_GT(tallestRemark, 0);
    ASSERT_LT(shortestCode, 1e9);
    EXPECT_GE(shortestCode, tallestRemark - 0.01);
    EXPECT_TRUE(test::remarksInTheirCallouts(pdf, store, card::cardPageLayout(QPageSize(QPageSize::A4))));
}

// The picture of the card is the PDF's page at its resolution: the whole sheet, white paper in
// the margins, the card scaled to the printable area as the PDF scales it, and the resolution
// written into the picture so that it prints at its size.
TEST(CardPicture, IsThePdfsPageAtItsResolutionOnWhitePaper)
{
    const CardLayout layout = card::layoutCard(fullyProgrammed(), kInfo);
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        for (const int dpi : {150, 300}) {
            SCOPED_TRACE(QPageSize(paper).name().toStdString() + " at " + std::to_string(dpi));
            const QPageLayout page = card::cardPageLayout(QPageSize(paper));
            const QImage image = card::cardImage(layout, page, dpi);
            ASSERT_EQ(image.size(), page.fullRectPixels(dpi).size());
            EXPECT_GT(image.width(), image.height());
            EXPECT_EQ(image.dotsPerMeterX(), qRound(dpi / 0.0254));
            EXPECT_EQ(image.dotsPerMeterY(), qRound(dpi / 0.0254));
            // Where the card is drawn: its sheet scaled into the printable area.
            const QRect printable = page.paintRectPixels(dpi);
            const QRectF card = card::cardToPage(QSizeF(printable.size()))
                                    .mapRect(QRectF(0, 0, card::kCardWidth, card::kCardHeight))
                                    .translated(printable.topLeft());
            QRect inked;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 0xf0)
                        inked |= QRect(x, y, 1, 1);
                }
            }
            EXPECT_TRUE(card.adjusted(-2, -2, 2, 2).contains(QRectF(inked)))
                << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
            // The title at the top left, the foot at the bottom: the whole card, not a part of it.
            EXPECT_LT(inked.top() - card.top(), 0.02 * card.height());
            EXPECT_LT(card.bottom() - inked.bottom(), 0.03 * card.height());
            EXPECT_LT(inked.left() - card.left(), 0.01 * card.width());
        }
    }
}

// A PNG file gives back every pixel and the resolution: greys as the card's pictures are, and
// colours, with rows of widths that need no padding and widths that do.
TEST(CardPicture, APngGivesBackEveryPixelAndTheResolution)
{
    const auto pattern = [](QSize size, QImage::Format format) {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, QColor((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x + y) * 13 % 256));
        }
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(5906);
        return image;
    };
    for (const auto &[size, format] :
         {std::pair(QSize(1, 1), QImage::Format_Grayscale8), std::pair(QSize(3, 2), QImage::Format_Grayscale8),
          std::pair(QSize(257, 64), QImage::Format_Grayscale8), std::pair(QSize(5, 3), QImage::Format_RGB32)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QImage image = pattern(size, format);
        const QByteArray png = card::pngBytes(image);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage back = QImage::fromData(png, "png");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(format), image);
        EXPECT_EQ(back.dotsPerMeterX(), 11811);
        EXPECT_EQ(back.dotsPerMeterY(), 5906);
    }
    EXPECT_TRUE(card::pngBytes(QImage()).isEmpty());
}

}  // namespace
}  // namespace padrune
