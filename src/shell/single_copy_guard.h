#pragma once

#include <QLockFile>
#include <QString>

namespace padrune {

// Keeps a second copy of the program from running. The lock is a file that holds the owner's
// process id: a copy that crashed leaves a lock whose process is gone, and the next start
// takes it over.
class SingleCopyGuard {
public:
    explicit SingleCopyGuard(const QString &lockFilePath = defaultLockFilePath());

    // True when this is the only running copy; the lock is then held until destruction.
    bool acquire();

    static QString defaultLockFilePath();

private:
    QLockFile lock_;
};

// The program's executable file name without its extension.
QString executableBaseName();

}  // namespace padrune
