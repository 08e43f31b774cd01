// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "format/adv_reader.h"
#include "platform/replace_file.h"

#include <QString>
#include <QStringList>

// The ADV file on disk: the writer's and the reader's text, through the platform's files.
namespace padrune {

struct ProgrammingStore;

namespace adv {

inline constexpr auto kADVFileName = "REGISTER.ADV";

// The largest file the reader takes; a programming file is a few kilobytes, and a game name of
// a million characters still fits many times.
inline constexpr qint64 kMaxADVFileSize = qint64(64) << 20;

// Reads the file at path (a regular file of at most kMaxADVFileSize bytes) and then its bytes
// as readADV does; a file that cannot be read is refused with the system's reason. The
// refusal names the file by its absolute path.
AdvRead readADVFile(const QString &path);

struct ReadResult {
    bool ok = true;
    QString reason;
    QStringList lines;  // each without its line end, blanks at both ends kept
};

// Reads a text file back line by line, as the viewer lists it.
ReadResult readLines(const QString &fileName);

}  // namespace adv

// Writes the store as "REGISTER.ADV" (or the given name) in the current directory. The file is
// replaced whole or not at all: a write that fails leaves the previous file as it was. A link
// in the file's place is followed only under the rule of platform::replaceFile().
platform::FileResult WriteADVFile(const ProgrammingStore &store,
                                  const QString &fileName = QString::fromLatin1(adv::kADVFileName));

}  // namespace padrune
