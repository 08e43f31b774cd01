// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_name.h"
#include "platform/system_error.h"
#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

namespace padrune::platform {

namespace {

// The byte locked: far beyond anything written, because a lock on Windows also keeps other
// handles from reading what it covers, and the process id in the file is for people to read.
constexpr DWORD kLockedByteHigh = 0x80000000;

}  // namespace

SingleCopyGuard::SingleCopyGuard(const QString &lockFilePath) : path_(lockFilePath)
{}

// Closing lets go of the lock; the file stays for the next copy.
SingleCopyGuard::~SingleCopyGuard() = default;

bool SingleCopyGuard::acquire()
{
    if (lock_)
        return true;
    problem_.clear();
    const QString where = QDir::toNativeSeparators(path_);

    // The lock file's own folder is made on the first start; the folder it sits in is the
    // user's local application data, which the system makes.
    const QFileInfo info(path_);
    if (!info.dir().exists())
        QDir().mkdir(info.absolutePath());

    // Never through a link, and every copy may open the file while another holds it: the
    // lock alone decides.
    UniqueHandle file(::CreateFileW(wide(where), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        return startUnguarded(QStringLiteral("cannot open the lock file %1 (%2)").arg(where, windowsErrorText(error)));
    }
    BY_HANDLE_FILE_INFORMATION st{};
    if (!::GetFileInformationByHandle(file.get(), &st)) {
        const DWORD error = ::GetLastError();
        return startUnguarded(QStringLiteral("cannot read the lock file %1 (%2)").arg(where, windowsErrorText(error)));
    }
    if (st.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return startUnguarded(QStringLiteral("the lock file %1 is a link, which is not followed").arg(where));
    if ((st.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || ::GetFileType(file.get()) != FILE_TYPE_DISK)
        return startUnguarded(QStringLiteral("the lock file %1 is not a regular file").arg(where));

    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
            return false;
        return startUnguarded(QStringLiteral("cannot lock the lock file %1 (%2)").arg(where, windowsErrorText(error)));
    }
    lock_ = std::move(file);
    // Only for people who look: the lock alone decides, so a write that fails (a full disk)
    // changes nothing.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    DWORD written = 0;
    [[maybe_unused]] const bool noted = ::SetFilePointer(lock_.get(), 0, nullptr, FILE_BEGIN) == 0 &&
                                        ::SetEndOfFile(lock_.get()) &&
                                        ::WriteFile(lock_.get(), pid.constData(), DWORD(pid.size()), &written, nullptr);
    return true;
}

QString SingleCopyGuard::defaultLockFilePath()
{
    // %LOCALAPPDATA%: the user's own on this machine, roaming nowhere.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!local.isEmpty())
        return QDir(local).filePath(QStringLiteral("Padrune/padrune.lock"));
    // The user's own temporary folder.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("padrune.lock"));
}

}  // namespace padrune::platform
