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

    // False only when another running copy holds the lock. True when this is the only running
    // copy (the lock is then held until destruction), and also when no lock can be had here at
    // all: a guard that cannot work must not keep the program from starting. Why it cannot is
    // then written to standard error and kept in problem().
    bool acquire();

    // Why the guard does not work, empty while it does.
    QString problem() const { return problem_; }

    static QString defaultLockFilePath();

private:
    QString path_;
    QLockFile lock_;
    QString problem_;
};

// The program's executable file name without its extension.
QString executableBaseName();

}  // namespace padrune
