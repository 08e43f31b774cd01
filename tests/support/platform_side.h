// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/detail/replace_file_seam.h"
#include "small_tmpfs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the platform room's tests set up, or find, differently on each system, so that one table
// of cases runs on both: the POSIX side in platform_side_posix.cpp, Windows' in
// platform_side_windows.cpp.
namespace padrune::test {

// The ways replaceFile may make its new file: on POSIX unnamed while written or under a
// temporary name (as on file systems without unnamed files); Windows has one way.
std::vector<platform::detail::NewFileKind> newFileKinds();

// A kind's name in a case's name.
inline std::string newFileKindName(platform::detail::NewFileKind kind)
{
    return kind == platform::detail::NewFileKind::TemporaryName ? "temporaryName" : "unnamed";
}

// Gives the file what a user may give one of their files besides its bytes, which the file
// keeps when it is replaced: a mode of the user's choice (rw-r-----) on POSIX, the hidden
// attribute on Windows. False if it could not.
bool giveTheUsersMark(const QString &path);
bool hasTheUsersMark(const QString &path);

// The reasons replaceFile may give for a folder (as shown) on a disk mounted read-only: Windows
// finds the medium write-protected; Wine, which finds a read-only mount, access denied.
QStringList readOnlyDiskReasons(const QString &shownFolder);

// Makes a symbolic link at link to target, as the user may. False with the reason in why where
// this system makes none here (Windows without Developer Mode, Wine 8).
bool makeSymbolicLink(const QString &target, const QString &link, QString &why);

// A folder the user cannot make files in, for a lock file at path inside it. On POSIX the
// user's own folder made read-only; root writes there whatever its mode, so for root a
// read-only file system, as on Windows (the runner's read-only disk). Sets skip where this
// machine has no such place.
QString readOnlyFolder(const QTemporaryDir &dir, std::unique_ptr<SmallTmpfs> &disk, QString &skip);

// What a lock file found in place holds once the single-copy guard has taken it: on POSIX what
// it held (in the shared temporary folder it may be anyone's), on Windows this process's id
// (the folder is the user's own).
QByteArray lockFileTakenOver(const QByteArray &found);

// A copy of the program that has opened the lock file, making it where there was none, and is
// about to lock it, as the system may hold up any process at any point.
class CopyAboutToLock {
public:
    explicit CopyAboutToLock(const QString &path);
    ~CopyAboutToLock();
    CopyAboutToLock(const CopyAboutToLock &) = delete;
    CopyAboutToLock &operator=(const CopyAboutToLock &) = delete;

    bool opened() const;
    // Tries to lock the file it has open, as the guard would; true where it finds the lock
    // taken by another.
    bool findsItLocked();

private:
    std::intptr_t handle_;  // a file descriptor on POSIX, a HANDLE on Windows
};

}  // namespace padrune::test
