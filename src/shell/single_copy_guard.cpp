#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace padrune {

SingleCopyGuard::SingleCopyGuard(const QString &lockFilePath) : lock_(lockFilePath)
{
    // Only a dead owner makes the lock stale, never its age: a copy may run for days.
    lock_.setStaleLockTime(0);
}

bool SingleCopyGuard::acquire()
{
    return lock_.isLocked() || lock_.tryLock(0);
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
