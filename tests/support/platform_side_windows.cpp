// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "platform_side.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>

namespace padrune::test {

namespace {

// SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, which MinGW-w64 10's headers lack: a link made
// in Developer Mode without an administrator's rights.
constexpr DWORD kUnprivilegedLink = 0x2;

const wchar_t *wide(const QString &path)
{
    // The pointer is into path's own buffer, so it lasts only as long as that QString; the
    // temporaries passed here live until the end of the full expression that holds the Win32 call.
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

HANDLE handleOf(std::intptr_t handle)
{
    // Undoes the cast in the constructor, which keeps the HANDLE in the same intptr_t field that
    // holds a descriptor on POSIX.
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::vector<platform::detail::NewFileKind> newFileKinds()
{
    // One kind only, so each case of the table runs once here.
    return {platform::detail::NewFileKind::UnnamedWherePossible};
}

bool giveTheUsersMark(const QString &path)
{
    // SetFileAttributesW sets the attributes to exactly this value, hidden plus archive; its
    // nonzero BOOL becomes true.
    return ::SetFileAttributesW(wide(QDir::toNativeSeparators(path)), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
}

bool hasTheUsersMark(const QString &path)
{
    const DWORD attributes = ::GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
    // Only the hidden bit is checked; INVALID_FILE_ATTRIBUTES, which has every bit set, is ruled
    // out first so a missing file does not read as hidden.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

QStringList readOnlyDiskReasons(const QString &shownFolder)
{
    const QString folder = QStringLiteral("The folder %1 cannot be written. ").arg(shownFolder);
    // Both reasons start with the same sentence naming the folder, so a test may accept either
    // whole text.
    return {folder + QStringLiteral("The disk is read-only (write-protected); choose another disk, or lift its write "
                                    "protection and try again."),
            folder + QStringLiteral("Windows does not let you change it (access denied); choose a folder of your own, "
                                    "such as Documents, or ask the computer's administrator.")};
}

bool makeSymbolicLink(const QString &target, const QString &link, QString &why)
{
    const QString native = QDir::toNativeSeparators(link);
    // The unprivileged flag lets a machine in Developer Mode make the link without administrator
    // rights.
    if (::CreateSymbolicLinkW(wide(native), wide(QDir::toNativeSeparators(target)), kUnprivilegedLink)) {
        const DWORD attributes = ::GetFileAttributesW(wide(native));
        // Success is confirmed by reading back the reparse-point attribute; where it is absent,
        // ERROR_NOT_A_REPARSE_POINT is set so the failure text below reports that.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
        ::SetLastError(ERROR_NOT_A_REPARSE_POINT);
    }
    // GetLastError holds either the failed CreateSymbolicLinkW's error or the one set above.
    why = QStringLiteral("this system makes no symbolic link here (%1); Wine 8 makes none")
              .arg(platform::windowsErrorText(::GetLastError()));
    return false;
}

QString readOnlyFolder(const QTemporaryDir &, std::unique_ptr<SmallTmpfs> &disk, QString &skip)
{
    // The temporary folder is not used here; the read-only disk is the place, and skip is set when
    // it did not mount.
    disk = std::make_unique<SmallTmpfs>(SmallTmpfs::Mode::ReadOnly);
    if (!disk->mounted())
        skip = disk->why();
    return disk->filePath(QStringLiteral("padrune.lock"));
}

QByteArray lockFileTakenOver(const QByteArray &)
{
    // The process id in decimal followed by a newline, e.g. "4321\n" for process 4321.
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n';
}

// OPEN_ALWAYS creates the file where it is missing and opens it otherwise; sharing read, write and
// delete lets the guard open the same file alongside. On failure the handle is
// INVALID_HANDLE_VALUE, which opened() tests.
CopyAboutToLock::CopyAboutToLock(const QString &path)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr)))
{}

CopyAboutToLock::~CopyAboutToLock()
{
    if (opened())
        ::CloseHandle(handleOf(handle_));
}

bool CopyAboutToLock::opened() const
{
    return handleOf(handle_) != INVALID_HANDLE_VALUE;
}

bool CopyAboutToLock::findsItLocked()
{
    // The whole file: whichever byte the guard locks, this overlaps it.
    OVERLAPPED at{};
    // MAXDWORD for both halves of the length covers every offset from zero; FAIL_IMMEDIATELY makes
    // the call return instead of waiting.
    if (::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &at)) {
        ::UnlockFileEx(handleOf(handle_), 0, MAXDWORD, MAXDWORD, &at);
        // The lock was free: it is released at once so the guard can still take it, and the answer
        // is false.
        return false;
    }
    const DWORD error = ::GetLastError();
    // A lock violation or pending I/O counts as held by another; any other error reads as not
    // locked.
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
}

}  // namespace padrune::test
