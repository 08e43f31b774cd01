// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card/card.h"

#include "card/card_drawings.h"
#include "format/adv_writer.h"
#include "format/line_shapes.h"
#include "support/card_check.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace padrune {
namespace {

using card::CardLayout;
using card::TextStyle;

const card::CardInfo kInfo{QDate(2026, 5, 12), QStringLiteral("1.0"), QLocale::c()};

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

}  // namespace
}  // namespace padrune
