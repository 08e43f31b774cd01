// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The command line's answers about files: padrune --check FILE..., padrune --diff A B,
// padrune --csv FILE, padrune --card FILE -o OUT and padrune --kneeboard FILE -o FOLDER. None
// needs a window system. A FILE that is "-" is standard input, read once however often it is
// named, and called "<stdin>" in what is said about it. A file that begins with a UTF-8 byte
// order mark is read without it, as a file saved in UTF-8.
namespace padrune {

struct FileAnswer {
    int status = 0;
    QString output;          // for standard output
    QByteArray outputBytes;  // for standard output after it, byte for byte
    QString error;           // for standard error
};

// Reads each file (the system's bytes for its name) and prints each error and warning of the
// check as compilers do, "FILE:LINE: warning: sentence [id]", in the order of the lines. Nothing
// for a clean file. A file that cannot be read is said on standard error, as every command on
// files says it: "FILE: error: reason [unreadable]" where the system would not give it,
// "FILE:LINE:COLUMN: error: reason [refused]" where the reader refused it, without the column
// where the refusal is about no one character, and without the line where it is about the file
// as a whole. The findings whose ids are ignored are left out, as if
// they had not been found. Status 0 when every file is clean, 1 with errors or warnings, 2 when
// a file could not be read.
FileAnswer checkFiles(const QList<QByteArray> &files, const QStringList &ignored = {});

// Every id checkFiles may print a finding with: the check's, in its order, then the file's own
// (looks-utf-8).
QStringList checkIds();

// What differs between the games of two files, control by control and position by position,
// in a unified, line-oriented form: "--- A" and "+++ B", then for each part of the game that
// differs "@@ part @@" and its values as -Name: "value" and +Name: "value", a file that looks
// saved in UTF-8 warned of on standard error as --check warns of it. Status as diff's:
// 0 when the games are the same, 1 when they differ, 2 when a file could not be read (said as
// --check says it).
FileAnswer diffFiles(const QByteArray &a, const QByteArray &b);

// The game of the ADV file (the system's bytes for its name) as a spreadsheet file
// (adv::formatCSV), for standard output as it is: UTF-8, CR LF line ends on every system. The
// file is read in the code page, as --check reads it, and a file that looks saved in UTF-8 is
// warned of on standard error as --check warns of it. Status 0, or 2 when the file cannot be
// read, its refusal said on standard error as --check says it.
FileAnswer csvOfFile(const QByteArray &file);

// The reference card of the ADV file (read as --csv reads it) written to out, the system's
// bytes for its name: a PDF as Export Card as PDF… writes it, or where the name ends in .png
// (in any letter case) a PNG picture of the same page at dpi dots per inch. Nothing is written
// through a link at out, nor anything but a whole file. Status 0, or 2 when the file cannot be
// read or out cannot be written, said on standard error. Needs a QGuiApplication.
FileAnswer cardOfFile(const QByteArray &file, const QByteArray &out, int dpi);

// The kneeboard of the ADV file: its day pages, or with night its night pages, of that size,
// written into the folder (writeKneeboard()), which must exist; no page through a link. Status
// 0, or 2 as cardOfFile's. Needs a QGuiApplication.
FileAnswer kneeboardOfFile(const QByteArray &file, const QByteArray &folder, QSize size, bool night);

}  // namespace padrune
