// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card/kneeboard.h"

#include "card/card_drawings.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "store/check.h"
#include "support/worked_example.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace padrune {
namespace {

using card::KneeboardLayout;
using card::KneeboardPage;
using card::KneeboardStyle;

const std::vector<QSize> kSizes{card::kKneeboardSize,
                                card::kLargeKneeboardSize,
                                QSize(1152, 768),
                                QSize(card::kLeastKneeboardSide, card::kLeastKneeboardSide),
                                QSize(card::kLeastKneeboardSide, card::kMostKneeboardSide),
                                QSize(card::kMostKneeboardSide, card::kLeastKneeboardSide)};

std::string nameOf(KneeboardPage page, QSize size)
{
    static const char *const kNames[] = {"Up", "Middle", "Down", "Throttle"};
    return std::string(kNames[std::size_t(page)]) + " " + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

// The widest character of the code page in the remarks' face, as the kneeboard sets them.
QChar widestRemarkLetter()
{
    ProgrammingStore probe;
    probe.rocker(ControlId::WCS1) = {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"),
                                     QStringLiteral("r"), QStringLiteral("r"), QStringLiteral("r")};
    const KneeboardLayout layout = card::layoutKneeboard(probe, QString(), KneeboardPage::Up, card::kKneeboardSize);
    const auto remark = std::find_if(layout.texts.begin(), layout.texts.end(),
                                     [](const card::KneeboardText &t) { return t.style == KneeboardStyle::Remark; });
    EXPECT_NE(remark, layout.texts.end());
    const QFontMetricsF metrics(card::kneeboardFont(*remark));
    QChar widest(u'W');
    for (char16_t u = 0x20; u < 0x2200; ++u) {
        const QChar ch(u);
        if (ch.isPrint() && adv::canEncode(ch) && metrics.horizontalAdvance(ch) > metrics.horizontalAdvance(widest))
            widest = ch;
    }
    return widest;
}

// Every field as long as the editors take it, in the widest letters: three different codes and
// remarks on every control, each throttle value full.
ProgrammingStore fullest(GameType type)
{
    static const QChar wide = widestRemarkLetter();
    ProgrammingStore s;
    s.GameName = QStringLiteral("Falcon 4.0: Allied Force");
    s.GameType = type;
    for (const auto field : kThrottleFields)
        s.*field = QString(adv::shapes::maxLengthOf(field), QLatin1Char('W'));
    const qsizetype code = adv::shapes::maxLengthOf(&RockerSet::Up);
    const qsizetype remark = adv::shapes::maxLengthOf(&RockerSet::UpRemark);
    for (RockerSet &r : s.Rockers)
        r = {QString(code, QLatin1Char('W')), QString(code, QLatin1Char('M')),   QString(code, wide),
             QString(remark, wide),           QString(remark, QLatin1Char('W')), QString(remark, QLatin1Char('M'))};
    return s;
}

bool overlap(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0.01 && both.height() > 0.01;
}

bool lineMeets(const QLineF &line, const QRectF &rect)
{
    if (rect.contains(line.p1()) || rect.contains(line.p2()))
        return true;
    const QPolygonF edges(rect);
    for (qsizetype k = 0; k + 1 < edges.size(); ++k) {
        if (line.intersects(QLineF(edges[k], edges[k + 1])) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

// The page holds together: every text fits its box (its width measured in the font it is drawn
// in, and its line's height) and lies on the page; no two texts overlap; a text meets a
// drawing only as a sign on one of its controls; the badges, drawings, banner and rules lie on
// the page and cross no text but their own.
::testing::AssertionResult holdsTogether(const KneeboardLayout &layout)
{
    const QRectF page(QPointF(0, 0), QSizeF(layout.size));
    const auto text = [&](std::size_t i) { return layout.texts[i].text.toStdString(); };
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const card::KneeboardText &t = layout.texts[i];
        const QFontMetricsF metrics(card::kneeboardFont(t));
        if (metrics.horizontalAdvance(t.text) > t.rect.width() + 0.5)
            return ::testing::AssertionFailure() << '"' << text(i) << "\" is wider than its box";
        if (metrics.height() > t.rect.height() + 0.01)
            return ::testing::AssertionFailure() << '"' << text(i) << "\" is taller than its box";
        if (!page.contains(t.rect))
            return ::testing::AssertionFailure() << '"' << text(i) << "\" lies off the page";
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            if (overlap(t.rect, layout.texts[j].rect))
                return ::testing::AssertionFailure() << '"' << text(i) << "\" overlaps \"" << text(j) << '"';
        }
        for (const card::KneeboardDrawing &d : layout.drawings) {
            const bool sign = t.style == KneeboardStyle::Badge && d.to.contains(t.rect);
            if (overlap(t.rect, d.to) && !sign)
                return ::testing::AssertionFailure() << '"' << text(i) << "\" lies on a drawing";
        }
        for (const QLineF &rule : layout.rules) {
            if (lineMeets(rule, t.rect.adjusted(0.5, 0.5, -0.5, -0.5)))
                return ::testing::AssertionFailure() << "a rule crosses \"" << text(i) << '"';
        }
        if (overlap(t.rect, layout.banner) && !layout.banner.contains(t.rect))
            return ::testing::AssertionFailure() << '"' << text(i) << "\" runs into the banner";
    }
    for (const card::KneeboardDrawing &d : layout.drawings) {
        if (!page.contains(d.to))
            return ::testing::AssertionFailure() << "a drawing lies off the page";
        if (!qFuzzyCompare(d.to.width() / d.to.height(), d.from.width() / d.from.height()))
            return ::testing::AssertionFailure() << "a drawing is stretched";
        for (const card::KneeboardDrawing &other : layout.drawings) {
            if (&d != &other && overlap(d.to, other.to))
                return ::testing::AssertionFailure() << "the drawings overlap";
        }
    }
    for (const card::KneeboardEntry &entry : layout.entries) {
        const std::string name = controlInfo(entry.control).key.toString().toStdString();
        if (!page.contains(entry.badge))
            return ::testing::AssertionFailure() << "the badge of " << name << " lies off the page";
        for (std::size_t i = 0; i < layout.texts.size(); ++i) {
            if (i != entry.texts.front() && overlap(entry.badge, layout.texts[i].rect))
                return ::testing::AssertionFailure() << "the badge of " << name << " covers \"" << text(i) << '"';
        }
        for (const card::KneeboardDrawing &d : layout.drawings) {
            if (overlap(entry.badge, d.to))
                return ::testing::AssertionFailure() << "the badge of " << name << " lies on a drawing";
        }
    }
    if (!page.contains(layout.banner))
        return ::testing::AssertionFailure() << "the banner lies off the page";
    for (const QLineF &rule : layout.rules) {
        if (!page.contains(rule.p1()) || !page.contains(rule.p2()))
            return ::testing::AssertionFailure() << "a rule runs off the page";
    }
    return ::testing::AssertionSuccess();
}

bool shortened(const card::KneeboardText &t)
{
    return t.text.endsWith(QChar(0x2026));
}

// Every page of every size lays out whole, with the longest fields the editors take in the
// widest letters, a name longer than any line, and nothing at all.
TEST(KneeboardGeometry, EveryTextFitsItsBoxAndNothingOverlapsOnEveryPageAndSize)
{
    ProgrammingStore longName = fullest(GameType::Type2);
    longName.GameName = QString(255, QLatin1Char('W'));
    const std::vector<std::pair<const char *, ProgrammingStore>> stores{
        {"fullest type 1", fullest(GameType::Type1)},
        {"fullest type 2, a name of 255 letters", longName},
        {"worked example", test::workedExampleStore()},
        {"nothing programmed", ProgrammingStore()},
    };
    for (const auto &[label, store] : stores) {
        for (const QSize size : kSizes) {
            for (const KneeboardPage page : card::kKneeboardPages) {
                SCOPED_TRACE(std::string(label) + ", " + nameOf(page, size));
                const KneeboardLayout layout = card::layoutKneeboard(store, QString(), page, size);
                EXPECT_EQ(layout.size, size);
                EXPECT_TRUE(holdsTogether(layout));
            }
        }
    }
}

// The type is as large as the longest fields allow, so they show whole: no code, remark, value
// or name shortened at any size, only a title longer than its line.
TEST(KneeboardLayout, TheLongestFieldsShowWholeInTheWidestLetters)
{
    for (const GameType type : {GameType::Type1, GameType::Type2}) {
        const ProgrammingStore store = fullest(type);
        for (const QSize size : kSizes) {
            for (const KneeboardPage page : card::kKneeboardPages) {
                SCOPED_TRACE(nameOf(page, size));
                const KneeboardLayout layout = card::layoutKneeboard(store, QString(), page, size);
                for (const card::KneeboardText &t : layout.texts)
                    EXPECT_FALSE(shortened(t)) << t.text.toStdString();
            }
        }
    }
    // A name longer than the line ends in "…"; the page's name beside it stays whole.
    ProgrammingStore longName = fullest(GameType::Type1);
    longName.GameName = QString(255, QLatin1Char('W'));
    const KneeboardLayout layout =
        card::layoutKneeboard(longName, QString(), KneeboardPage::Down, card::kKneeboardSize);
    const auto title = std::find_if(layout.texts.begin(), layout.texts.end(),
                                    [](const card::KneeboardText &t) { return t.style == KneeboardStyle::Title; });
    ASSERT_NE(title, layout.texts.end());
    EXPECT_TRUE(shortened(*title));
    const auto banner = std::find_if(layout.texts.begin(), layout.texts.end(),
                                     [](const card::KneeboardText &t) { return t.style == KneeboardStyle::Banner; });
    ASSERT_NE(banner, layout.texts.end());
    EXPECT_EQ(banner->text, QStringLiteral("Rocker Down"));
}

// Legible on a tablet: the default page sets codes and remarks at 20 pixels or more, and a page
// twice as large sets them larger, not just wider apart.
TEST(KneeboardLayout, TheTypeGrowsWithThePage)
{
    const ProgrammingStore store = fullest(GameType::Type1);
    const auto sizeOf = [&](KneeboardPage page, QSize size, KneeboardStyle style) {
        const KneeboardLayout layout = card::layoutKneeboard(store, QString(), page, size);
        for (const card::KneeboardText &t : layout.texts) {
            if (t.style == style)
                return t.pixelSize;
        }
        return 0;
    };
    for (const auto &[page, style] :
         {std::pair(KneeboardPage::Up, KneeboardStyle::Code), std::pair(KneeboardPage::Up, KneeboardStyle::Remark),
          std::pair(KneeboardPage::Throttle, KneeboardStyle::Value)}) {
        const int normal = sizeOf(page, card::kKneeboardSize, style);
        EXPECT_GE(normal, 20);
        EXPECT_GE(sizeOf(page, card::kLargeKneeboardSize, style), normal * 3 / 2);
    }
}

// A rocker page shows what the file carries for its position: every control once, in its
// device's list; a control the file leaves out faint with its name alone; the short form's one
// code and remark on every page.
TEST(KneeboardLayout, ARockerPageShowsWhatTheFileCarriesForItsPosition)
{
    const auto r = [](const char *up, const char *mid, const char *down, const char *upRemark, const char *midRemark,
                      const char *downRemark) {
        return RockerSet{QString::fromUtf8(up),       QString::fromUtf8(mid),       QString::fromUtf8(down),
                         QString::fromUtf8(upRemark), QString::fromUtf8(midRemark), QString::fromUtf8(downRemark)};
    };
    const std::vector<RockerSet> kinds{
        r("", "", "", "", "", ""),
        r("", "m", "d", "Up", "Mid", "Down"),   // not carried without an Up code
        r("a", "a", "a", "Up", "Mid", "Down"),  // the short form: the Up remark on every page
        r("a", "", "", "Up", "", ""),
        r("a", "b", "c", "Gear", "Flaps", ""),
        r("a", "A", "a", "", "Mid", ""),
    };
    std::vector<ProgrammingStore> stores{test::workedExampleStore()};
    for (std::size_t shift = 0; shift < kinds.size(); ++shift) {
        ProgrammingStore s;
        for (const ControlId control : kControlIds)
            s.rocker(control) = kinds[(indexOf(control) + shift) % kinds.size()];
        stores.push_back(s);
    }
    const std::array<std::pair<KneeboardPage, RockerPosition>, 3> pages{
        {{KneeboardPage::Up, RockerPosition::Up},
         {KneeboardPage::Middle, RockerPosition::Middle},
         {KneeboardPage::Down, RockerPosition::Down}}};
    for (std::size_t k = 0; k < stores.size(); ++k) {
        for (const auto &[page, position] : pages) {
            SCOPED_TRACE("store " + std::to_string(k) + ", " + nameOf(page, card::kKneeboardSize));
            const KneeboardLayout layout = card::layoutKneeboard(stores[k], QString(), page, card::kKneeboardSize);
            std::vector<ControlId> listed;
            for (const card::KneeboardEntry &entry : layout.entries) {
                listed.push_back(entry.control);
                const RockerSet &set = stores[k].rocker(entry.control);
                const bool carried = writtenFormOf(set) != WrittenForm::NotWritten;
                const std::string name = controlInfo(entry.control).key.toString().toStdString();
                EXPECT_EQ(entry.programmed, carried) << name;
                EXPECT_EQ(layout.programmed[indexOf(entry.control)], carried) << name;
                ASSERT_EQ(entry.texts.size(), carried ? 4u : 2u) << name;
                const card::KneeboardText &heading = layout.texts[entry.texts[1]];
                EXPECT_EQ(heading.text, controlInfo(entry.control).rowLabel.toString());
                EXPECT_EQ(heading.faint, !carried) << name;
                EXPECT_EQ(layout.texts[entry.texts[0]].faint, !carried) << name;
                if (!carried)
                    continue;
                EXPECT_EQ(layout.texts[entry.texts[2]].style, KneeboardStyle::Remark);
                EXPECT_EQ(layout.texts[entry.texts[2]].text, carriedRemark(set, position)) << name;
                EXPECT_EQ(layout.texts[entry.texts[3]].style, KneeboardStyle::Code);
                EXPECT_EQ(layout.texts[entry.texts[3]].text, carriedCode(set, position)) << name;
            }
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, std::vector<ControlId>(kControlIds.begin(), kControlIds.end()));
        }
    }
}

// The throttle's page: the game type the file is written for, and the values it carries, each
// by its name in the throttle editor's order, and no other.
TEST(KneeboardLayout, TheThrottlePageShowsTheValuesItsGameTypeCarries)
{
    struct Case {
        GameType type;
        const char *heading;
        QStringList names;
    };
    const std::vector<Case> cases{
        {GameType::Unset, "Game Type 0", {"Game Rate"}},  // written as type 0
        {GameType::Type0, "Game Type 0", {"Game Rate"}},
        {GameType::Type1,
         "Game Type 1",
         {"Game Rate", "No. Throttle Steps", "No. AB Steps", "Increase Throttle", "Decrease Throttle", "AB Entry",
          "AB Exit", "Increase AB", "Decrease AB"}},
        {GameType::Type2,
         "Game Type 2",
         {"Game Rate", "No. Throttle Steps", "No. AB Steps", "Throttle Character Sequence"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        ProgrammingStore s;
        s.GameType = c.type;
        int n = 0;
        for (const auto field : kThrottleFields)
            s.*field = QStringLiteral("v%1").arg(++n);
        const KneeboardLayout layout =
            card::layoutKneeboard(s, QString(), KneeboardPage::Throttle, card::kKneeboardSize);
        QStringList headings;
        QStringList names;
        QStringList values;
        QStringList expectedValues;
        for (const card::KneeboardText &t : layout.texts) {
            if (t.style == KneeboardStyle::Heading)
                headings.append(t.text);
            if (t.style == KneeboardStyle::Label)
                names.append(t.text);
            if (t.style == KneeboardStyle::Value)
                values.append(t.text);
        }
        for (const QString &name : c.names) {
            for (const ThrottleValue &v : kThrottleValues) {
                if (v.name == name)
                    expectedValues.append(s.*v.field);
            }
        }
        EXPECT_EQ(headings, QStringList{QString::fromLatin1(c.heading)});
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(values, expectedValues);
        EXPECT_TRUE(layout.entries.empty());
    }
}

struct Greys {
    int brightest = 0;
    double dark = 0;   // the share of pixels of 0x30 or darker
    double light = 0;  // the share of 0xe0 or lighter
};

Greys greysOf(const QImage &image)
{
    Greys g;
    qint64 dark = 0;
    qint64 light = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            g.brightest = std::max(g.brightest, int(line[x]));
            dark += line[x] <= 0x30;
            light += line[x] >= 0xe0;
        }
    }
    const double pixels = double(image.width()) * image.height();
    g.dark = dark / pixels;
    g.light = light / pixels;
    return g;
}

// At night a page lights nothing up: dim text on black, the drawings dark too, nothing brighter
// than a dim grey. By day it is dark on light, as the card.
TEST(KneeboardPicture, NightPagesAreDimOnBlackAndDayPagesDarkOnLight)
{
    const ProgrammingStore store = fullest(GameType::Type1);
    for (const QSize size : {card::kKneeboardSize, card::kLargeKneeboardSize}) {
        for (const KneeboardPage page : card::kKneeboardPages) {
            SCOPED_TRACE(nameOf(page, size));
            const KneeboardLayout layout = card::layoutKneeboard(store, QString(), page, size);
            const QImage night = card::kneeboardImage(layout, card::KneeboardTheme::Night);
            const QImage day = card::kneeboardImage(layout, card::KneeboardTheme::Day);
            ASSERT_EQ(night.size(), size);
            ASSERT_EQ(day.size(), size);
            ASSERT_EQ(night.format(), QImage::Format_Grayscale8);
            ASSERT_EQ(day.format(), QImage::Format_Grayscale8);
            const Greys n = greysOf(night);
            EXPECT_LE(n.brightest, 0xd0);
            EXPECT_GE(n.dark, 0.75);
            const Greys d = greysOf(day);
            EXPECT_GE(d.light, 0.75);
            EXPECT_EQ(qGray(day.pixel(0, 0)), 0xff);
            // The same page: dark where the day is light, and something drawn on both.
            EXPECT_GT(d.light - (1 - n.dark), 0.5);
            EXPECT_LT(n.dark, 0.999);
        }
    }
}

// The rocker's lever stands in the page's position on the throttle's drawing, lit.
TEST(KneeboardPicture, TheRockersLeverStandsInThePagesPosition)
{
    const card::Drawing &throttle = card::throttleDrawing();
    ASSERT_TRUE(throttle.rocker.has_value());
    for (const KneeboardPage page : {KneeboardPage::Up, KneeboardPage::Middle, KneeboardPage::Down}) {
        SCOPED_TRACE(nameOf(page, card::kKneeboardSize));
        const KneeboardLayout layout = card::layoutKneeboard(ProgrammingStore(), QString(), page, card::kKneeboardSize);
        const auto shown = std::find_if(layout.drawings.begin(), layout.drawings.end(),
                                        [&](const card::KneeboardDrawing &d) { return d.drawing == &throttle; });
        ASSERT_NE(shown, layout.drawings.end());
        const QImage day = card::kneeboardImage(layout, card::KneeboardTheme::Day);
        for (std::size_t i = 0; i < throttle.rocker->size(); ++i) {
            const QPointF at = shown->to.topLeft() + ((*throttle.rocker)[i] - shown->from.topLeft()) *
                                                         (shown->to.width() / shown->from.width());
            const bool lever = i == std::size_t(page);
            EXPECT_EQ(qGray(day.pixel(at.toPoint())) < 0x60, lever) << "position " << i;
        }
    }
}

}  // namespace
}  // namespace padrune
