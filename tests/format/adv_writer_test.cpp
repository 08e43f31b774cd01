// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_writer.h"

#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <QFile>

#include <gtest/gtest.h>

namespace padrune::adv {
namespace {

using testing::encode;

// The writer's text must end in CR LF; the last one is cut off before splitting, so the list holds
// only the lines and no empty last entry.
QStringList linesOf(const ProgrammingStore &s)
{
    QString text = formatADV(s);
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

TEST(AdvFormat, WorkedExampleMatchesTheFixtureByteForByte)
{
    const QByteArray expected = test::workedExampleFile();
    // 310 bytes over 15 lines: six header lines, the game line, two for the short HatUp block and
    // six for the long WCS1 block.
    ASSERT_EQ(expected.size(), 310);

    const QByteArray written = encode(formatADV(test::workedExampleStore()));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.count("\r\n"), 15);
}

TEST(AdvFormat, NothingProgrammedGivesHeaderAndGameLineOnly)
{
    ProgrammingStore s;
    s.GameType = GameType::Type1;
    const QStringList lines = linesOf(s);
    // Six header lines and the game line; a control whose Up code is empty writes no block.
    ASSERT_EQ(lines.size(), 7);
    // An empty name leaves the bare header text, ending in its blank.
    EXPECT_EQ(lines[0], QStringLiteral("Rem This ADV file was created for the program: "));
    EXPECT_EQ(lines[0].size(), 47);
    EXPECT_EQ(lines[2].size(), 71);
    // The empty rate leaves two blanks before THR, and each empty value after it still keeps its
    // separating blank, 19 characters in all.
    EXPECT_EQ(lines[6], QStringLiteral("Game 1  THR        "));
    EXPECT_EQ(lines[6].size(), 19);
}

struct BlockCase {
    const char *label;
    ControlId control;
    RockerSet rocker;
    QStringList expected;
    friend void PrintTo(const BlockCase &c, std::ostream *os) { *os << c.label; }
};

class Block : public ::testing::TestWithParam<BlockCase> {};

// mid(7) skips the header and the game line, leaving only the one control's block.
TEST_P(Block, IsWrittenInTheFormItsCodesCallFor)
{
    ProgrammingStore s;
    s.rocker(GetParam().control) = GetParam().rocker;
    EXPECT_EQ(linesOf(s).mid(7), GetParam().expected);
}

// Builds a RockerSet from Latin-1 text, with remarks empty unless given.
RockerSet rocker(const char *up, const char *mid, const char *down, const char *upRemark = "",
                 const char *midRemark = "", const char *downRemark = "")
{
    return {QString::fromLatin1(up),       QString::fromLatin1(mid),       QString::fromLatin1(down),
            QString::fromLatin1(upRemark), QString::fromLatin1(midRemark), QString::fromLatin1(downRemark)};
}

// The short form is used only when Up, Middle and Down are equal, compared case by case; labels
// are padded so that each code starts in column 12.
INSTANTIATE_TEST_SUITE_P(
    Forms, Block,
    ::testing::Values(
        // Remarks take no part in the choice: the short form writes the Up remark alone.
        BlockCase{"shortFormIgnoresOtherRemarks",
                  ControlId::FCSTop,
                  rocker("k", "k", "k", "up", "mid", "down"),
                  {"BTN UB     k", "Rem        up"}},
        BlockCase{"hatLeftShortLabelTrailingBlank",
                  ControlId::HatLeft,
                  rocker("x", "x", "x"),
                  {"BTN HL     x", "Rem        "}},
        BlockCase{"wcsShortLabel", ControlId::WCS6, rocker("F1", "F1", "F1", "r"), {"BTN 6      F1", "Rem        r"}},
        BlockCase{"downDiffers",
                  ControlId::HatRight,
                  rocker("a", "a", "b"),
                  {"BTN HR /U  a", "Rem        ", "       /M  a", "Rem        ", "       /D  b", "Rem        "}},
        BlockCase{"caseDiffers",
                  ControlId::WCS2,
                  rocker("a", "A", "a", "1", "2", "3"),
                  {"BTN 2  /U  a", "Rem        1", "       /M  A", "Rem        2", "       /D  a", "Rem        3"}},
        BlockCase{"emptyMidAndDown",
                  ControlId::FCSBottom,
                  rocker("a", "", ""),
                  {"BTN LB /U  a", "Rem        ", "       /M  ", "Rem        ", "       /D  ", "Rem        "}},
        BlockCase{"blankUpIsProgrammed", ControlId::HatDown, rocker(" ", " ", " "), {"BTN HD      ", "Rem        "}},
        BlockCase{"emptyUpIsLeftOut", ControlId::WCS3, rocker("", "m", "d", "r", "r", "r"), {}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(AdvFormat, BlocksFollowTheFixedOrderWhateverTheStoreOrder)
{
    ProgrammingStore s;
    // Every control is given the same short-form codes, so from index 7 the lines go label,
    // remark, label, remark.
    for (RockerSet &r : s.Rockers)
        r = {QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("c"), {}, {}, {}};
    QStringList labels;
    const QStringList lines = linesOf(s);
    for (qsizetype i = 7; i < lines.size(); i += 2)
        labels.append(lines[i].left(6));
    EXPECT_EQ(labels, (QStringList{"BTN HU", "BTN HD", "BTN HL", "BTN HR", "BTN UB", "BTN MB", "BTN LB", "BTN 1 ",
                                   "BTN 2 ", "BTN 3 ", "BTN 4 ", "BTN 5 ", "BTN 6 "}));
    // On label lines the code 'c' stands at index 11, column 12; remark lines are empty after
    // "Rem", so no 'c' is found there.
    for (qsizetype i = 7; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].indexOf(QLatin1Char('c'), 3), lines[i].startsWith(QLatin1String("Rem")) ? -1 : 11);
}

TEST(AdvFormat, LongValuesOnlyLengthenTheirOwnLine)
{
    ProgrammingStore s;
    s.GameName = QString(1 << 20, QLatin1Char('N'));
    // The Middle code differs from Up, so WCS1 takes the long form: 7 + 6 = 13 lines.
    s.rocker(ControlId::WCS1) = rocker("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "b", "b", "rrrrrrrrrrrrrrrrrrrr");
    const QStringList lines = linesOf(s);
    ASSERT_EQ(lines.size(), 13);
    // A name of a million characters lengthens only the header line, and the longest code and
    // remark only their own lines.
    EXPECT_EQ(lines[0].size(), 47 + (1 << 20));
    EXPECT_EQ(lines[7].size(), 11 + 30);
    EXPECT_EQ(lines[8].size(), 11 + 20);
}

// The boxes refuse control characters, but the store can be filled by other paths; a line
// break inside a value would break the file's one-value-per-line shape.
TEST(AdvFormat, ControlCharactersInTheStoreAreWrittenAsQuestionMarks)
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Red\r\nBaron\n");
    s.GameType = GameType::Type0;
    s.GameRate = QString(QChar(0x1A)) + QStringLiteral("9\t");
    s.rocker(ControlId::WCS1) = {QStringLiteral("a\nb"),
                                 QStringLiteral("a\nb"),
                                 QStringLiteral("a\nb"),
                                 QString(QChar(0x7F)) + QChar(0x81) + QChar(0x0) + QChar(0x9D),
                                 {},
                                 {}};

    // Each control character becomes one '?', and so do 0x81 and 0x9D, which the code page leaves
    // without a character.
    EXPECT_EQ(linesOf(s), (QStringList{"Rem This ADV file was created for the program: Red??Baron?", "Rem ",
                                       "Rem This program was created with the help of Padrune For Windows 95!  ",
                                       "Rem ", "Rem", "Rem", "Game 0 ?9?", "BTN 1      a?b", "Rem        ????"}));
    const QByteArray bytes = encode(formatADV(s));
    // Nine line ends and no stray CR or LF: no line break inside a value reaches the file.
    EXPECT_EQ(bytes.count('\n'), 9);
    EXPECT_EQ(bytes.count('\r'), 9);
    EXPECT_EQ(bytes.count("\r\n"), 9);
}

}  // namespace
}  // namespace padrune::adv
