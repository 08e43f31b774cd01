// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/check.h"
#include "store/programming_store.h"

#include <QString>

#include <optional>
#include <vector>

// Two games compared as their files carry them: what the terminal's --diff prints and the
// overview's Compare With draws, so that the two never tell different stories.
namespace padrune {

// A throttle value of either game's game line, as each carries it (none: its line has no such
// value).
struct ValueCompared {
    const ThrottleValue *value;
    std::optional<QString> mine;
    std::optional<QString> theirs;

    bool differs() const { return mine != theirs; }
};

// The values either game's line carries, in the throttle editor's order; a type never chosen
// is written, and so compared, as type 0.
std::vector<ValueCompared> compareThrottleValues(const ProgrammingStore &mine, const ProgrammingStore &theirs);

// One row of a control compared: a position's code and remark in each game.
struct PositionCompared {
    RockerPosition position;
    QString myCode;
    QString myRemark;
    QString theirCode;
    QString theirRemark;
};

// A control compared: a row for every position where either file tells the positions apart
// (the long form), else the Up row standing for all three; a game that leaves the control out
// carries none of its values.
struct ControlCompared {
    bool mineWritten = false;
    bool theirsWritten = false;
    bool byPosition = false;
    std::vector<PositionCompared> rows;

    // Whether a row's code or remark differs, counting a value only one game carries.
    bool codeDiffers(const PositionCompared &row) const;
    bool remarkDiffers(const PositionCompared &row) const;
    bool differs(const PositionCompared &row) const { return codeDiffers(row) || remarkDiffers(row); }
};

ControlCompared compareControl(const RockerSet &mine, const RockerSet &theirs);

// The names of the values compared, in one style of capitals, the throttle editor's, which the
// throttle values' names have: "Game Name", "Game Type", and a position's "Middle Code" and
// "Middle Remark", or where one row stands for all three (not byPosition) "Up/Middle/Down Code".
QString gameNameField();
QString gameTypeField();
QString codeField(RockerPosition position, bool byPosition);
QString remarkField(RockerPosition position, bool byPosition);

// A value as the comparison says it in words: in double quotes, so that an empty value and a
// blank at either end can be seen.
QString quotedValue(const QString &value);

}  // namespace padrune
