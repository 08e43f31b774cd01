// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "csv_invariants.h"

#include "format/code_page.h"
#include "format/csv_game.h"
#include "format/line_shapes.h"

#include <algorithm>

namespace padrune::fuzz {

namespace {

// Whether every value holds only characters a box takes, and fits its box.
bool boxesTake(const ProgrammingStore &s)
{
    // A value passes only if it is within its length and every QChar in it passes adv::canEncode.
    const auto takes = [](const QString &value, qsizetype longest) {
        return value.size() <= longest && std::all_of(value.begin(), value.end(), adv::canEncode);
    };
    // Game values are checked against their limits first, then each control's six values.
    for (const adv::shapes::StoreFieldLimit &limit : adv::shapes::kStoreFieldLimits) {
        if (!takes(s.*limit.field, limit.maxLength))
            return false;
    }
    for (const RockerSet &r : s.Rockers) {
        for (const adv::shapes::RockerFieldLimit &limit : adv::shapes::kRockerFieldLimits) {
            if (!takes(r.*limit.field, limit.maxLength))
                return false;
        }
    }
    // Reached only when every value of the game and of every control fits.
    return true;
}

}  // namespace

QString csvReaderProblem(QByteArrayView bytes)
{
    // Only that it decides, without a fault.
    (void)adv::looksLikeCSV(bytes);
    const adv::CsvRead read = adv::readCSV(bytes, QStringLiteral("fuzz.csv"));
    if (!read.ok) {
        if (read.reason.isEmpty())
            return QStringLiteral("a refusal without a reason");
        if (read.store != ProgrammingStore{})
            return QStringLiteral("a refusal that gives a store");
        // A refusal names both a row and a column, or neither.
        if ((read.row == 0) != (read.column == 0))
            return QStringLiteral("a refusal at row %1, column %2").arg(read.row).arg(read.column);
        const bool tooLarge = bytes.size() > adv::shapes::kLongestUtf8File;
        // A file over the size limit must be refused as a whole, at row 0.
        if (tooLarge && read.row != 0)
            return QStringLiteral("a file too large refused at row %1").arg(read.row);
        // Every row but the last ends in a CR or LF; a cell holds at most every byte.
        const qsizetype lineEnds = bytes.count('\r') + bytes.count('\n');
        // Loose bounds: a CR LF pair counts as two line ends. For example, "a,b" has no line ends,
        // so a refusal there may name row 1 at most.
        if (read.row > lineEnds + 1 || read.column > bytes.size() + 1)
            return QStringLiteral("a refusal at row %1, column %2 of a file of %3 line ends and %4 bytes")
                .arg(read.row)
                .arg(read.column)
                .arg(lineEnds)
                .arg(bytes.size());
        return QString();
    }
    const ProgrammingStore &s = read.store;
    if (!s.CurrentControl.isEmpty())
        return QStringLiteral("a current control read");
    if (!boxesTake(s))
        return QStringLiteral("a value no box takes, or longer than its box");
    // formatCSV gives bytes directly, with no separate encoding step.
    const QByteArray written = adv::formatCSV(s);
    // Even a store of values at their full lengths must stay within kLongestCSVFile.
    if (written.size() > adv::kLongestCSVFile)
        return QStringLiteral("a file of %1 bytes written, more than the largest, %2")
            .arg(written.size())
            .arg(adv::kLongestCSVFile);
    const adv::CsvRead again = adv::readCSV(written, QStringLiteral("again.csv"));
    if (!again.ok)
        return QStringLiteral("the file written from what was read is refused: %1").arg(again.message());
    // Unlike the ADV check, the whole store must come back, not only carried fields.
    if (again.store != s)
        return QStringLiteral("the file written from what was read reads back otherwise");
    return QString();
}

}  // namespace padrune::fuzz
