// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Handing a file over, what only POSIX systems have: other users' programs at either end, a
// socket left behind by a copy that was killed, clients that send rubbish.
#include "platform/handover.h"
#include "platform/unique_fd.h"
#include "support/files.h"
#include "support/handover_peer.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace padrune::platform {

// How often the listener in this process has looked for a start to take (see accept4 below).
std::atomic<int> acceptCalls{0};

namespace {

using namespace std::chrono_literals;
using test::HandoverPeer;

const QStringList kAsNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                            QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"), QStringLiteral("--")};

// Why another user cannot be acted here; empty where it can.
QString whyNoOtherUser()
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to run a program as another user (CI runs as root)");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is not installed (util-linux)");
    return {};
}

QString addressOf(const QString &folder)
{
    return handoverAddress(QDir(folder).filePath(QStringLiteral("padrune.lock")));
}

// Nothing another user runs can hand the user's program a file: the socket's folder keeps it
// out, and where the socket can be reached all the same, the check of who connects does.
TEST(HandoverBetweenUsers, AnotherUsersProgramCannotHandOverAFile)
{
    if (const QString why = whyNoOtherUser(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    test::RunningCopy running(addressOf(folder));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
    const QStringList send{QStringLiteral("send"), addressOf(folder),
                           QString::fromLatin1(QByteArray("/tmp/x.adv").toHex()), QStringLiteral("2000")};
    {
        HandoverPeer other(send, kAsNobody);
        EXPECT_EQ(other.line(), QByteArray("failed: nothing takes files at ") + QFile::encodeName(addressOf(folder)) +
                                    " (" + std::strerror(EACCES) + ")");
    }
    // The folder and the socket opened to everybody: a start of another user's sees that the
    // program that answers is not its user's, and one that does not look is let go unanswered.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(addressOf(folder)).constData(), 0666), 0);
    {
        HandoverPeer other(send, kAsNobody);
        EXPECT_EQ(other.line(), QByteArray("failed: the program that answers at ") +
                                    QFile::encodeName(addressOf(folder)) + " is not the user's");
    }
    {
        const QByteArray message = QByteArray(detail::kHandoverGreeting) + "/tmp/x.adv" + '\0';
        HandoverPeer other({QStringLiteral("raw"), addressOf(folder), QString::fromLatin1(message.toHex())}, kAsNobody);
        EXPECT_EQ(other.line(), QByteArray("closed"));
    }
    EXPECT_TRUE(running.received.isEmpty());
}

// Nor is the user's file handed to another user's program listening where the user's would.
TEST(HandoverBetweenUsers, AnotherUsersListenerIsNotHandedAFile)
{
    if (const QString why = whyNoOtherUser(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    HandoverPeer other({QStringLiteral("listen"), addressOf(dir.path())}, kAsNobody);
    ASSERT_EQ(other.line(), QByteArray("listening"));
    ASSERT_EQ(::chmod(QFile::encodeName(addressOf(dir.path())).constData(), 0666), 0);

    const Handover handover = handOver(addressOf(dir.path()), "/tmp/x.adv", 2000ms);

    EXPECT_EQ(handover.outcome, Handover::Outcome::Failed);
    EXPECT_EQ(handover.reason,
              QStringLiteral("the program that answers at %1 is not the user's").arg(addressOf(dir.path())));
    other.process.closeWriteChannel();
    ASSERT_TRUE(other.process.waitForFinished(5000));
    EXPECT_EQ(other.process.readAll(), QByteArray());
}

// The socket of a copy that was killed is still there; the next copy, which holds the lock now,
// listens in its place. Anything else there is left as it is.
TEST(HandoverPlace, ASocketLeftByAKilledCopyIsTakenOverAndAnythingElseLeftAlone)
{
    QTemporaryDir dir;
    {
        HandoverPeer killed({QStringLiteral("listen"), addressOf(dir.path())});
        ASSERT_EQ(killed.line(), QByteArray("listening"));
        killed.process.kill();
        ASSERT_TRUE(killed.process.waitForFinished(5000));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(addressOf(dir.path())).constData(), &st), 0);
    ASSERT_TRUE(S_ISSOCK(st.st_mode));
    {
        test::RunningCopy running(addressOf(dir.path()));
        ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
        HandoverPeer start({QStringLiteral("send"), addressOf(dir.path()),
                            QString::fromLatin1(QByteArray("/tmp/x.adv").toHex()), QStringLiteral("5000")});
        EXPECT_EQ(start.line(), QByteArray("taken"));
        EXPECT_EQ(running.received, QList<QByteArray>{"/tmp/x.adv"});
    }
    // Gone with the copy that made it.
    EXPECT_FALSE(QFile::exists(addressOf(dir.path())));

    test::writeRaw(addressOf(dir.path()), "a file of the user's\n");
    test::RunningCopy refused(addressOf(dir.path()));
    EXPECT_FALSE(refused.listener.listen());
    EXPECT_EQ(refused.listener.problem(),
              QStringLiteral("%1 is in the way: it is not a socket of the user's").arg(addressOf(dir.path())));
    EXPECT_EQ(test::readAll(addressOf(dir.path())), QByteArray("a file of the user's\n"));
}

// A client that sends what is no handover is let go at once; the next start is served.
TEST(HandoverPlace, RubbishIsLetGoAndTheNextStartIsServed)
{
    QTemporaryDir dir;
    test::RunningCopy running(addressOf(dir.path()));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
    const QByteArray name = QFile::encodeName(addressOf(dir.path()));
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::memcpy(to.sun_path, name.constData(), size_t(name.size()));
    const UniqueFd rubbish(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::connect(rubbish.get(), reinterpret_cast<const sockaddr *>(&to), sizeof to), 0);
    ASSERT_EQ(::write(rubbish.get(), "GET / HTTP/1.1\r\n\r\n", 18), 18);
    // Let go: the client reads the end of the connection, and no answer.
    char answer[16];
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::recv(rubbish.get(), answer, sizeof answer, MSG_DONTWAIT) == 0; }, 5000));

    HandoverPeer start({QStringLiteral("send"), addressOf(dir.path()),
                        QString::fromLatin1(QByteArray("/tmp/x.adv").toHex()), QStringLiteral("5000")});
    EXPECT_EQ(start.line(), QByteArray("taken"));
    EXPECT_EQ(running.received, QList<QByteArray>{"/tmp/x.adv"});
}

// The descriptors the process holds.
int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// A start's end, connected and saying nothing; none where the listener's queue is full.
UniqueFd idleStart(const QString &address)
{
    const QByteArray name = QFile::encodeName(address);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::memcpy(to.sun_path, name.constData(), size_t(name.size()));
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0)
        fd.reset();
    return fd;
}

// Starts that connect and say nothing, many at once: the listener holds no more than its share
// of descriptors for them (the program needs its own for the games it keeps), the others wait in
// the queue or are turned away; once they go, the next start is served.
TEST(HandoverPlace, ManyStartsAtOnceHoldOnlyAFewDescriptors)
{
    QTemporaryDir dir;
    test::RunningCopy running(addressOf(dir.path()));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
    const int before = openDescriptors();

    // Each connects while the listener takes what it takes.
    std::vector<UniqueFd> starts;
    for (int n = 0; n < 100; ++n) {
        if (UniqueFd start = idleStart(addressOf(dir.path())))
            starts.push_back(std::move(start));
        QCoreApplication::processEvents();
    }
    const int taken = openDescriptors() - before - int(starts.size());

    EXPECT_EQ(taken, int(detail::kMaxHandoverConnections));
    EXPECT_LT(starts.size(), 100u);

    starts.clear();
    HandoverPeer start({QStringLiteral("send"), addressOf(dir.path()),
                        QString::fromLatin1(QByteArray("/tmp/x.adv").toHex()), QStringLiteral("5000")});
    EXPECT_EQ(start.line(), QByteArray("taken"));
    EXPECT_EQ(running.received, QList<QByteArray>{"/tmp/x.adv"});
}

// At the file-handle limit no start can be taken, and the socket stays readable with those
// waiting: the listener waits a while before it looks again instead of spinning (which took a
// core whole, and the descriptors the games kept for recovery need); once there is room again,
// the next start is served.
TEST(HandoverPlace, AtTheFileHandleLimitTheListenerWaitsInsteadOfSpinning)
{
    QTemporaryDir dir;
    test::RunningCopy running(addressOf(dir.path()));
    ASSERT_TRUE(running.listener.listen()) << running.listener.problem().toStdString();
    std::vector<UniqueFd> waiting;
    for (int n = 0; n < 4; ++n)
        waiting.push_back(idleStart(addressOf(dir.path())));
    ASSERT_TRUE(waiting.back());

    // Every descriptor the process may have is taken.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit lowered = limit;
    lowered.rlim_cur = rlim_t(lowestFree);
    const int before = acceptCalls;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    // Looking again at once, it tried hundreds of thousands of times a second.
    EXPECT_LT(acceptCalls - before, 20);

    waiting.clear();
    HandoverPeer start({QStringLiteral("send"), addressOf(dir.path()),
                        QString::fromLatin1(QByteArray("/tmp/x.adv").toHex()), QStringLiteral("5000")});
    EXPECT_EQ(start.line(), QByteArray("taken"));
    EXPECT_EQ(running.received, QList<QByteArray>{"/tmp/x.adv"});
}

}  // namespace
}  // namespace padrune::platform

// Every accept4 of this process is counted on its way to the C library's: the listener's
// attempts to take a start, which only the system call shows.
extern "C" int accept4(int fd, sockaddr *address, socklen_t *length, int flags)
{
    using Accept4 = int (*)(int, sockaddr *, socklen_t *, int);
    static const auto next = reinterpret_cast<Accept4>(::dlsym(RTLD_NEXT, "accept4"));
    ++padrune::platform::acceptCalls;
    return next(fd, address, length, flags);
}
