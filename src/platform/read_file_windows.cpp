// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_name.h"
#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "read_file.h"

#include <QDir>

#include <algorithm>
#include <cerrno>

#include <windows.h>

namespace padrune::platform {

namespace {

FileRead failed(QString reason)
{
    FileRead out;
    out.reason = std::move(reason);
    return out;
}

FileRead failedWith(DWORD error)
{
    return failed(windowsErrorText(error));
}

FileRead tooLarge()
{
    FileRead out;
    out.outcome = FileRead::Outcome::TooLarge;
    return out;
}

// The folder the open file lies in, with forward slashes as Qt writes names; empty where the
// system cannot tell.
QByteArray folderOf(HANDLE file)
{
    wchar_t buffer[32768];
    const DWORD n = ::GetFinalPathNameByHandleW(file, buffer, DWORD(std::size(buffer)), FILE_NAME_NORMALIZED);
    if (n == 0 || n >= std::size(buffer))
        return {};
    QString name = QString::fromWCharArray(buffer, int(n));
    // \\?\C:\games\x.adv, or \\?\UNC\server\share\x.adv for a share.
    if (name.startsWith(QLatin1String("\\\\?\\UNC\\")))
        name = QStringLiteral("\\\\") + name.mid(8);
    else if (name.startsWith(QLatin1String("\\\\?\\")))
        name = name.mid(4);
    name = QDir::fromNativeSeparators(name);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // C:/ keeps its slash: C: alone is the drive's working folder, not its root.
    return fileNameBytes(name.left(slash == 2 && name.at(1) == QLatin1Char(':') ? slash + 1 : slash));
}

}  // namespace

FileRead readRegularFile(const QByteArray &path, qint64 maxBytes, FileTrust trust)
{
    // The user's own files lie in the user's own folder; what is to be refused there is a link.
    const DWORD noFollow = trust == FileTrust::UsersOwnOnly ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    const QString name = QDir::toNativeSeparators(fileNameText(path));
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Looked at through a handle that may read nothing but attributes: a pipe or a device
    // (\\.\pipe\..., CON, COM1) answers to a name as a file does, and only a handle tells it
    // apart. Folders open too, so that they are told as folders.
    const UniqueHandle look(::CreateFileW(wide(name), FILE_READ_ATTRIBUTES, kShare, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS | noFollow, nullptr));
    if (!look)
        return failedWith(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(look.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(look.get(), &info))
        return failed(QStringLiteral("It is not a regular file."));
    if (noFollow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return failed(QStringLiteral("It is a link, which is not followed."));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return failed(systemErrorText(EISDIR));
    // The same file opened again to read, through the handle, not the name: nothing swapped in
    // meanwhile is read.
    const UniqueHandle file(::ReOpenFile(look.get(), GENERIC_READ, kShare, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!file)
        return failedWith(::GetLastError());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        return failedWith(::GetLastError());
    if (size.QuadPart > maxBytes)
        return tooLarge();

    FileRead out;
    out.bytes.reserve(qsizetype(size.QuadPart));
    char piece[16384];
    for (;;) {
        const qint64 room = maxBytes + 1 - out.bytes.size();
        DWORD n = 0;
        if (!::ReadFile(file.get(), piece, DWORD(std::min<qint64>(qint64(sizeof piece), room)), &n, nullptr))
            return failedWith(::GetLastError());
        if (n == 0)
            break;
        if (out.bytes.size() + n > maxBytes)
            return tooLarge();
        out.bytes.append(piece, n);
    }
    out.folder = folderOf(file.get());
    out.outcome = FileRead::Outcome::Read;
    return out;
}

FileLookup lookUpFile(const QByteArray &path)
{
    const QString name = QDir::toNativeSeparators(fileNameText(path));
    if (::GetFileAttributesW(wide(name)) != INVALID_FILE_ATTRIBUTES)
        return {FileLookup::Outcome::There, {}};
    const DWORD error = ::GetLastError();
    // A drive that is not there (a stick taken out) has the file gone with it.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_DRIVE ||
        error == ERROR_NOT_READY || error == ERROR_BAD_NETPATH)
        return {FileLookup::Outcome::Gone, {}};
    return {FileLookup::Outcome::NotKnown, windowsErrorText(error)};
}

bool changeWorkingFolder(const QByteArray &folder, QString *reason)
{
    const QString name = QDir::toNativeSeparators(fileNameText(folder));
    if (::SetCurrentDirectoryW(wide(name)))
        return true;
    if (reason)
        *reason = windowsErrorText(::GetLastError());
    return false;
}

QByteArray workingFolder()
{
    wchar_t buffer[32768];
    const DWORD n = ::GetCurrentDirectoryW(DWORD(std::size(buffer)), buffer);
    if (n == 0 || n >= std::size(buffer))
        return {};
    return fileNameBytes(QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(n))));
}

}  // namespace padrune::platform
