#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace padrune {

namespace {

enum class Holder { RunningCopy, Nobody, Unknown };

// Who holds the lock file. A copy holds a lock on the open file for as long as it runs
// (QLockFile takes one as it creates the file), and the system lets go of it when the process
// ends, however it ends; so unlike the process id written in the file it can neither be
// missing (a crash before the id was written) nor be stale.
Holder holderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Holder::Nobody : Holder::Unknown;
    Holder holder = Holder::Nobody;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        holder = errno == EWOULDBLOCK ? Holder::RunningCopy : Holder::Unknown;
    ::close(fd);
    return holder;
}

// The system's words for why no lock file can be had at the path, found by trying what
// creating or taking it over needs: opening it, and writing a new file beside it.
QString systemReason(const QString &path)
{
    QFile existing(path);
    if (existing.exists() && !existing.open(QIODevice::ReadWrite))
        return existing.errorString();
    existing.close();
    QTemporaryFile probe(path + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    if (probe.write(QByteArray(64, '\n')) != 64 || !probe.flush())
        return probe.errorString();
    return QStringLiteral("unknown reason");
}

}  // namespace

SingleCopyGuard::SingleCopyGuard(const QString &lockFilePath) : path_(lockFilePath), lock_(lockFilePath)
{
    // Only a dead owner makes the lock stale, never its age: a copy may run for days.
    lock_.setStaleLockTime(0);
}

bool SingleCopyGuard::acquire()
{
    problem_.clear();
    if (lock_.isLocked() || lock_.tryLock(0))
        return true;

    QString what = QStringLiteral("cannot create the lock file %1");
    if (lock_.error() == QLockFile::LockFailedError) {
        switch (holderOf(path_)) {
        case Holder::RunningCopy:
            return false;
        case Holder::Unknown:
            // Nothing to ask but the process id in the file, and QLockFile has found it alive.
            if (lock_.getLockInfo(nullptr, nullptr, nullptr))
                return false;
            what = QStringLiteral("cannot read the lock file %1");
            break;
        case Holder::Nobody:
            // Left by a copy that has ended. QLockFile takes such a lock over by itself only
            // when the file names a process that is gone, not when the copy died before it
            // wrote its id, nor where it cannot remove the file.
            lock_.removeStaleLockFile();
            if (lock_.tryLock(0))
                return true;
            if (lock_.error() == QLockFile::LockFailedError)
                what = QStringLiteral("cannot take over the lock file %1, which no running copy holds");
            break;
        }
    }
    problem_ = what.arg(QDir::toNativeSeparators(path_)) + QStringLiteral(" (") + systemReason(path_) +
               QLatin1Char(')');
    const QString line = executableBaseName() +
                         QStringLiteral(": starting without the check for another running copy: ") + problem_ +
                         QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return true;
}

QString SingleCopyGuard::defaultLockFilePath()
{
    // Per user: another user's copy is no reason to refuse.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("padrune.lock"));
}

QString executableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace padrune
