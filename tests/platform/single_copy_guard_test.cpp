// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy guard on either system: what each sets up differently is in
// support/platform_side; the cases of one system alone are in single_copy_guard_posix_test.cpp
// and single_copy_guard_windows_test.cpp.
#include "platform/single_copy_guard.h"

#include "support/files.h"
#include "support/other_copy.h"
#include "support/platform_side.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace padrune {
namespace {

using test::OtherCopy;
using test::writeRaw;

// A lock file found in place: left by an earlier run, by a crash before the process id was
// written, damaged on disk, or opened by a copy that is about to lock it. No running copy holds
// it. It is locked as it is, the same file: taken from a copy about to lock it, both would run.
struct FoundCase {
    const char *label;
    std::optional<QByteArray> contents;  // nullopt: none until the copy about to lock makes it
    bool aCopyIsAboutToLockIt;
    friend void PrintTo(const FoundCase &c, std::ostream *os) { *os << c.label; }
};

class LockFileFoundInPlace : public ::testing::TestWithParam<FoundCase> {};

TEST_P(LockFileFoundInPlace, IsTakenAsItIsAndGuardsAgainstTheNextCopy)
{
    const FoundCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    if (c.contents)
        writeRaw(path, *c.contents);
    std::optional<test::CopyAboutToLock> aboutToLock;
    if (c.aCopyIsAboutToLockIt) {
        aboutToLock.emplace(path);
        ASSERT_TRUE(aboutToLock->opened());
    }

    platform::SingleCopyGuard guard(path);
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();

    // Taken over, not merely ignored: it keeps the next copy out.
    EXPECT_EQ(test::readAll(path), test::lockFileTakenOver(c.contents.value_or(QByteArray())));
    platform::SingleCopyGuard second(path);
    EXPECT_FALSE(second.acquire());
    if (aboutToLock) {
        EXPECT_TRUE(aboutToLock->findsItLocked());
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, LockFileFoundInPlace,
                         ::testing::Values(FoundCase{"empty", QByteArray(), false},
                                           FoundCase{"anEarlierProcessId", QByteArray("4242\n"), false},
                                           FoundCase{"garbled", QByteArray("\xff\xfe\x00garbage", 10), false},
                                           FoundCase{"madeByACopyAboutToLockIt", std::nullopt, true},
                                           FoundCase{"emptyAndOpenInACopyAboutToLockIt", QByteArray(), true},
                                           FoundCase{"garbledAndOpenInACopyAboutToLockIt",
                                                     QByteArray("\xff\xfe\x00garbage", 10), true}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(SingleCopyGuard, ALockFileItMakesNamesItsProcess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    platform::SingleCopyGuard guard(path);
    ASSERT_TRUE(guard.acquire());
    EXPECT_EQ(test::readAll(path), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
}

// A place where no lock file can be made or taken over. prepare() returns the lock file's
// path, or sets skip when this machine cannot make such a place.
struct UnusableCase {
    const char *label;
    std::function<QString(const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip)> prepare;
    friend void PrintTo(const UnusableCase &c, std::ostream *os) { *os << c.label; }
};

class UnusableLockPlace : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableLockPlace, StartsAnywayAndSaysWhyOnStandardError)
{
    QTemporaryDir dir;
    std::unique_ptr<test::SmallTmpfs> disk;
    QString skip;
    const QString path = GetParam().prepare(dir, disk, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_FALSE(path.isEmpty());

    platform::SingleCopyGuard guard(path);
    ::testing::internal::CaptureStderr();
    const bool started = guard.acquire();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(started);
    EXPECT_TRUE(guard.problem().contains(QDir::toNativeSeparators(path))) << guard.problem().toStdString();
    EXPECT_TRUE(printed.contains(guard.problem())) << printed.toStdString();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableLockPlace,
    ::testing::Values(UnusableCase{"readOnlyFolder", test::readOnlyFolder},
                      UnusableCase{"folderIsAFile",
                                   [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                                       const QString file = dir.filePath(QStringLiteral("Padrune"));
                                       writeRaw(file, "not a folder");
                                       return file + QStringLiteral("/padrune.lock");
                                   }},
                      UnusableCase{"lockIsAFolder",
                                   [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                                       QDir(dir.path()).mkdir(QStringLiteral("padrune.lock"));
                                       return dir.filePath(QStringLiteral("padrune.lock"));
                                   }},
                      // Planted in a shared folder, a link could lead the lock anywhere; it is not followed.
                      UnusableCase{"lockIsALink",
                                   [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &, QString &skip) {
                                       writeRaw(dir.filePath(QStringLiteral("elsewhere")), QByteArray());
                                       const QString path = dir.filePath(QStringLiteral("padrune.lock"));
                                       test::makeSymbolicLink(dir.filePath(QStringLiteral("elsewhere")), path, skip);
                                       return path;
                                   }}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(SingleCopyGuard, AFullDiskDoesNotStopIt)
{
    // The lock is the file's lock, not its contents: an empty file does.
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    ASSERT_TRUE(disk.fill());
    const QString path = disk.filePath(QStringLiteral("padrune.lock"));

    platform::SingleCopyGuard guard(path);
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();
    platform::SingleCopyGuard second(path);
    EXPECT_FALSE(second.acquire());
}

TEST(SingleCopyGuard, RefusesWhileAnotherCopyRunsAndStartsOnceItHasEnded)
{
    struct Ending {
        const char *label;
        std::function<void(QProcess &)> end;
    };
    // Killed: a crash, or the task manager's End task.
    for (const Ending &ending : {Ending{"quits", [](QProcess &p) { p.closeWriteChannel(); }},
                                 Ending{"isKilled", [](QProcess &p) { p.kill(); }}}) {
        SCOPED_TRACE(ending.label);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("padrune.lock"));
        OtherCopy other(path);
        ASSERT_TRUE(other.runs()) << other.process.readAllStandardError().toStdString();

        platform::SingleCopyGuard guard(path);
        EXPECT_FALSE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty());
        // The one running copy says who it is, for people who look.
        EXPECT_EQ(test::readAll(path).trimmed(), QByteArray::number(other.process.processId()));

        ending.end(other.process);
        ASSERT_TRUE(other.process.waitForFinished());
        EXPECT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty());
    }
}

}  // namespace
}  // namespace padrune
