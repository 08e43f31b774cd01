// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "process.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace padrune::platform {

namespace {

// Which of standard input, output and error were closed when the program started.
bool closedAtStart[3] = {};

bool closedAtStartOf(int fd)
{
    return fd >= 0 && fd < 3 && closedAtStart[fd];
}

}  // namespace

void holdStandardStreams()
{
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedAtStart[fd] = true;
        // The lowest free number is this one, as those below it are open by now.
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            (void)::dup2(null, fd);
            (void)::close(null);
        }
    }
}

// A program started without a terminal writes where it was started to write (a desktop's log);
// there is no other place to look for.
bool standardStreamsReachUser()
{
    return true;
}

void writeStandardOutputBytes(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        (void)std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout);
}

FileRead readStandardInput(qint64 maxBytes)
{
    FileRead read;
    if (closedAtStartOf(STDIN_FILENO)) {
        read.reason = systemErrorText(EBADF);
        return read;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.reason = systemErrorText(errno);
            return read;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        // One byte more than may be is enough to refuse: the rest is left unread.
        if (bytes.size() > maxBytes) {
            read.outcome = FileRead::Outcome::TooLarge;
            return read;
        }
    }
    read.outcome = FileRead::Outcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

bool streamLeadsSomewhere(std::FILE *stream)
{
    const int fd = ::fileno(stream);
    return !closedAtStartOf(fd) && ::fcntl(fd, F_GETFD) != -1;
}

void showAnswerInABox(const QString &, bool)
{}

void keepDpiAwarenessOfManifest()
{}

namespace {

// The write end of the pipe the signal handler says it was called through: a handler may do
// little more than write(2).
int terminationWriteEnd = -1;

extern "C" void onTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: one is enough.
    [[maybe_unused]] const ssize_t written = ::write(terminationWriteEnd, &byte, 1);
    errno = saved;
}

}  // namespace

void onTerminationRequest(QObject *context, std::function<void()> handler)
{
    int ends[2];
    if (terminationWriteEnd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    terminationWriteEnd = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [readEnd = ends[0], handler] {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {}
        handler();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

}  // namespace padrune::platform
