// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy guard's faults that only POSIX systems have: hard links, other users' files,
// FIFOs, the shared temporary folder; and a race held up with strace.
#include "platform/single_copy_guard.h"
#include "support/files.h"
#include "support/other_copy.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace padrune {
namespace {

using test::OtherCopy;
using test::writeRaw;

// In the shared temporary folder another user may give one of this user's files the lock
// file's name (a hard link, where the system allows it): locked, it would keep the user's
// program out at that user's will; written, the user's file would be lost.
TEST(SingleCopyGuard, AFileWithASecondNameIsNeitherLockedNorWritten)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    writeRaw(notes, "my notes\n");
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(path).constData()), 0);

    platform::SingleCopyGuard guard(path);
    ::testing::internal::CaptureStderr();
    const bool started = guard.acquire();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(started);
    EXPECT_EQ(guard.problem(),
              QStringLiteral("the lock file %1 has 2 names (hard links), one of them perhaps another file of yours")
                  .arg(path));
    EXPECT_TRUE(printed.contains(guard.problem())) << printed.toStdString();
    EXPECT_EQ(test::readAll(notes), QByteArray("my notes\n"));
    const int other = ::open(QFile::encodeName(notes).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);  // not held by the guard
    ::close(other);
}

TEST(SingleCopyGuard, WithoutARuntimeFolderTheSharedFallbackIsPerUser)
{
    // XDG_RUNTIME_DIR unusable and the runtime folder Qt would make in the temporary folder
    // taken by a file: Qt has no runtime folder to give.
    QTemporaryDir shared;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    writeRaw(shared.filePath(QStringLiteral("not-a-folder")), "x");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared.filePath(QStringLiteral("not-a-folder"))));
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    const passwd *user = ::getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    writeRaw(shared.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)), "x");

    const QString path = platform::SingleCopyGuard::defaultLockFilePath();

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTmp);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    if (savedRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    if (!path.startsWith(shared.path()))
        GTEST_SKIP() << "Qt found a runtime folder anyway: " << path.toStdString();
    EXPECT_EQ(path, QDir(shared.path()).filePath(QStringLiteral("padrune-%1.lock").arg(geteuid())));
}

// Root only: a lock file owned by someone else in a shared folder.
TEST(SingleCopyGuard, ALockFileOfAnotherUserDoesNotKeepYouOut)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user (CI runs as root)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    const int theirs = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(theirs, 0);
    ASSERT_EQ(::fchown(theirs, 65534, 65534), 0);      // nobody
    ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);  // and their copy runs

    platform::SingleCopyGuard guard(path);
    ::testing::internal::CaptureStderr();
    const bool started = guard.acquire();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(started);
    EXPECT_TRUE(guard.problem().contains(path)) << guard.problem().toStdString();
    EXPECT_TRUE(guard.problem().contains(QLatin1String("another user"))) << guard.problem().toStdString();
    EXPECT_TRUE(printed.contains(guard.problem())) << printed.toStdString();
    ::close(theirs);
}

TEST(SingleCopyGuard, AFifoAtTheLockPathDoesNotHoldUpTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    // In another process, so that a start that hangs fails this case instead of the suite.
    OtherCopy copy(path);
    EXPECT_EQ(copy.outcome(), QByteArray("unguarded"));
    const QString why = QString::fromLocal8Bit(copy.process.readAllStandardError());
    EXPECT_TRUE(why.contains(path) && why.contains(QLatin1String("not a regular file"))) << why.toStdString();
}

// Whether the process is inside its lock call (flock) on the file at path, as a tracer holds it
// at the call's entry; its tracer's process id goes to tracer.
bool inLockCallOn(qint64 pid, const QString &path, pid_t &tracer)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    // "73 0x3 0x6 ...": the call's number, then its arguments, the file descriptor first.
    const QList<QByteArray> fields = call.readAll().trimmed().split(' ');
    bool ok = false;
    if (fields.size() < 2 || fields[0].toLong(&ok) != SYS_flock || !ok)
        return false;
    const long fd = fields[1].toLong(&ok, 16);
    if (!ok)
        return false;
    char target[4096];
    const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd).toLocal8Bit();
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || QByteArray(target, int(length)) != QFile::encodeName(QFileInfo(path).canonicalFilePath()))
        return false;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("TracerPid:"))
            tracer = pid_t(line.mid(10).trimmed().toInt());
    }
    return tracer > 0;
}

TEST(SingleCopyGuard, OfTwoCopiesStartedTogetherExactlyOneRuns)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "needs strace to hold the first copy up inside its lock call";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));

    // The first copy is held up as it enters its lock call, after it has opened the file, until
    // this test lets it go. Its tracer runs beside it (-D), so that the copy is the process
    // started here; ended, the tracer lets the copy go on (-I1: it takes the signal even while
    // it holds the copy).
    OtherCopy first(path, strace,
                    {QStringLiteral("-D"), QStringLiteral("-I1"), QStringLiteral("-qq"), QStringLiteral("-o"),
                     QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=flock"),
                     QStringLiteral("-e"), QStringLiteral("inject=flock:delay_enter=600000000:when=1")});
    ASSERT_TRUE(first.process.waitForStarted());
    const qint64 pid = first.process.processId();
    pid_t tracer = 0;
    const bool held = QTest::qWaitFor(
        [&] { return inLockCallOn(pid, path, tracer) || first.process.state() == QProcess::NotRunning; }, 60000);
    if (first.process.state() == QProcess::NotRunning) {
        const QByteArray why = first.process.readAllStandardError().trimmed();
        if (why.startsWith("strace: "))
            GTEST_SKIP() << "strace cannot run the copy here: " << why.toStdString();
        FAIL() << "the first copy ended before its lock call: " << why.toStdString();
    }
    ASSERT_TRUE(held) << "the first copy never came to its lock call";

    platform::SingleCopyGuard second(path);
    const bool secondRuns = second.acquire() && second.problem().isEmpty();
    // Otherwise the first had locked or given up before the second tried: no race was run.
    ASSERT_TRUE(inLockCallOn(pid, path, tracer)) << "the first copy left its lock call before the second tried";
    ASSERT_EQ(::kill(tracer, SIGTERM), 0);
    const bool firstRuns = first.runs();

    EXPECT_NE(firstRuns, secondRuns) << "first: " << first.said.toStdString() << ", second "
                                     << (secondRuns ? "runs" : "refused");
    EXPECT_TRUE(first.said == "locked" || first.said == "refused") << first.said.toStdString();
}

}  // namespace
}  // namespace padrune
