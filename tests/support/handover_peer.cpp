// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The other end of a handover, in a process of its own, as another start or another copy of the
// program would be:
//   handover_peer send ADDRESS HEX-NAME MILLISECONDS   hands the name over; prints "taken",
//                                                      "no answer" or "failed: REASON"
//   handover_peer listen ADDRESS                       listens as the running copy does; prints
//                                                      "listening", then "got HEX-NAME" for each
//   handover_peer deaf ADDRESS                         takes the connection and never answers,
//                                                      as a copy held up would
//   handover_peer raw ADDRESS HEX-BYTES                (POSIX) sends the bytes as they are, with
//                                                      none of a start's checks; prints "answer
//                                                      HEX" or "closed"
// The names go as hexadecimal, so that any bytes pass. listen and deaf run until their
// standard input closes.
#include "platform/handover.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

using namespace padrune::platform;

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Ends the program once standard input closes, from a thread of its own, so that the event loop
// serves meanwhile.
void endWithStandardInput()
{
    std::thread([] {
        while (std::getchar() != EOF) {}
        std::_Exit(0);
    }).detach();
}

int deaf(const QString &address)
{
#ifdef _WIN32
    const HANDLE pipe =
        ::CreateNamedPipeW(reinterpret_cast<const wchar_t *>(address.utf16()), PIPE_ACCESS_DUPLEX,
                           PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 1;
    say("listening");
    endWithStandardInput();
    ::ConnectNamedPipe(pipe, nullptr);
    for (;;)
        ::Sleep(1000);
#else
    const QByteArray name = QFile::encodeName(address);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::memcpy(to.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::unlink(name.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0 || ::listen(fd, 8) != 0)
        return 1;
    say("listening");
    while (std::getchar() != EOF) {}
    ::unlink(name.constData());
    return 0;
#endif
}

#ifndef _WIN32
int raw(const QString &address, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(address);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::memcpy(to.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0) {
        say("cannot connect");
        return 1;
    }
    (void)::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    char answer[64];
    const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
    say(n > 0 ? "answer " + QByteArray(answer, int(n)).toHex() : QByteArray("closed"));
    return 0;
}
#endif

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    const QString address = args[2];
    if (mode == QLatin1String("send") && args.size() == 5) {
        const Handover handover =
            handOver(address, QByteArray::fromHex(args[3].toLatin1()), std::chrono::milliseconds(args[4].toInt()));
        say(handover.outcome == Handover::Outcome::Taken      ? QByteArray("taken")
            : handover.outcome == Handover::Outcome::NoAnswer ? QByteArray("no answer")
                                                              : "failed: " + handover.reason.toUtf8());
        return 0;
    }
    if (mode == QLatin1String("listen")) {
        HandoverListener listener(address, [](const QByteArray &path) { say("got " + path.toHex()); });
        if (!listener.listen()) {
            say("cannot listen: " + listener.problem().toUtf8());
            return 1;
        }
        say("listening");
        endWithStandardInput();
        return QCoreApplication::exec();
    }
    if (mode == QLatin1String("deaf"))
        return deaf(address);
#ifndef _WIN32
    if (mode == QLatin1String("raw") && args.size() == 4)
        return raw(address, QByteArray::fromHex(args[3].toLatin1()));
#endif
    return 2;
}
