// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#ifdef _WIN32
#include "platform/unique_handle.h"
#else
#include "platform/unique_fd.h"
#endif

#include <QString>

namespace padrune::platform {

// Keeps a second copy of the program from running. The running copy holds a lock on a lock
// file; the system lets go of it when the process ends, however it ends. The file itself is
// never removed, so every copy locks the same file and whoever holds the lock is the one copy.
class SingleCopyGuard {
public:
    explicit SingleCopyGuard(const QString &lockFilePath = defaultLockFilePath());
    ~SingleCopyGuard();
    SingleCopyGuard(const SingleCopyGuard &) = delete;
    SingleCopyGuard &operator=(const SingleCopyGuard &) = delete;

    // False only when another running copy holds the lock. True when this is the only running
    // copy (the lock is then held until destruction), and also when the lock file cannot be
    // used at all: a guard that cannot work must not keep the program from starting. Why it
    // cannot is then written to standard error and kept in problem(). Not used: anything but a
    // regular file, a link, a file of another user or one with a second name (hard link). A
    // lock file found in place is locked as it is; only one this copy made is written to (the
    // process id, for people who look).
    bool acquire();

    // Why the guard does not work, empty while it does.
    QString problem() const { return problem_; }
    QString lockFilePath() const { return path_; }

    // In the user's runtime folder; without one, in the shared temporary folder under a name
    // that holds the user id. On Windows in the user's local application data (a folder of
    // the user's alone), in a folder Padrune of its own.
    static QString defaultLockFilePath();

private:
    bool startUnguarded(const QString &why);

    QString path_;
#ifdef _WIN32
    UniqueHandle lock_;
#else
    UniqueFd fd_;
#endif
    QString problem_;
};

}  // namespace padrune::platform
