// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_error.h"

#include <windows.h>

namespace padrune::platform {

// Asks the system for its own message for the code. With FORMAT_MESSAGE_ALLOCATE_BUFFER the system
// allocates the text and writes its address into buffer, which is why the pointer's address is
// cast and passed. Inserts are ignored, so a message with placeholders comes back as it stands.
QString windowsErrorText(unsigned long error)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    // length counts the characters written, and zero means the system has no text for the code.
    // The buffer is handed to LocalFree right after the copy, whatever the outcome.
    QString text = length ? QString::fromWCharArray(buffer, int(length)) : QString();
    ::LocalFree(buffer);
    // System messages end in a line break, so a text ending in ".\r\n" becomes one ending in "."
    // and the full stop is then the last character.
    text = text.trimmed();
    // Only one full stop goes, so callers can add their own; windowsErrorReason puts it back in
    // its default case.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // An unknown code, or a text that was nothing but blanks and a dot, falls back to the number:
    // code 12345 gives "Windows error 12345".
    return text.isEmpty() ? QStringLiteral("Windows error %1").arg(error) : text;
}

// Windows' words name the error ("Sharing violation", "The network name cannot be found"),
// seldom what the user can do about it.
QString windowsErrorReason(unsigned long error)
{
    // Codes that call for the same action share one sentence. Each result is a whole sentence
    // ending in a full stop, unlike the result of windowsErrorText.
    switch (error) {
    // A sharing violation, a lock violation and a mapped section all mean another handle holds the
    // file.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("The file is open in another program; close it there and try again.");
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
        return QStringLiteral(
            "Windows does not let you change it (access denied); choose a folder of your own, "
            "such as Documents, or ask the computer's administrator.");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral(
            "The disk is read-only (write-protected); choose another disk, or lift its write "
            "protection and try again.");
    // A missing file and a missing folder or drive get different sentences, so the user knows
    // which part of the path is gone.
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("There is no such file; it may have been moved, renamed or deleted.");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return QStringLiteral(
            "There is no such folder; it may have been moved, renamed or deleted, or its drive "
            "taken away.");
    case ERROR_NOT_READY:
        return QStringLiteral("The drive is not ready; put its disk in and try again.");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("The disk is full; make room on it, or choose another disk, and try again.");
    // Every one of these network codes gets the same advice: check the connection.
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_REM_NOT_LIST:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_NO_NETWORK:
        return QStringLiteral("The network folder cannot be reached; check the network connection and try again.");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral(
            "The path is longer than Windows takes here (260 characters); move the file to a "
            "folder with a shorter path, or have long paths turned on in Windows.");
    default:
        // The full stop that windowsErrorText strips is put back, so this text reads as a sentence
        // like the cases above.
        return windowsErrorText(error) + QLatin1Char('.');
    }
}

}  // namespace padrune::platform
