// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/programming_store.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <set>

namespace padrune {
namespace {

// Every value non-empty, so that ClearAll's effect on each is visible. The game name has edge
// blanks, to show that it is kept exactly.
ProgrammingStore fullyProgrammed()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral(" Demo ");
    s.GameType = GameType::Type2;
    s.CurrentControl = QStringLiteral("HatLeft");
    // Each throttle value gets "v".
    for (QString *value : {&s.GameRate, &s.ThrottleSteps, &s.ABSteps, &s.IncThrottle, &s.DecThrottle, &s.ABEntry,
                           &s.ABExit, &s.IncAB, &s.DecAB, &s.ThrottleSequence})
        *value = QStringLiteral("v");
    // Three distinct codes per rocker, each with its own remark.
    for (RockerSet &r : s.Rockers)
        r = {QStringLiteral("u"),  QStringLiteral("m"),  QStringLiteral("d"),
             QStringLiteral("ur"), QStringLiteral("mr"), QStringLiteral("dr")};
    return s;
}

TEST(ProgrammingStore, StartsWithEveryFieldEmpty)
{
    const ProgrammingStore s;
    EXPECT_TRUE(s.GameRate.isEmpty());
    EXPECT_TRUE(s.CurrentControl.isEmpty());
    // Unset, not Type0, is the starting type.
    EXPECT_EQ(s.GameType, GameType::Unset);
    for (const RockerSet &r : s.Rockers)
        EXPECT_EQ(r, RockerSet{});
    // An empty current control selects nothing.
    EXPECT_EQ(controlOfKey(s.CurrentControl), KeyTarget());
}

TEST(ProgrammingStore, ClearAllResetsValuesButKeepsNameTypeAndCurrentControl)
{
    ProgrammingStore s = fullyProgrammed();
    s.ClearAll();

    // ClearAll puts "100" into Game Rate instead of emptying it; all other throttle values become
    // empty.
    EXPECT_EQ(s.GameRate, QStringLiteral("100"));
    for (const QString *value : {&s.ThrottleSteps, &s.ABSteps, &s.IncThrottle, &s.DecThrottle, &s.ABEntry, &s.ABExit,
                                 &s.IncAB, &s.DecAB, &s.ThrottleSequence})
        EXPECT_TRUE(value->isEmpty());
    for (const RockerSet &r : s.Rockers)
        EXPECT_EQ(r, RockerSet{});
    EXPECT_EQ(s.GameName, QStringLiteral(" Demo "));
    EXPECT_EQ(s.GameType, GameType::Type2);
    EXPECT_EQ(s.CurrentControl, QStringLiteral("HatLeft"));

    // Twice is the same as once.
    ProgrammingStore again = s;
    again.ClearAll();
    EXPECT_EQ(again, s);
}

TEST(ProgrammingStore, EachButtonKeyOwnsItsOwnRockerSetInTableOrder)
{
    ProgrammingStore s;
    for (std::size_t i = 0; i < kControlKeys.size(); ++i) {
        // The i-th table key maps to the ControlId with index i, and the store's rocker for it is
        // Rockers[i].
        const KeyTarget target = controlOfKey(kControlKeys[i].key);
        ASSERT_TRUE(std::holds_alternative<ControlId>(target)) << kControlKeys[i].key.toString().toStdString();
        EXPECT_EQ(indexOf(std::get<ControlId>(target)), i);
        EXPECT_EQ(&s.rocker(std::get<ControlId>(target)), &s.Rockers[i]);
    }
}

TEST(ProgrammingStore, KeysCompareExactly)
{
    // Lookup is exact: a different case, a blank at either end, a key of the throttle in other
    // case, or a number beyond the table all give the empty target.
    for (const char16_t *key :
         {u"wcs1", u"WCS1 ", u" WCS1", u"hatup", u"FCSTOP", u"throttle", u"Throttle ", u"", u"WCS7", u"WCS"})
        EXPECT_EQ(controlOfKey(key), KeyTarget()) << QString::fromUtf16(key).toStdString();
    EXPECT_EQ(controlOfKey(u"Throttle"), KeyTarget(ThrottleControl()));
    EXPECT_EQ(controlOfKey(u"HatRight"), KeyTarget(ControlId::HatRight));
    EXPECT_EQ(controlOfKey(u"WCS1"), KeyTarget(ControlId::WCS1));
}

// Which controls the file carries and in which form, the rule the writer, the reader's check
// and the card share.
TEST(ProgrammingStore, WrittenFormFollowsTheCodesAlone)
{
    struct Case {
        RockerSet set;
        WrittenForm form;
    };
    // The Up and Middle remarks get the given text and Down always gets "other", so the remarks
    // never all agree; the expected forms show that they do not decide the form.
    const auto r = [](const char *up, const char *mid, const char *down, const char *remark = "") {
        return RockerSet{QString::fromUtf8(up),     QString::fromUtf8(mid),    QString::fromUtf8(down),
                         QString::fromUtf8(remark), QString::fromUtf8(remark), QString::fromUtf8("other")};
    };
    for (const Case &c : {
             // No Up code means NotWritten even when other codes exist. Three identical codes,
             // blanks included, give Short. Any difference, even case ("A") or a trailing blank,
             // gives Long.
             Case{r("", "", ""), WrittenForm::NotWritten},
             Case{r("", "m", "d", "remarks without an Up code"), WrittenForm::NotWritten},
             Case{r("a", "a", "a", "remarks differ"), WrittenForm::Short},
             Case{r(" ", " ", " "), WrittenForm::Short},
             Case{r("a", "", ""), WrittenForm::Long},
             Case{r("a", "a", "b"), WrittenForm::Long},
             Case{r("a", "b", "a"), WrittenForm::Long},
             Case{r("a", "A", "a"), WrittenForm::Long},
             Case{r("a", "a", "a "), WrittenForm::Long},
         })
        EXPECT_EQ(writtenFormOf(c.set), c.form)
            << c.set.Up.toStdString() << "|" << c.set.Mid.toStdString() << "|" << c.set.Down.toStdString();
}

TEST(ControlKeyTable, GroupsNumberTheirSummaryRowsFromOne)
{
    std::set<QString> keys;
    int wcsRow = 0;
    int fcsRow = 0;
    for (const ControlKeyInfo &info : kControlKeys) {
        // insert's second is false for a key seen before, so duplicate keys fail.
        EXPECT_TRUE(keys.insert(info.key.toString()).second);
        EXPECT_NE(info.key, kThrottleKey);
        // Any group other than WCS is counted as FCS.
        int &row = info.group == ControlGroup::WCS ? wcsRow : fcsRow;
        // Rows count from 1 in table order within each group, e.g. the third WCS key must have
        // summaryRow 3.
        EXPECT_EQ(info.summaryRow, ++row) << info.key.toString().toStdString();
    }
    // Six WCS and seven FCS keys.
    EXPECT_EQ(wcsRow, 6);
    EXPECT_EQ(fcsRow, 7);
    EXPECT_EQ(controlInfo(ControlId::FCSMid).rowLabel, u"FCS Middle");
    EXPECT_EQ(controlInfo(ControlId::HatRight).menuCaption, u"Hat &Right");
}

}  // namespace
}  // namespace padrune
