// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace padrune::platform {

struct FileRead {
    enum class Outcome { Read, Failed, TooLarge };
    Outcome outcome = Outcome::Failed;
    QString reason;    // Failed: why, in the system's words where it has them
    QByteArray bytes;  // Read: the whole file
    // Read: the folder the file that was read really lies in, as the system names it (links
    // resolved, /dev/fd/N and the like too); empty where the file has no name in a folder any
    // more, or none that can be told.
    QByteArray folder;
};

// Which files are read: whatever file the name leads to, or only a file of the user's own that
// the name itself names, no link (the program's own files, which nobody else has reason to put
// there).
enum class FileTrust { FollowLinks, UsersOwnOnly };

// Reads a regular file whole, at most maxBytes of it. The name is looked up once: what it
// names is looked at before it is opened, so that a pipe or a device (which could keep the
// program waiting, or act on being opened) is refused without being opened, also behind a
// link; then that same file is opened without waiting and read. path is the system's bytes
// for the name, which need not be valid text.
FileRead readRegularFile(const QByteArray &path, qint64 maxBytes, FileTrust trust = FileTrust::FollowLinks);

// Whether a file is at the path, as the user may learn it: there (also behind links), gone
// (nothing has the name, or a folder on the way is gone, or a link leads nowhere), or not
// known, where the system would not look (a folder the user may not enter), with its reason.
struct FileLookup {
    enum class Outcome { There, Gone, NotKnown };
    Outcome outcome = Outcome::NotKnown;
    QString reason;  // NotKnown: why, in the system's words
};
FileLookup lookUpFile(const QByteArray &path);

// Makes the folder (the system's bytes) the working folder; the system's reason if it cannot.
bool changeWorkingFolder(const QByteArray &folder, QString *reason);

// The working folder as the system names it; empty if it has no name any more.
QByteArray workingFolder();

}  // namespace padrune::platform
