// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

namespace padrune::fuzz {

// Reads the bytes as a game's spreadsheet file and checks the reader's invariants. A refusal
// says why, gives the empty store, and names a row and column within the file (a row no
// further than its line ends reach), or neither for the file as a whole, as for a file larger
// than any programming file. An accepted store has no current control and only values a box
// takes, none longer than its box; the file formatCSV writes from it is no larger than
// kLongestCSVFile and reads back as the same store. Returns what is broken, or the empty text.
QString csvReaderProblem(QByteArrayView bytes);

}  // namespace padrune::fuzz
