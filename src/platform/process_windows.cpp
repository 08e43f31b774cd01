// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "process.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace padrune::platform {

namespace {

bool usable(DWORD stream)
{
    const HANDLE handle = ::GetStdHandle(stream);
    return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void holdStandardStreams()
{}

bool standardStreamsReachUser()
{
    if (usable(STD_OUTPUT_HANDLE) || usable(STD_ERROR_HANDLE))
        return true;
    // The command prompt does not wait for a program with windows, so the answer comes after its
    // next prompt; it is still where the user asked.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    return std::freopen("CONOUT$", "w", stdout) && std::freopen("CONOUT$", "w", stderr);
}

void writeStandardOutputBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // The text written before goes out in text mode, as it was meant to.
    (void)std::fflush(stdout);
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout);
}

FileRead readStandardInput(qint64 maxBytes)
{
    FileRead read;
    // A program with windows started without a console has no standard input at all.
    if (::_fileno(stdin) < 0) {
        read.reason = systemErrorText(EBADF);
        return read;
    }
    (void)::_setmode(::_fileno(stdin), _O_BINARY);
    QByteArray bytes;
    char buffer[65536];
    std::size_t n = 0;
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, qsizetype(n));
        // One byte more than may be is enough to refuse: the rest is left unread.
        if (bytes.size() > maxBytes) {
            read.outcome = FileRead::Outcome::TooLarge;
            return read;
        }
    }
    if (std::ferror(stdin)) {
        read.reason = systemErrorText(errno != 0 ? errno : EIO);
        return read;
    }
    read.outcome = FileRead::Outcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

bool streamLeadsSomewhere(std::FILE *stream)
{
    // A program with windows started without a console has streams with no handle behind them.
    // The runtime marks those with -2.
    const int fd = ::_fileno(stream);
    const intptr_t os = fd < 0 ? -1 : ::_get_osfhandle(fd);
    if (os == -1 || os == -2)
        return false;
    return ::GetFileType(reinterpret_cast<HANDLE>(os)) != FILE_TYPE_UNKNOWN;
}

void showAnswerInABox(const QString &text, bool error)
{
    const QString title = QStringLiteral("Padrune");
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()),
                  reinterpret_cast<const wchar_t *>(title.utf16()),
                  MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void keepDpiAwarenessOfManifest()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=2");
}

void onTerminationRequest(QObject *, std::function<void()>)
{}

}  // namespace padrune::platform
