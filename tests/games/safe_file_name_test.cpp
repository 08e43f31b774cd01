// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "games/safe_file_name.h"

#include "support/qt_printers.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace padrune {
namespace {

// One row of the name table: `label` becomes the test's name, and `extension` defaults to "adv",
// so most rows give only the game name and the expected result. A row passing ".adv" checks that a
// dot already present is not doubled. A row passing an empty QString checks that no extension and
// no dot are added.
struct NameCase {
    const char *label;
    QString gameName;
    QString expected;
    QString extension = QStringLiteral("adv");
    // Prints only the label, so a failing case is reported by its name and not by dumping the
    // QString members.
    friend void PrintTo(const NameCase &c, std::ostream *os) { *os << c.label; }
};

class SafeFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileName, ProposesANameValidOnWindowsAndLinux)
{
    // The whole returned name is compared. For "../../etc/passwd", each slash becomes "_", giving
    // ".._.._etc_passwd", and the leading dots are then dropped, leaving "_.._etc_passwd.adv". For
    // "Aux.game", the reserved stem before the first dot gets the "_" mark, giving
    // "Aux_.game.adv".
    EXPECT_EQ(safeFileName(GetParam().gameName, GetParam().extension), GetParam().expected);
}

// The lambda at the end turns each label into the instance name, so every label must be unique and
// usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileName,
    ::testing::Values(
        NameCase{"plain", QStringLiteral("Falcon"), QStringLiteral("Falcon.adv")},
        NameCase{"extensionWithItsDot", QStringLiteral("Falcon"), QStringLiteral("Falcon.adv"), QStringLiteral(".adv")},
        NameCase{"otherExtension", QStringLiteral("Falcon"), QStringLiteral("Falcon.pdf"), QStringLiteral("pdf")},
        NameCase{"noExtension", QStringLiteral("Falcon"), QStringLiteral("Falcon"), QString()},
        NameCase{"versionDotKept", QStringLiteral("Falcon 4.0"), QStringLiteral("Falcon 4.0.adv")},
        NameCase{"innerBlanksKept", QStringLiteral("Red  Baron"), QStringLiteral("Red  Baron.adv")},
        NameCase{"slash", QStringLiteral("F/A-18 Hornet"), QStringLiteral("F_A-18 Hornet.adv")},
        NameCase{"windowsPath", QStringLiteral("C:\\Games\\IL-2"), QStringLiteral("C__Games_IL-2.adv")},
        NameCase{"everyForbiddenCharacter", QStringLiteral("a<>:\"/\\|?*b"), QStringLiteral("a_________b.adv")},
        NameCase{"quotes", QStringLiteral("Ka-52 \"Alligator\""), QStringLiteral("Ka-52 _Alligator_.adv")},
        NameCase{"parentFolder", QStringLiteral(".."), QStringLiteral("Untitled.adv")},
        NameCase{"currentFolder", QStringLiteral("."), QStringLiteral("Untitled.adv")},
        NameCase{"climbingPath", QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.adv")},
        NameCase{"windowsClimbingPath", QStringLiteral("..\\..\\boot.ini"), QStringLiteral("_.._boot.ini.adv")},
        NameCase{"leadingDotWouldHide", QStringLiteral(".hidden"), QStringLiteral("hidden.adv")},
        NameCase{"trailingDots", QStringLiteral("Game..."), QStringLiteral("Game.adv")},
        NameCase{"trailingDotsAndBlanks", QStringLiteral("Game . . . "), QStringLiteral("Game.adv")},
        NameCase{"blanksAtBothEnds", QStringLiteral("  Game  "), QStringLiteral("Game.adv")},
        NameCase{"noBreakSpaceAtTheEnd", QStringLiteral("Game\u00a0"), QStringLiteral("Game.adv")},
        NameCase{"empty", QString(), QStringLiteral("Untitled.adv")},
        NameCase{"emptyForAnotherExtension", QString(), QStringLiteral("Untitled.pdf"), QStringLiteral("pdf")},
        NameCase{"blanksOnly", QStringLiteral("   "), QStringLiteral("Untitled.adv")},
        NameCase{"dotsAndBlanksOnly", QStringLiteral(" . .. "), QStringLiteral("Untitled.adv")},
        NameCase{"tab", QStringLiteral("Tab\there"), QStringLiteral("Tab_here.adv")},
        NameCase{"lineBreak", QStringLiteral("Line\r\nbreak"), QStringLiteral("Line__break.adv")},
        NameCase{"deleteAndC1", QStringLiteral("a\x7f b\u0085c"), QStringLiteral("a_ b_c.adv")},
        NameCase{"nul", QString::fromUtf16(u"a\0b", 3), QStringLiteral("a_b.adv")},
        NameCase{"loneSurrogate",
                 QString::fromUtf16(u"a\xd800"
                                    u"b",
                                    3),
                 QStringLiteral("a_b.adv")},
        NameCase{"reversedSurrogates", QString::fromUtf16(u"a\xdc00\xd800", 3), QStringLiteral("a__.adv")},
        NameCase{"con", QStringLiteral("CON"), QStringLiteral("CON_.adv")},
        NameCase{"nulInLowerCase", QStringLiteral("nul"), QStringLiteral("nul_.adv")},
        NameCase{"auxWithAnExtension", QStringLiteral("Aux.game"), QStringLiteral("Aux_.game.adv")},
        NameCase{"prnWithBlanksBeforeTheExtension", QStringLiteral("PRN  .x"), QStringLiteral("PRN_  .x.adv")},
        NameCase{"prnWithTrailingBlanks", QStringLiteral("PRN   "), QStringLiteral("PRN_.adv")},
        NameCase{"com1", QStringLiteral("COM1"), QStringLiteral("COM1_.adv")},
        NameCase{"com0", QStringLiteral("com0"), QStringLiteral("com0_.adv")},
        NameCase{"lpt9", QStringLiteral("Lpt9"), QStringLiteral("Lpt9_.adv")},
        NameCase{"comSuperscriptOne", QStringLiteral("COM\u00b9"), QStringLiteral("COM\u00b9_.adv")},
        NameCase{"conin", QStringLiteral("conin$"), QStringLiteral("conin$_.adv")},
        NameCase{"conout", QStringLiteral("CONOUT$"), QStringLiteral("CONOUT$_.adv")},
        NameCase{"com10IsNoDevice", QStringLiteral("COM10"), QStringLiteral("COM10.adv")},
        NameCase{"longerWordIsNoDevice", QStringLiteral("Console Wars"), QStringLiteral("Console Wars.adv")},
        NameCase{"deviceLaterInTheName", QStringLiteral("The CON"), QStringLiteral("The CON.adv")},
        NameCase{"deviceAfterTrimming", QStringLiteral(" ..nul.. "), QStringLiteral("nul_.adv")},
        NameCase{"accentsKept", QStringLiteral("\u00dcber Flieger"), QStringLiteral("\u00dcber Flieger.adv")},
        NameCase{"otherScriptsKept", QStringLiteral("\u822a\u7a7a"), QStringLiteral("\u822a\u7a7a.adv")},
        NameCase{"emojiKept", QStringLiteral("\U0001F6E9 Ace"), QStringLiteral("\U0001F6E9 Ace.adv")}),
    [](const auto &info) { return std::string(info.param.label); });

// Walks the UTF-16 units. A high surrogate followed by a low one is a valid pair and is skipped as
// one step. Any other surrogate unit makes the result true. So "a\xd800b" gives true, one emoji
// gives false, and an empty string gives false.
bool hasLoneSurrogate(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The `i + 1 < s.size()` test keeps a high surrogate in the last unit from reading past
        // the end; such a unit falls through to the lone case.
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (s.at(i).isSurrogate())
            return true;
    }
    return false;
}

// One long-name case: `unit` is one character as the user sees it, possibly several UTF-16 units.
// `expectedUnits` is the length of the cut name without ".adv", counted in UTF-16 units.
struct LongCase {
    const char *label;
    QString unit;  // repeated to a very long name
    qsizetype expectedUnits;
    friend void PrintTo(const LongCase &c, std::ostream *os) { *os << c.label; }
};

class SafeFileNameOfALongName : public ::testing::TestWithParam<LongCase> {};

// Cut to the limits, between two characters as the user sees them: never half of a character
// made of two UTF-16 units, never a letter without the accent that follows it.
TEST_P(SafeFileNameOfALongName, IsCutBetweenCharactersToFitTheLimits)
{
    const LongCase &c = GetParam();
    QString name;
    // Appends whole units until at least 100000 UTF-16 units, far past either limit, so a cut
    // always happens and every possible cut point falls on a unit boundary.
    while (name.size() < 100000)
        name += c.unit;
    const QString safe = safeFileName(name, QStringLiteral("adv"));
    ASSERT_TRUE(safe.endsWith(QLatin1String(".adv")));
    const QString base = safe.chopped(4);
    EXPECT_EQ(base.size() % c.unit.size(), 0) << safe.toStdString();
    // The kept part must be an unchanged prefix, since none of these units is replaced.
    EXPECT_EQ(base, name.left(base.size()));
    // From 115 units and 235 bytes: ASCII and é fit 115 units (230 bytes for é). A three-byte
    // letter fits 235 / 3 = 78. Surrogate pairs and the letter with its accent drop to 114,
    // because 115 is odd.
    EXPECT_EQ(base.size(), c.expectedUnits);
    // Both limits hold together: the unit count and the UTF-8 byte count.
    EXPECT_LE(safe.size(), kMaxSafeNameLength);
    EXPECT_LE(safe.toUtf8().size(), kMaxSafeNameBytes);
    EXPECT_FALSE(hasLoneSurrogate(safe));
}

// 120 units with ".adv" and one kept for the mark of a reserved name leave 115; 240 bytes
// leave 235.
INSTANTIATE_TEST_SUITE_P(Scripts, SafeFileNameOfALongName,
                         ::testing::Values(LongCase{"ascii", QStringLiteral("a"), 115},
                                           LongCase{"twoByteLetters", QStringLiteral("\u00e9"), 115},
                                           LongCase{"threeByteLetters", QStringLiteral("\u822a"), 78},
                                           LongCase{"surrogatePairs", QStringLiteral("\U0001F6E9"), 114},
                                           LongCase{"letterWithCombiningAccent", QStringLiteral("e\u0301"), 114}),
                         [](const auto &info) { return std::string(info.param.label); });

// 114 'a', one blank and 50 'b' make 165 units. Cutting to 115 ends on the blank, which is then
// trimmed, leaving 114 'a'.
TEST(SafeFileNameOfALongName, CutAtABlankLosesTheBlank)
{
    const QString name = QString(114, QLatin1Char('a')) + QStringLiteral(" ") + QString(50, QLatin1Char('b'));
    EXPECT_EQ(safeFileName(name, QStringLiteral("adv")), QString(114, QLatin1Char('a')) + QStringLiteral(".adv"));
    // "CON", 200 blanks and "x" are cut within the blanks. Trimming leaves "CON", which is then
    // marked as a device, so the reserved-name check sees the name after cutting and trimming.
    const QString device = QStringLiteral("CON") + QString(200, QLatin1Char(' ')) + QStringLiteral("x");
    EXPECT_EQ(safeFileName(device, QStringLiteral("adv")), QStringLiteral("CON_.adv"));
}

// Whatever the name, what comes out is one valid file name on both systems.
TEST(SafeFileName, AnyNameGivesOneValidFileName)
{
    // A fixed seed makes every round repeat exactly. The trace names the round, so a failure can
    // be replayed.
    constexpr quint32 kSeed = 24;
    QRandomGenerator random(kSeed);
    // The characters that make trouble, often; any other UTF-16 unit now and then.
    const QString awkward = QStringLiteral("<>:\"/\\|?*. \t\r\n\x7f\u0085\u00a0conCONnulNULcomCOMlptLPT1239$a\u00e9");
    for (int round = 0; round < 2000; ++round) {
        QString name;
        // The length runs from 1 to 299 units, so the input is never empty, and some inputs exceed
        // the cut limits.
        const int length = random.bounded(1, 300);
        // About one unit in four is any 16-bit value, so lone and reversed surrogates, controls
        // and unassigned code points also appear.
        for (int i = 0; i < length; ++i)
            name += random.bounded(4) == 0 ? QChar(char16_t(random.bounded(0x10000)))
                                           : awkward.at(random.bounded(int(awkward.size())));
        const QString safe = safeFileName(name, QStringLiteral("adv"));
        SCOPED_TRACE("seed 24, round " + std::to_string(round));
        ASSERT_TRUE(safe.endsWith(QLatin1String(".adv")));
        const QString base = safe.chopped(4);
        // Even input that is removed entirely must yield a base, such as the "Untitled" seen in
        // the table.
        ASSERT_FALSE(base.isEmpty());
        ASSERT_LE(safe.size(), kMaxSafeNameLength);
        ASSERT_LE(safe.toUtf8().size(), kMaxSafeNameBytes);
        ASSERT_FALSE(hasLoneSurrogate(safe));
        // Neither a leading dot nor a trailing dot may survive in the base.
        ASSERT_FALSE(base.startsWith(QLatin1Char('.')) || base.endsWith(QLatin1Char('.')));
        // Blanks as QChar::isSpace defines them, including the no-break space and tabs, may not
        // stand at either end.
        ASSERT_FALSE(base.front().isSpace() || base.back().isSpace());
        for (const QChar ch : safe) {
            // The whole result is scanned, ".adv" included, for the nine characters the table
            // replaces with "_".
            ASSERT_FALSE(QStringLiteral("<>:\"/\\|?*").contains(ch)) << safe.toStdString();
            ASSERT_FALSE(ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() <= 0x9f));
        }
        // Once safe, it stays as it is.
        ASSERT_EQ(safeFileName(base, QStringLiteral("adv")), safe);
    }
}

}  // namespace
}  // namespace padrune
