// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recovery_invariants.h"

#include "format/line_shapes.h"

#include <QRegularExpression>

namespace padrune::fuzz {

namespace {

using adv::shapes::maxLengthOf;

// Whether every value fits its box.
bool boxesTake(const RecoveryState &state)
{
    for (const adv::shapes::StoreFieldLimit &limit : adv::shapes::kStoreFieldLimits) {
        // Store values first, then each control's, then the optional typed texts.
        if ((state.store.*limit.field).size() > limit.maxLength)
            return false;
    }
    for (const RockerSet &r : state.store.Rockers) {
        for (const adv::shapes::RockerFieldLimit &limit : adv::shapes::kRockerFieldLimits) {
            if ((r.*limit.field).size() > limit.maxLength)
                return false;
        }
    }
    // The typed texts exist only when buttons is set. Each index follows kTypedControlFields and
    // takes that field's limit.
    if (state.buttons) {
        for (std::size_t i = 0; i < kTypedControlFields.size(); ++i) {
            if (state.buttons->texts[i].size() > maxLengthOf(kTypedControlFields[i]))
                return false;
        }
    }
    if (state.throttle) {
        for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
            // Each throttle text is checked against the limit of kThrottleFields at the same
            // index.
            if ((*state.throttle)[i].size() > maxLengthOf(kThrottleFields[i]))
                return false;
        }
    }
    return true;
}

}  // namespace

QString recoveryReadProblem(QByteArrayView bytes, const RecoveryRead &read)
{
    // No state means the file was refused. A refusal must carry a reason.
    if (!read.state) {
        if (read.reason.isEmpty())
            return QStringLiteral("a refusal without a reason");
        // Compiled once. Only a reason beginning "line N: " is checked further; any other reason
        // passes.
        static const QRegularExpression named(QStringLiteral("^line (\\d+): "));
        if (const QRegularExpressionMatch line = named.match(read.reason); line.hasMatch()) {
            const qsizetype number = line.captured(1).toLongLong();
            // A final line without LF still counts. "a\nb" and "a\nb\n" each give 2, and empty
            // input gives 1.
            const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
            if (number < 1 || number > lines)
                return QStringLiteral("a refusal at line %1 of a file of %2 lines").arg(number).arg(lines);
            // A file over the size limit must not be refused at a particular line.
            if (bytes.size() > maxRecoveryFileSize())
                return QStringLiteral("a file too large refused at line %1").arg(number);
        }
        return QString();
    }
    if (!read.reason.isEmpty())
        return QStringLiteral("a game read with a reason to refuse it: %1").arg(read.reason);
    if (bytes.size() > maxRecoveryFileSize())
        return QStringLiteral("a game read from %1 bytes, more than the largest file, %2")
            .arg(bytes.size())
            .arg(maxRecoveryFileSize());
    if (!read.state->store.CurrentControl.isEmpty())
        return QStringLiteral("a current control read");
    // The sequence must lie between 1 and 999,999,999,999,999,999 inclusive.
    if (read.sequence < 1 || read.sequence > 999'999'999'999'999'999)
        return QStringLiteral("the sequence number %1 read").arg(read.sequence);
    if (!read.changed.isValid() || read.changed.timeSpec() != Qt::UTC)
        return QStringLiteral("a time read that is none in UTC");
    if (!boxesTake(*read.state))
        return QStringLiteral("a value longer than its box");
    const QByteArray written = formatRecovery(*read.state, read.changed, read.sequence);
    // The reader may accept only bytes the writer would produce from the same state, time and
    // sequence.
    if (written != bytes) {
        qsizetype at = 0;
        // Stops at the first differing byte. If one output is a prefix of the other, it stops at
        // the shorter length.
        while (at < written.size() && at < bytes.size() && written[at] == bytes[at])
            ++at;
        return QStringLiteral("what was read is written otherwise, from byte %1 on (%2 bytes written, %3 read)")
            .arg(at)
            .arg(written.size())
            .arg(bytes.size());
    }
    return QString();
}

QString recoveryReaderProblem(QByteArrayView bytes)
{
    // Reads the bytes and checks the result in one call, as a fuzz target needs.
    return recoveryReadProblem(bytes, readRecovery(bytes));
}

}  // namespace padrune::fuzz
