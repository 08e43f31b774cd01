// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "format/line_shapes.h"
#include "store/check.h"
#include "store/programming_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The game as a spreadsheet file (CSV), to look at, sort, print or share in a spreadsheet
// program and to open again. Parsed and quoted by libcsv, strictly as RFC 4180 has it.
namespace padrune::adv {

// The game's spreadsheet file: UTF-8 with a byte order mark (without it Excel reads the file in
// the system's code page), CR LF line ends, a cell quoted when it holds a comma, a quote, CR or
// LF, or begins or ends with a blank (a spreadsheet reading it unquoted may drop the blank; the
// blanks themselves are kept). The rows:
//
//   Control,Up code,Up remark,Middle code,Middle remark,Down code,Down remark
//   WCS Button 1,<the six texts of the control>          a row for each of the thirteen
//   ...                                                    controls, in the menus' order
//   Hat Right,...
//   Game name,<name>
//   Game type,<0, 1 or 2; empty while no type was chosen>
//   Game Rate,<value>                                      a row for each throttle value, in
//   ...                                                    the throttle editor's order
//   Throttle Character Sequence,<value>
//
// A control's row is named by its entry in the editors' menus without the access key ("WCS
// Button 1", "FCS Top Button", "Hat Up"): the names the user picks controls by. A throttle
// value's row by the throttle editor's name for it (kThrottleValues). Every value of the store
// is written, those its game type does not carry and the lower positions of a control in the
// short form too, so that nothing is lost; CurrentControl is where the user is, not the game,
// and is left out.
QByteArray formatCSV(const ProgrammingStore &store);

// What reading a game's spreadsheet file gave: the store, or why the file was refused.
struct CsvRead {
    bool ok = false;
    // Every value the file holds; a value whose row or cell is missing is empty, a game type
    // cell left empty is GameType::Unset. CurrentControl stays empty.
    ProgrammingStore store;
    QString fileName;  // as named to the user
    int row = 0;       // 1-based row of the refusal, as a spreadsheet numbers it; 0 for the file
    int column = 0;    // 1-based column of the refusal; 0 with row 0
    QString reason;    // in plain words

    // The refusal as the program says it, as AdvRead::message() does: the file, then the row,
    // the column and the reason.
    QString message() const;
};

// Reads a game's spreadsheet file: what formatCSV writes, and what a spreadsheet program makes
// of it when it saves it again: with or without the byte order mark, CR LF or LF, a line end
// after the last row or none, cells quoted or not, empty cells and rows added (spreadsheets
// pad every row to the widest), rows in any order, matched by their first cell, exactly. A
// missing row gives empty values; the header row must be there, as it is what tells the
// columns apart. Refused, with the row and column: a row of no name it knows, a row given
// twice, a cell beyond a row's last with text in it, a header that names other columns, a game
// type other than 0, 1, 2 or empty, a value longer than its box in the program holds, a
// character no box takes (a line break, a control character, one the code page lacks: the rule
// of canEncode), text that is no UTF-8, quotes against RFC 4180; and as a whole (row and column
// 0) a file without the header row, and one larger than any programming file can be (the ADV
// reader's bound, shapes::kLongestUtf8File, which kLongestCSVFile is within). A spreadsheet
// that takes a code for a number ("007" as 7) changes it before the file is saved, which no
// reader can see. fileName only names the file in the refusal.
CsvRead readCSV(QByteArrayView bytes, const QString &fileName);

// Which reader a file is for, by its content, not its name (a recent game, a drop and the
// command line have the name too, but a name may lie, and a spreadsheet may save under any):
// an ADV file's first line always begins with "Rem", where a spreadsheet file's first row
// begins with a row's name and holds commas. True when the first line that is not empty, after
// a UTF-8 byte order mark, holds a comma and does not begin with "Rem"; anything else goes to
// the ADV reader, whose refusal names what an ADV file begins with.
bool looksLikeCSV(QByteArrayView bytes);

// ---- The largest file: every value at its box's length, each character three bytes in
// UTF-8 (the euro sign; a quote, doubled, takes two), every cell quoted and every row padded to
// the seven columns, as a spreadsheet may save it. A few kilobytes: nothing larger is read.

namespace csv {

inline constexpr qsizetype kColumns = 1 + 2 * qsizetype(kRockerPositions.size());
inline constexpr qsizetype kUtf8Bytes = 3;
inline constexpr qsizetype kByteOrderMarkBytes = 3;

// A row's cells beyond the name, quoted, with their commas and the CR LF; names are ASCII.
constexpr qsizetype longestRow(qsizetype nameLength, qsizetype valueLength)
{
    return 2 + nameLength + (kColumns - 1) * 3 + valueLength * kUtf8Bytes + 2;
}

constexpr qsizetype longestFile()
{
    qsizetype length = kByteOrderMarkBytes;
    // The header: "Control" and the positions' "Up code", "Up remark" ...
    qsizetype header = 0;
    for (const PositionFields &p : kRockerPositions)
        header += 2 * p.name.size() + qsizetype(sizeof(" code") - 1) + qsizetype(sizeof(" remark") - 1);
    length += longestRow(qsizetype(sizeof("Control") - 1), header);
    qsizetype control = 0;
    for (const shapes::RockerFieldLimit &limit : shapes::kRockerFieldLimits)
        control += limit.maxLength;
    for (const ControlKeyInfo &info : kControlKeys) {
        length += longestRow(info.menuCaption.size() - 1, control);  // without the '&'
    }
    length += longestRow(qsizetype(sizeof("Game name") - 1), shapes::maxLengthOf(&ProgrammingStore::GameName));
    length += longestRow(qsizetype(sizeof("Game type") - 1), 1);
    for (const ThrottleValue &value : kThrottleValues)
        length += longestRow(value.name.size(), shapes::maxLengthOf(value.field));
    return length;
}

}  // namespace csv

inline constexpr qsizetype kLongestCSVFile = csv::longestFile();

// The one loader (loadADVFile) reads either kind of file: the largest spreadsheet file is within
// the largest ADV file.
static_assert(kLongestCSVFile <= shapes::kLongestUtf8File);

}  // namespace padrune::adv
