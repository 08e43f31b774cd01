// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_reader.h"
#include "format/adv_writer.h"
#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <functional>

namespace padrune::adv {
namespace {

// One table of game lines, run both ways: the writer writes the store as the line Padrune
// writes, and the reader reads the line as it stands in a file (an editor may have stripped
// its trailing blanks) back to what that line carries of the store.
struct GameLineCase {
    // Shown as the case's name, both through PrintTo and through the name generator at the end of
    // the table.
    const char *label;
    // A lambda that does nothing keeps the worked example's own game line, as the type1 case does.
    std::function<void(ProgrammingStore &)> change;  // of the worked example
    // The line has no CR LF; the reader test adds it, and it may lack trailing blanks the writer
    // would write.
    QString inFile;
    // Set only when the writer keeps blanks that the file's line has lost: "Game 0" in the file is
    // written "Game 0 ".
    QString written;  // empty: the same as in the file
    friend void PrintTo(const GameLineCase &c, std::ostream *os) { *os << c.label; }
};

// Both tests build from this, so the writer's input and the reader's expectation always come from
// the same store.
ProgrammingStore storeOf(const GameLineCase &c)
{
    ProgrammingStore s = test::workedExampleStore();
    c.change(s);
    return s;
}

// Sets every field the game line can carry, so that no value of the worked example leaks into the
// case; arguments left out stay empty.
void setThrottle(ProgrammingStore &s, GameType type, const char *rate, const char *steps = "", const char *abSteps = "",
                 QStringList codes = {}, const char *sequence = "")
{
    s.GameType = type;
    s.GameRate = QString::fromLatin1(rate);
    s.ThrottleSteps = QString::fromLatin1(steps);
    s.ABSteps = QString::fromLatin1(abSteps);
    // Pads the codes with empty strings to six: {"a", "", "c"} gives IncThrottle "a", ABEntry "c"
    // and the other four empty.
    codes.resize(6);
    s.IncThrottle = codes[0];
    s.DecThrottle = codes[1];
    s.ABEntry = codes[2];
    s.ABExit = codes[3];
    s.IncAB = codes[4];
    s.DecAB = codes[5];
    s.ThrottleSequence = QString::fromLatin1(sequence);
}

class GameLine : public ::testing::TestWithParam<GameLineCase> {};

TEST_P(GameLine, IsWrittenFromTheExactGameType)
{
    const GameLineCase &c = GetParam();
    // The line at index 6 of the split is the seventh, the game line after the six header lines.
    QString text = formatADV(storeOf(c));
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).at(6), c.written.isEmpty() ? c.inFile : c.written);
}

TEST_P(GameLine, IsReadBackAsTheTypeAndTheValuesItCarries)
{
    const GameLineCase &c = GetParam();
    // Split on LF alone, each line keeps its CR, so joining with LF again restores the CR LF
    // endings of the first six lines.
    QList<QByteArray> lines = test::workedExampleFile().split('\n').mid(0, 6);
    // The file holds the header lines and the case's game line, each ending in CR LF.
    QByteArray file = lines.join('\n') + '\n' + c.inFile.toLatin1() + "\r\n";
    const AdvRead read = readADV(file, QStringLiteral("x.adv"));
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    ProgrammingStore expected = testing::carriedFields(storeOf(c));
    // Only the header and the game line are in this file.
    expected.Rockers = {};
    // The whole store is compared, so any field the reader sets that the line does not carry fails
    // the test.
    EXPECT_EQ(read.store, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, GameLine,
    ::testing::Values(
        GameLineCase{"type1", [](ProgrammingStore &) {}, QStringLiteral("Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d2"), {}},
        GameLineCase{"type2",
                     [](ProgrammingStore &s) {
                         s.GameType = GameType::Type2;
                         // Type 2 carries the sequence where type 1 carries the six codes: "Game 2
                         // 100 THR 8 2 789".
                         s.ThrottleSequence = QStringLiteral("789");
                     },
                     QStringLiteral("Game 2 100 THR 8 2 789"),
                     {}},
        GameLineCase{"type0",
                     [](ProgrammingStore &s) { s.GameType = GameType::Type0; },
                     QStringLiteral("Game 0 100"),
                     {}},
        GameLineCase{"unsetTypeAndEmptyRateIsType0",
                     [](ProgrammingStore &s) {
                         // An unset type is written as type 0, and the empty rate leaves the blank
                         // after the 0.
                         s.GameType = GameType::Unset;
                         s.GameRate.clear();
                     },
                     QStringLiteral("Game 0 "),
                     {}},
        GameLineCase{"type0EmptyRateBlankStripped", [](ProgrammingStore &s) { setThrottle(s, GameType::Type0, ""); },
                     QStringLiteral("Game 0"), QStringLiteral("Game 0 ")},
        GameLineCase{"type0RateIsTheRestOfTheLine",
                     [](ProgrammingStore &s) { setThrottle(s, GameType::Type0, "1 T"); },
                     QStringLiteral("Game 0 1 T"),
                     {}},
        GameLineCase{"type1AfterClearAll",
                     [](ProgrammingStore &s) { s.ClearAll(); },
                     QStringLiteral("Game 1 100 THR        "),
                     {}},
        GameLineCase{"type1AllEmpty",
                     [](ProgrammingStore &s) { setThrottle(s, GameType::Type1, ""); },
                     QStringLiteral("Game 1  THR        "),
                     {}},
        GameLineCase{"type1SomeEmpty",
                     [](ProgrammingStore &s) {
                         // Each field is followed by one blank, so an empty field shows as two
                         // blanks in a row and the three empty codes at the end as three trailing
                         // blanks.
                         setThrottle(s, GameType::Type1, "1", "", "2", {"a", "", "c"});
                     },
                     QStringLiteral("Game 1 1 THR  2 a  c   "),
                     {}},
        GameLineCase{"type1EmptyValuesAtTheEndStripped",
                     [](ProgrammingStore &s) { setThrottle(s, GameType::Type1, "100", "8"); },
                     QStringLiteral("Game 1 100 THR 8"), QStringLiteral("Game 1 100 THR 8       ")},
        GameLineCase{"type1RateOfTheWordTHR", [](ProgrammingStore &s) { setThrottle(s, GameType::Type1, "THR"); },
                     QStringLiteral("Game 1 THR THR"), QStringLiteral("Game 1 THR THR        ")},
        GameLineCase{"type2AllEmpty",
                     [](ProgrammingStore &s) {
                         // A fresh store, so only the name and the type differ from an empty one.
                         s = ProgrammingStore{};
                         s.GameName = QStringLiteral("Demo");
                         s.GameType = GameType::Type2;
                     },
                     QStringLiteral("Game 2  THR   "),
                     {}},
        GameLineCase{"type2SequenceIsTheRestOfTheLine",
                     [](ProgrammingStore &s) { setThrottle(s, GameType::Type2, "1", "2", "3", {}, " a b "); },
                     QStringLiteral("Game 2 1 THR 2 3  a b "),
                     {}},
        GameLineCase{"type2EmptyValuesAtTheEndStripped",
                     [](ProgrammingStore &s) { setThrottle(s, GameType::Type2, "100"); },
                     QStringLiteral("Game 2 100 THR"), QStringLiteral("Game 2 100 THR   ")}),
    [](const auto &info) { return std::string(info.param.label); });

}  // namespace
}  // namespace padrune::adv
