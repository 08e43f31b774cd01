// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compare.h"

#include <QCoreApplication>

namespace padrune {

// Builds one row per value, in kThrottleValues order, where each side holds the value only if its
// game type carries it. Example: mine type 0 and theirs type 2 gives a Game Rate row on both
// sides, step-count and sequence rows on theirs alone, and no rows for the six codes.
std::vector<ValueCompared> compareThrottleValues(const ProgrammingStore &mine, const ProgrammingStore &theirs)
{
    // The file writes a type never chosen as type 0.
    const auto written = [](GameType type) { return type == GameType::Unset ? GameType::Type0 : type; };
    std::vector<ValueCompared> values;
    for (const ThrottleValue &v : kThrottleValues) {
        ValueCompared row{&v, {}, {}};
        if (carriesValue(written(mine.GameType), v.field))
            row.mine = mine.*v.field;
        if (carriesValue(written(theirs.GameType), v.field))
            row.theirs = theirs.*v.field;
        // An empty optional means that line has no such value, so differs() tells it apart from an
        // empty text the line does carry.
        if (row.mine || row.theirs)
            values.push_back(row);
    }
    return values;
}

// Codes and remarks come from carriedCode and carriedRemark, so a side that leaves the control out
// compares as empty texts.
ControlCompared compareControl(const RockerSet &mine, const RockerSet &theirs)
{
    ControlCompared compared;
    const WrittenForm a = writtenFormOf(mine);
    const WrittenForm b = writtenFormOf(theirs);
    compared.mineWritten = a != WrittenForm::NotWritten;
    compared.theirsWritten = b != WrittenForm::NotWritten;
    if (!compared.mineWritten && !compared.theirsWritten)
        return compared;
    // Example: mine short and theirs long gives three rows, and mine's Up values repeat in each of
    // them.
    compared.byPosition = a == WrittenForm::Long || b == WrittenForm::Long;
    for (const RockerPosition p : kPositionIds) {
        // kPositionIds begins with Up, so outside the long form only the Up row is kept.
        if (!compared.byPosition && p != RockerPosition::Up)
            break;
        compared.rows.push_back(
            {p, carriedCode(mine, p), carriedRemark(mine, p), carriedCode(theirs, p), carriedRemark(theirs, p)});
    }
    return compared;
}

bool ControlCompared::codeDiffers(const PositionCompared &row) const
{
    // A control written on one side only always differs, even where both texts happen to be equal.
    return mineWritten != theirsWritten || row.myCode != row.theirCode;
}

bool ControlCompared::remarkDiffers(const PositionCompared &row) const
{
    // This matters for remarks: an empty remark on a written control equals the empty text of an
    // unwritten one, yet the row still counts as different.
    return mineWritten != theirsWritten || row.myRemark != row.theirRemark;
}

namespace {

// "Middle", or "Up/Middle/Down" where one row stands for all three.
QString positionsOf(RockerPosition position, bool byPosition)
{
    return byPosition ? positionName(position).toString() : QCoreApplication::translate("Compare", "Up/Middle/Down");
}

}  // namespace

QString gameNameField()
{
    return QCoreApplication::translate("Compare", "Game Name");
}

QString gameTypeField()
{
    return QCoreApplication::translate("Compare", "Game Type");
}

QString codeField(RockerPosition position, bool byPosition)
{
    return QCoreApplication::translate("Compare", "%1 Code").arg(positionsOf(position, byPosition));
}

QString remarkField(RockerPosition position, bool byPosition)
{
    return QCoreApplication::translate("Compare", "%1 Remark").arg(positionsOf(position, byPosition));
}

QString quotedValue(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

}  // namespace padrune
