// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "format/adv_reader.h"
#include "format/line_shapes.h"
#include "platform/replace_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ADV file on disk: the writer's and the reader's text, through the platform's files.
namespace padrune {

struct ProgrammingStore;

namespace adv {

inline constexpr auto kADVFileName = "REGISTER.ADV";

// The largest file the reader takes: the largest programming file there can be, saved in
// UTF-8 (a few kilobytes). Anything larger is refused without being read.
inline constexpr qint64 kMaxADVFileSize = shapes::kLongestUtf8File;

// A programming file's bytes, read from disk.
struct LoadedFile {
    bool ok = false;
    QString fileName;  // as named to the user: its absolute path
    QString reason;    // why it could not be read
    QByteArray bytes;
    // The folder the file really lies in, as the system names it; empty where it has none
    // (see platform::FileRead).
    QByteArray folder;

    // The refusal as the program says it, as AdvRead::message() does.
    QString message() const;
};

// Reads the file at path (the system's bytes for its name): a regular file of at most
// kMaxADVFileSize bytes, opened once and without waiting; anything else is refused with the
// reason, the system's where it has one.
LoadedFile loadADVFile(const QByteArray &path);

// Loads the file and reads its bytes in the code page, as readADV does.
AdvRead readADVFile(const QByteArray &path);
AdvRead readADVFile(const QString &path);

struct ReadResult {
    bool ok = true;
    QString reason;
    QStringList lines;  // each without its line end, blanks at both ends kept
};

// The lines of a text in the code page, as the viewer lists them: a line ends at CR LF, or
// at a lone CR or LF.
ReadResult linesOf(QByteArrayView bytes);

}  // namespace adv

struct WriteResult : platform::FileResult {
    QByteArray bytes;  // what was written, when it was
};

// Writes the store as "REGISTER.ADV" (or the given name) in the current directory. The file is
// replaced whole or not at all: a write that fails leaves the previous file as it was. A link
// in the file's place is followed only under the rule of platform::replaceFile().
WriteResult WriteADVFile(const ProgrammingStore &store,
                         const QString &fileName = QString::fromLatin1(adv::kADVFileName));
// The same under a name given as the system's bytes, which need not be valid text.
WriteResult WriteADVFile(const ProgrammingStore &store, const QByteArray &fileName);

}  // namespace padrune
