// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "games/recovery.h"

#include <QByteArrayView>
#include <QString>

namespace padrune::fuzz {

// Whether a reading of the bytes as a recovery file keeps the reader's invariants. A refusal
// says why, gives no game, and names a line of the file (or none: the file as a whole). A game
// read comes from a file no larger than the largest there can be; it has no current control, a
// sequence number the writer gives, a time in UTC, and values no longer than their boxes; and
// the writer, given what was read, writes the very same bytes: the reader takes nothing the
// writer does not write, a file cut short at a line's end among it. Returns what is broken, or
// the empty text.
QString recoveryReadProblem(QByteArrayView bytes, const RecoveryRead &read);

// The same for what readRecovery makes of the bytes.
QString recoveryReaderProblem(QByteArrayView bytes);

}  // namespace padrune::fuzz
