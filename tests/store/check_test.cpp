// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/check.h"

#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace padrune {
namespace {

// Stands in for the code page: Latin-1 without its control characters.
bool latin1(QChar ch)
{
    // Accepts U+0020 to U+00FF except U+007F to U+009F, the DEL and C1 controls: a tab (U+0009)
    // fails by being below 0x20, "ż" (U+017C) fails by being above 0xFF, "ó" (U+00F3) passes. A
    // character outside the BMP is two surrogate QChars, and both fail.
    return ch.unicode() >= 0x20 && ch.unicode() < 0x100 && !(ch.unicode() >= 0x7F && ch.unicode() <= 0x9F);
}

// Everything programmed, and nothing to find: distinct codes, a remark on every control, a type
// 1 throttle with numbers.
ProgrammingStore clean()
{
    // The worked example's throttle, every control programmed anew.
    ProgrammingStore s = test::workedExampleStore();
    // Each control's key prefixes its codes, so no two controls share a code, e.g. WCS1 sends
    // "WCS1u" and HatUp sends "HatUpu".
    for (const ControlId c : kControlIds) {
        const QString k = controlInfo(c).key.toString();
        RockerSet &r = s.rocker(c);
        // Even-indexed controls get the short form, with one code in all three positions and the
        // same remark. Odd-indexed ones get three distinct codes, the long form. The cases below
        // rely on which control has which form.
        if (indexOf(c) % 2 == 0) {
            r = {k + QStringLiteral("u"), k + QStringLiteral("u"), k + QStringLiteral("u"),
                 QStringLiteral("Fire"),  QStringLiteral("Fire"),  QStringLiteral("Fire")};
        } else {
            // An empty Down remark is no finding: the other positions have words.
            r = {k + QStringLiteral("u"), k + QStringLiteral("m"), k + QStringLiteral("d"),
                 QStringLiteral("Gear"),  QStringLiteral("Flaps"), QString()};
        }
    }
    // Returned by value, so each case starts from its own copy.
    return s;
}

// A finding as the cases name it: its id, the control ("" for none) and the position.
struct Expected {
    // Compared through findingIdName, so a mismatch prints names, not numbers.
    FindingId id;
    const char *control;  // a key, "Throttle", or ""
    // Left empty when the finding concerns the whole control or no control at all.
    std::optional<RockerPosition> position = {};
    // The default lets most cases spell only the id and the control.
    FindingKind kind = FindingKind::Warning;
    // Matched with QString::contains, so leaving it at "" checks nothing about the sentence.
    const char *inSentence = "";  // words the sentence holds
};

// Turns the finding's target into the name the cases use: the control's key, "Throttle", or ""
// when the target holds neither.
std::string controlName(const KeyTarget &target)
{
    if (const ControlId *c = std::get_if<ControlId>(&target))
        return controlInfo(*c).key.toString().toStdString();
    if (std::holds_alternative<ThrottleControl>(target))
        return "Throttle";
    return "";
}

// Renders one finding per indented line, with "-" for no position, to be printed after any failed
// expectation. No findings give "", which the clean-store test compares against.
std::string describe(const std::vector<Finding> &findings)
{
    std::ostringstream out;
    for (const Finding &f : findings)
        out << "\n  " << findingIdName(f.id).toString().toStdString() << " " << controlName(f.control) << " "
            << (f.position ? positionName(*f.position).toString().toStdString() : "-") << ": "
            << f.sentence.toStdString();
    return out.str();
}

using P = RockerPosition;
using K = FindingKind;
using Id = FindingId;

// One scenario: a change applied to a fresh clean store and the findings it must produce, in
// order.
struct Case {
    const char *label;
    std::function<void(ProgrammingStore &)> change;
    std::vector<Expected> expected;
};

// Comparing the description with "" rather than testing for emptiness makes a failure print every
// unexpected finding.
TEST(Check, ACleanStoreHasNoFindings)
{
    EXPECT_EQ(describe(checkProgramming(clean(), latin1)), "");
}

// Each case changes the clean store and expects exactly these findings, in this order.
TEST(Check, FindsEachMistakeOnItsControlAndPosition)
{
    // Returns a reference, so the cases can assign through it into the store.
    const auto rocker = [](ProgrammingStore &s, ControlId c) -> RockerSet & { return s.rocker(c); };
    const std::vector<Case> cases{
        {"sameCodeShortForms",
         [&](ProgrammingStore &s) {
             // HatUp becomes a copy of WCS1's short form and now also sends "WCS1u" everywhere.
             // The finding lands on WCS1, the earlier control, and names HatUp in its sentence.
             rocker(s, ControlId::HatUp) = rocker(s, ControlId::WCS1);
             // Only remarks change, so the two controls still clash on codes alone.
             rocker(s, ControlId::HatUp).UpRemark = QStringLiteral("Look");
             rocker(s, ControlId::HatUp).MidRemark = rocker(s, ControlId::HatUp).DownRemark = QStringLiteral("Look");
         },
         // One finding, naming both, once.
         {{Id::SameCode, "WCS1", P::Up, K::Warning,
           "WCS Button 1 and FCS Hat Up send \"WCS1u\" in every rocker position"}}},
        {"sameCodeOnePositionOfThree",
         [&](ProgrammingStore &s) {
             // WCS2 already sends "WCS2d" Down; WCS4 and FCSMid join it, and all three are
             // reported in a single finding on WCS2.
             rocker(s, ControlId::WCS4).Down = QStringLiteral("WCS2d");
             rocker(s, ControlId::FCSMid).Down = QStringLiteral("WCS2d");
         },
         {{Id::SameCode, "WCS2", P::Down, K::Warning,
           "WCS Button 2, WCS Button 4 and FCS Middle send \"WCS2d\" with the rocker Down"}}},
        {"oneCodeOnEveryControlIsOneFinding",
         [&](ProgrammingStore &s) {
             // Every control sends "x" in every position; the clash is still reported once, on the
             // first control, and the sentence runs on to the last one.
             for (const ControlId control : kControlIds)
                 rocker(s, control) = {"x", "x", "x", "Same", "Same", "Same"};
         },
         {{Id::SameCode, "WCS1", P::Up, K::Warning, "and FCS Hat Right send \"x\" in every rocker position"}}},
        {"sameCodeInAnotherPositionIsNone",
         [&](ProgrammingStore &s) { rocker(s, ControlId::WCS2).Mid = QStringLiteral("WCS4u"); },
         {}},
        {"middleAsUpDownNot",
         [&](ProgrammingStore &s) { rocker(s, ControlId::WCS2).Mid = QStringLiteral("WCS2u"); },
         // The most common two-layer programming looks just so: a hint, not a warning.
         {{Id::LowerSameAsUp, "WCS2", P::Middle, K::Information, "Middle sends the same code as Up, \"WCS2u\""}}},
        {"downAsUpMiddleNot",
         [&](ProgrammingStore &s) { rocker(s, ControlId::HatLeft).Down = QStringLiteral("HatLeftu"); },
         {{Id::LowerSameAsUp, "HatLeft", P::Down, K::Information}}},
        {"lowerPositionsDifferingOnlyInCase",
         [&](ProgrammingStore &s) {
             // These differ from Up's "WCS2u" only in letter case, and no LowerSameAsUp finding
             // follows, so that comparison keeps case.
             rocker(s, ControlId::WCS2).Mid = QStringLiteral("wcs2u");
             rocker(s, ControlId::WCS2).Down = QStringLiteral("WCS2U");
         },
         {}},
        {"codesWithoutRemark",
         [&](ProgrammingStore &s) {
             // WCS3 loses all three remarks.
             rocker(s, ControlId::WCS3).UpRemark.clear();
             rocker(s, ControlId::WCS3).MidRemark.clear();
             rocker(s, ControlId::WCS3).DownRemark.clear();
             // WCS4 keeps its Down remark, which is already empty in the clean store (Gear, Flaps,
             // none), so it ends with no word at all, like WCS3.
             rocker(s, ControlId::WCS4).UpRemark.clear();
             rocker(s, ControlId::WCS4).MidRemark.clear();
         },
         {{Id::CodesWithoutRemark, "WCS3", {}, K::Warning, "the card shows it without a word"},
          {Id::CodesWithoutRemark, "WCS4"}}},
        {"remarkWithoutCode",
         [&](ProgrammingStore &s) { rocker(s, ControlId::FCSMid).Mid.clear(); },
         {{Id::RemarkWithoutCode, "FCSMid", P::Middle, K::Warning, "the Middle remark \"Flaps\" has no code"}}},
        {"emptyLowerCodeWithoutRemarkIsNone",
         [&](ProgrammingStore &s) {
             // Clearing both the code and the remark of a lower position leaves nothing to report.
             rocker(s, ControlId::FCSMid).Down.clear();
             rocker(s, ControlId::FCSMid).DownRemark.clear();
         },
         {}},
        {"noUpCode",
         [&](ProgrammingStore &s) {
             // A Middle code without an Up code is reported once as NoUpCode, not as a clash or a
             // missing remark.
             rocker(s, ControlId::HatLeft) = {QString(), QStringLiteral("m"), QString(),
                                              QString(), QString(),           QString()};
         },
         {{Id::NoUpCode, "HatLeft", {}, K::Warning, "the file leaves the whole control out"}}},
        {"shortFormLosesLowerRemarks",
         [&](ProgrammingStore &s) {
             // HatRight is short form, whose file line keeps only the Up remark, so these two
             // remarks would be dropped on writing.
             rocker(s, ControlId::HatRight).MidRemark = QStringLiteral("Zoom");
             rocker(s, ControlId::HatRight).DownRemark = QStringLiteral("Pan");
         },
         {{Id::RemarkNotWritten, "HatRight", P::Middle, K::Warning,
           "keeps its Up remark \"Fire\" alone: the Middle remark \"Zoom\" and the Down remark \"Pan\" are lost"}}},
        {"edgeBlanks",
         [&](ProgrammingStore &s) {
             // The expected findings come ordered by control, then remark before code for the same
             // position (Up remark, then Middle code); the short form " a " is reported once, at
             // Up.
             rocker(s, ControlId::WCS2).Mid = QStringLiteral(" WCS2m");
             rocker(s, ControlId::WCS2).UpRemark = QStringLiteral("Gear ");
             rocker(s, ControlId::WCS1).Up = rocker(s, ControlId::WCS1).Mid = rocker(s, ControlId::WCS1).Down =
                 QStringLiteral(" a ");
         },
         {{Id::EdgeBlanks, "WCS1", P::Up, K::Warning, "WCS Button 1: the code \" a \" begins and ends with a blank"},
          {Id::EdgeBlanks, "WCS2", P::Up, K::Warning, "the Up remark \"Gear \" ends with a blank"},
          {Id::EdgeBlanks, "WCS2", P::Middle, K::Warning, "the Middle code \" WCS2m\" begins with a blank"}}},
        // A code of blanks alone is a real code (the blank key), a remark of blanks says nothing.
        {"blanksAloneAreMeant",
         [&](ProgrammingStore &s) {
             rocker(s, ControlId::WCS1).Up = rocker(s, ControlId::WCS1).Mid = rocker(s, ControlId::WCS1).Down =
                 QStringLiteral(" ");
             rocker(s, ControlId::WCS2).DownRemark = QStringLiteral("  ");
             s.ThrottleSequence = QStringLiteral("   ");
         },
         {}},
        {"charactersTheCodePageLacks",
         [&](ProgrammingStore &s) {
             // A game-wide value belongs to no control, so its finding has an empty control; the
             // sentence quotes the first character that fails, "ż".
             s.GameName = QStringLiteral("Za\u017C\u00F3\u0142\u0107");
             // The emoji is two QChars, yet the sentence quotes the whole character.
             rocker(s, ControlId::WCS2).MidRemark = QStringLiteral("Flaps \U0001F6EB");
             // A tab is named by its code point rather than quoted. Game-name findings come before
             // throttle ones, and throttle ones before control ones.
             s.ABExit = QStringLiteral("x\t");
         },
         {{Id::NotInCodePage, "", {}, K::Error, "The game name \"Za\u017C\u00F3\u0142\u0107\" holds \"\u017C\""},
          {Id::NotInCodePage, "Throttle", {}, K::Error, "AB Exit \"x\t\" holds the control character U+0009"},
          {Id::NotInCodePage, "WCS2", P::Middle, K::Error, "holds \"\U0001F6EB\", which the file's code page lacks"}}},
        {"type1ValuesMissing",
         [&](ProgrammingStore &s) {
             // The clean store is type 1; missing values are grouped into one finding for the
             // numbers and one for the codes, as expected below.
             s.ABSteps.clear();
             s.IncAB.clear();
             s.ABExit.clear();
         },
         {{Id::ThrottleValueMissing,
           "Throttle",
           {},
           K::Error,
           "Game type 1 needs the game rate and both step counts; No. AB Steps is empty"},
          {Id::ThrottleValueMissing,
           "Throttle",
           {},
           K::Error,
           "Game type 1 needs all six throttle codes; AB Exit and Increase AB are empty"}}},
        {"type2SequenceMissing",
         [&](ProgrammingStore &s) { s.GameType = GameType::Type2; },
         {{Id::ThrottleValueMissing, "Throttle", {}, K::Error, "Game type 2 needs a throttle character sequence"}}},
        {"type0RateMissing",
         [&](ProgrammingStore &s) {
             // Type 0 needs only the rate, so clearing it alone gives one error.
             s.GameType = GameType::Type0;
             s.GameRate.clear();
         },
         {{Id::ThrottleValueMissing, "Throttle", {}, K::Error, "Game type 0 needs a game rate; Game Rate is empty"}}},
        // A type never chosen is written as type 0; the values of other types are not written.
        {"unsetTypeIsType0",
         [&](ProgrammingStore &s) {
             // ThrottleSteps and IncAB are not written for an unset type, so neither "many" nor
             // the empty code is reported.
             s.GameType = GameType::Unset;
             s.ThrottleSteps = QStringLiteral("many");
             s.IncAB.clear();
         },
         {}},
        {"notNumbersAreHints",
         [&](ProgrammingStore &s) {
             // "1O0" holds a letter O and "-1" lies below 0; both are hints, not errors.
             s.GameRate = QStringLiteral("1O0");
             s.ThrottleSteps = QStringLiteral("-1");
         },
         {{Id::NotANumber, "Throttle", {}, K::Information, "Game Rate \"1O0\" is no number from 0 to 999"},
          {Id::NotANumber, "Throttle", {}, K::Information, "No. Throttle Steps \"-1\""}}},
        {"blanksInTheType1GameLine",
         [&](ProgrammingStore &s) {
             // Type 1 values are parted by blanks on the game line, so a blank in any value is an
             // error, and no NotANumber is added for " ".
             s.GameRate = QStringLiteral(" ");
             s.DecThrottle = QStringLiteral("a b");
         },
         {{Id::BlankInGameLine, "Throttle", {}, K::Error, "Game Rate \" \" holds a blank"},
          {Id::BlankInGameLine, "Throttle", {}, K::Error, "Decrease Throttle \"a b\" holds a blank"}}},
        // The last value of types 0 and 2 takes the rest of the line, blanks and all.
        {"blanksInTheLastValueOfType2",
         [&](ProgrammingStore &s) {
             // In type 2 a blank inside AB Steps is an error, while the sequence may hold blanks
             // and only its trailing blank is warned of.
             s.GameType = GameType::Type2;
             s.ABSteps = QStringLiteral("2 ");
             s.ThrottleSequence = QStringLiteral("1 2 3 ");
         },
         {{Id::BlankInGameLine, "Throttle", {}, K::Error, "No. AB Steps \"2 \" holds a blank"},
          {Id::EdgeBlanks, "Throttle", {}, K::Warning, "Throttle Character Sequence \"1 2 3 \" ends with a blank"}}},
        {"type0RateWithBlanks",
         [&](ProgrammingStore &s) {
             // The type 0 rate is the line's last value, so "1 0" is no blank error, only not a
             // number.
             s.GameType = GameType::Type0;
             s.GameRate = QStringLiteral("1 0");
         },
         {{Id::NotANumber, "Throttle", {}, K::Information}}},
        {"neverProgrammedIsOneLineLast",
         [&](ProgrammingStore &s) {
             // Never-programmed controls are gathered into one finding on the first of them
             // (WCS6), placed after every other finding.
             s.rocker(ControlId::WCS6) = {};
             s.rocker(ControlId::HatLeft) = {};
             s.rocker(ControlId::WCS2).Mid = QStringLiteral("WCS2u");
         },
         {{Id::LowerSameAsUp, "WCS2", P::Middle, K::Information},
          {Id::NeverProgrammed, "WCS6", {}, K::Information, "Never programmed: WCS Button 6 and FCS Hat Left."}}},
    };
    // Every case is checked in turn; SCOPED_TRACE adds its label to each failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh clean store per case keeps one case's change out of the next.
        ProgrammingStore s = clean();
        c.change(s);
        const std::vector<Finding> found = checkProgramming(s, latin1);
        // ASSERT returns from the whole test on a count mismatch, which keeps the loop below from
        // indexing past the shorter vector.
        ASSERT_EQ(found.size(), c.expected.size()) << describe(found);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Expected &e = c.expected[i];
            const Finding &f = found[i];
            EXPECT_EQ(findingIdName(f.id), findingIdName(e.id)) << describe(found);
            EXPECT_EQ(controlName(f.control), e.control) << describe(found);
            EXPECT_EQ(f.position, e.position) << describe(found);
            EXPECT_EQ(f.kind, e.kind) << describe(found);
            // Only a part of the sentence is required, so wording around it may change.
            EXPECT_TRUE(f.sentence.contains(QString::fromUtf8(e.inSentence))) << describe(found);
        }
    }
}

TEST(Check, AnEmptyStoreSaysSoOnce)
{
    // ClearAll on a type 1 store; the programming_store tests show it sets Game Rate to "100" and
    // empties the rest.
    ProgrammingStore s;
    s.GameType = GameType::Type1;
    s.ClearAll();
    // The rate New proposes alone is no throttle left half done.
    std::vector<Finding> found = checkProgramming(s, latin1);
    // A store with no control programmed gives a single finding, not one per missing throttle
    // value.
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].id, FindingId::NeverProgrammed);
    EXPECT_EQ(found[0].sentence, QStringLiteral("No control is programmed yet."));
    // Anchored on WCS1 with every other control in others.
    EXPECT_EQ(found[0].control, KeyTarget(ControlId::WCS1));
    EXPECT_EQ(found[0].others.size(), kControlCount - 1);
    // Once anything is programmed, the throttle's missing values are errors again.
    s.rocker(ControlId::WCS2) = {"j", "j", "j", "Drop", "Drop", "Drop"};
    found = checkProgramming(s, latin1);
    ASSERT_GE(found.size(), 2u) << describe(found);
    EXPECT_EQ(found[0].id, FindingId::ThrottleValueMissing);
    EXPECT_EQ(found[1].id, FindingId::ThrottleValueMissing);
}

TEST(Check, EveryIdHasItsOwnName)
{
    std::vector<QString> names;
    // Walks every id from 0 up to NeverProgrammed, the last value the loop reaches.
    for (int i = 0; i <= int(FindingId::NeverProgrammed); ++i) {
        const QString name = findingIdName(FindingId(i)).toString();
        EXPECT_FALSE(name.isEmpty()) << i;
        // Counting among the names seen so far catches any name given to two ids.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name.toStdString();
        names.push_back(name);
    }
    EXPECT_EQ(findingKindName(FindingKind::Error), u"error");
    EXPECT_EQ(findingKindName(FindingKind::Warning), u"warning");
    // Information is shown to the user as "note", not "information".
    EXPECT_EQ(findingKindName(FindingKind::Information), u"note");
}

}  // namespace
}  // namespace padrune
