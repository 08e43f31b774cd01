// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "platform_side.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace padrune::test {

// Both kinds are listed, so each case of the table runs once with an unnamed file where the file
// system allows one and once under a temporary name.
std::vector<platform::detail::NewFileKind> newFileKinds()
{
    return {platform::detail::NewFileKind::UnnamedWherePossible, platform::detail::NewFileKind::TemporaryName};
}

bool giveTheUsersMark(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), 0640) == 0;
}

bool hasTheUsersMark(const QString &path)
{
    struct stat st {};
    // The mask 07777 keeps the permission bits together with set-user-ID, set-group-ID and sticky,
    // so 0640 with any of those set also fails; a failed stat counts as not marked.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 07777) == 0640;
}

QStringList readOnlyDiskReasons(const QString &shownFolder)
{
    // A single reason: the folder and the system's text for EROFS, the error a write on a
    // read-only mount gives.
    return {QStringLiteral("The folder %1 cannot be written (%2).").arg(shownFolder, platform::systemErrorText(EROFS))};
}

bool makeSymbolicLink(const QString &target, const QString &link, QString &why)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0)
        return true;
    // errno is read straight after the failed call, before anything else can change it.
    why = platform::systemErrorText(errno);
    return false;
}

QString readOnlyFolder(const QTemporaryDir &dir, std::unique_ptr<SmallTmpfs> &disk, QString &skip)
{
    if (geteuid() != 0) {
        // Owner read and search only, so no file can be made in the folder; the lock file's path
        // inside it is what the caller gets.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return dir.filePath(QStringLiteral("padrune.lock"));
    }
    disk = std::make_unique<SmallTmpfs>(SmallTmpfs::Mode::ReadOnly);
    // A path is returned even when the mount failed; skip then holds the disk's reason.
    if (!disk->mounted())
        skip = disk->why();
    return disk->filePath(QStringLiteral("padrune.lock"));
}

QByteArray lockFileTakenOver(const QByteArray &found)
{
    return found;
}

// Opens or creates the file with mode 0600; on failure handle_ is -1, which opened() tests.
CopyAboutToLock::CopyAboutToLock(const QString &path)
    : handle_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{}

CopyAboutToLock::~CopyAboutToLock()
{
    if (opened())
        ::close(int(handle_));
}

bool CopyAboutToLock::opened() const
{
    return handle_ >= 0;
}

bool CopyAboutToLock::findsItLocked()
{
    // LOCK_NB makes flock return at once; only EWOULDBLOCK counts as held by another, so any other
    // failure reads as not locked.
    return ::flock(int(handle_), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace padrune::test
