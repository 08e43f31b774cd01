// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_kind.h"
#include "platform/unique_handle.h"

#include <QDir>

#include <windows.h>

namespace padrune::platform {

// Named pipes and devices (\\.\pipe\..., \\.\COM1, CON) answer to names as files do, and look
// like files by their attributes; only an open handle tells them apart.
FileKind fileKind(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    const UniqueHandle file(::CreateFileW(reinterpret_cast<const wchar_t *>(name.utf16()), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return ::GetLastError() == ERROR_PIPE_BUSY ? FileKind::Other : FileKind::Missing;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileKind::Other;
    return FileKind::Regular;
}

}  // namespace padrune::platform
