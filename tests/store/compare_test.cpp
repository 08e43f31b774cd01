// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/compare.h"

#include <gtest/gtest.h>

namespace padrune {
namespace {

RockerSet shortForm(const char *code, const char *remark)
{
    const QString c = QString::fromLatin1(code);
    return {c, c, c, QString::fromLatin1(remark), QStringLiteral("unwritten"), QStringLiteral("unwritten")};
}

// A control compared as the files carry it: the short form stands for every position unless the
// other file tells them apart, a control left out carries nothing, the remarks the short form
// does not write count for nothing.
TEST(CompareGames, AControlIsComparedAsTheFilesCarryIt)
{
    struct Case {
        const char *name;
        RockerSet mine;
        RockerSet theirs;
        bool byPosition;
        std::size_t rows;
        std::vector<bool> differs;  // row by row
    };
    const RockerSet longForm{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                             QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const std::vector<Case> cases{
        {"both short, alike but for remarks not written", shortForm("a", "A"), shortForm("a", "A"), false, 1, {false}},
        {"both short, codes differ", shortForm("a", "A"), shortForm("x", "A"), false, 1, {true}},
        {"one long: every position", shortForm("a", "A"), longForm, true, 3, {false, true, true}},
        {"one left out", RockerSet{}, shortForm("a", "A"), false, 1, {true}},
        {"both left out", RockerSet{}, RockerSet{QString(), QStringLiteral("m"), {}, {}, {}, {}}, false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ControlCompared compared = compareControl(c.mine, c.theirs);
        EXPECT_EQ(compared.byPosition, c.byPosition);
        ASSERT_EQ(compared.rows.size(), c.rows);
        for (std::size_t i = 0; i < c.rows; ++i)
            EXPECT_EQ(compared.differs(compared.rows[i]), c.differs[i]) << i;
    }
}

// The throttle's values that either game's line carries, in the throttle editor's order; a type
// never chosen is written as type 0.
TEST(CompareGames, ThrottleValuesOfEitherGameLine)
{
    ProgrammingStore mine;
    mine.GameType = GameType::Unset;
    mine.GameRate = QStringLiteral("100");
    mine.ThrottleSequence = QStringLiteral("not carried");
    ProgrammingStore theirs;
    theirs.GameType = GameType::Type2;
    theirs.GameRate = QStringLiteral("100");
    theirs.ThrottleSequence = QStringLiteral("qwe");
    const std::vector<ValueCompared> values = compareThrottleValues(mine, theirs);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].value->field, &ProgrammingStore::GameRate);
    EXPECT_FALSE(values[0].differs());
    EXPECT_EQ(values[3].value->field, &ProgrammingStore::ThrottleSequence);
    EXPECT_EQ(values[3].mine, std::nullopt);
    EXPECT_EQ(values[3].theirs, QStringLiteral("qwe"));
}

}  // namespace
}  // namespace padrune
