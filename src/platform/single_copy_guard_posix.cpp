// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace padrune::platform {

SingleCopyGuard::SingleCopyGuard(const QString &lockFilePath) : path_(lockFilePath)
{}

// Closing lets go of the lock; the file stays for the next copy.
SingleCopyGuard::~SingleCopyGuard() = default;

bool SingleCopyGuard::acquire()
{
    if (fd_)
        return true;
    problem_.clear();
    const QString where = QDir::toNativeSeparators(path_);

    // Never through a link (planted in a shared folder, it could lead anywhere) and never
    // waiting: opening a FIFO would wait for a writer forever. Made here if missing, so that it
    // is known whether this copy made it.
    const QByteArray name = QFile::encodeName(path_);
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd;
    bool created = false;
    int error = 0;
    // A file removed between the two tries is simply made again; a few rounds are plenty.
    for (int attempt = 0; attempt < 5 && !fd; ++attempt) {
        fd.reset(::open(name.constData(), kFlags | O_CREAT | O_EXCL, 0600));
        created = bool(fd);
        if (!fd && errno == EEXIST)
            fd.reset(::open(name.constData(), kFlags));
        error = errno;
        if (!fd && error != ENOENT)
            break;
    }
    if (!fd) {
        if (error == ELOOP)
            return startUnguarded(QStringLiteral("the lock file %1 is a link, which is not followed").arg(where));
        return startUnguarded(QStringLiteral("cannot open the lock file %1 (%2)").arg(where, systemErrorText(error)));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = errno;
        return startUnguarded(QStringLiteral("cannot read the lock file %1 (%2)").arg(where, systemErrorText(error)));
    }
    if (!S_ISREG(st.st_mode))
        return startUnguarded(QStringLiteral("the lock file %1 is not a regular file").arg(where));
    // Someone else's file in a shared folder: their lock on it must not keep this user out.
    if (st.st_uid != ::geteuid())
        return startUnguarded(QStringLiteral("the lock file %1 belongs to another user").arg(where));
    // A second name: in a shared folder, another user may have linked one of this user's own
    // files there, to be locked (and so kept from this user's program) or written.
    if (st.st_nlink > 1)
        return startUnguarded(
            QStringLiteral("the lock file %1 has %2 names (hard links), one of them perhaps another file of yours")
                .arg(where)
                .arg(st.st_nlink));
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if (error == EWOULDBLOCK)
            return false;
        return startUnguarded(QStringLiteral("cannot lock the lock file %1 (%2)").arg(where, systemErrorText(error)));
    }
    fd_ = std::move(fd);
    // Only for people who look, and only in a file this copy made: a file found there is
    // locked as it is, never emptied or written. The lock alone decides, so a write that fails
    // (a full disk) changes nothing.
    if (created) {
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        [[maybe_unused]] const bool noted = ::pwrite(fd_.get(), pid.constData(), size_t(pid.size()), 0) == pid.size();
    }
    return true;
}

QString SingleCopyGuard::defaultLockFilePath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("padrune.lock"));
    // Shared by every user: one name per user, so that another user's copy is no reason to
    // refuse.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("padrune-%1.lock").arg(::geteuid()));
}

}  // namespace padrune::platform
