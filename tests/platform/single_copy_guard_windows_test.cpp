// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' side of the single-copy guard: a lock on a file in the user's local application
// data, held by the running copy and let go by the system when it ends, however it ends.
#include "platform/single_copy_guard.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <windows.h>

namespace padrune {
namespace {

using test::writeRaw;

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// A copy of the guard in another process, as a user would start the program twice.
class OtherCopy {
public:
    explicit OtherCopy(const QString &lockPath) { process.start(QStringLiteral(PADRUNE_LOCK_HOLDER), {lockPath}); }
    // What the copy made of the guard: "locked", "unguarded" or "refused"; empty if it said
    // nothing within the time a start may take at most.
    QByteArray outcome()
    {
        if (said.isEmpty() && process.waitForStarted() && (process.canReadLine() || process.waitForReadyRead(30000)))
            said = process.readLine().trimmed();
        return said;
    }
    bool runs() { return outcome() == QByteArray("locked"); }
    ~OtherCopy()
    {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    QByteArray said;
};

TEST(SingleCopyGuard, RefusesWhileAnotherCopyRunsAndStartsOnceItHasEnded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    struct Ending {
        const char *label;
        std::function<void(QProcess &)> end;
    };
    for (const Ending &ending : {Ending{"quits", [](QProcess &p) { p.closeWriteChannel(); }},
                                 Ending{"isEndedByTheTaskManager", [](QProcess &p) { p.kill(); }}}) {
        SCOPED_TRACE(ending.label);
        OtherCopy other(path);
        ASSERT_TRUE(other.runs()) << other.process.readAllStandardError().toStdString();

        platform::SingleCopyGuard guard(path);
        EXPECT_FALSE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty());
        // The one running copy says who it is, for people who look.
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        EXPECT_EQ(lock.readLine().trimmed(), QByteArray::number(other.process.processId()));
        lock.close();

        ending.end(other.process);
        ASSERT_TRUE(other.process.waitForFinished());
        EXPECT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty());
    }
}

// What a crash between creating the lock file and writing the process id into it leaves, or
// a copy that has opened the file and is about to lock it: either way the file is taken and
// the next copy is kept out.
TEST(SingleCopyGuard, ALeftoverOrOpenLockFileIsTakenAndGuardsAgainstTheNextCopy)
{
    for (const QByteArray &contents : {QByteArray(), QByteArray("\xff\xfe\x00garbage", 10)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("padrune.lock"));
        writeRaw(path, contents);
        const HANDLE aboutToLock =
            ::CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(aboutToLock, INVALID_HANDLE_VALUE);

        platform::SingleCopyGuard guard(path);
        EXPECT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();
        EXPECT_EQ(test::readAll(path).trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
        platform::SingleCopyGuard second(path);
        EXPECT_FALSE(second.acquire());
        ::CloseHandle(aboutToLock);
    }
}

struct UnusableCase {
    const char *label;
    // Returns the lock file's path, or sets skip when this machine cannot make such a place.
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

    platform::SingleCopyGuard guard(path);
    ::testing::internal::CaptureStderr();
    const bool started = guard.acquire();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(started);
    EXPECT_TRUE(guard.problem().contains(QDir::toNativeSeparators(path))) << guard.problem().toStdString();
    EXPECT_TRUE(printed.contains(guard.problem())) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableLockPlace,
    ::testing::Values(UnusableCase{"folderIsAFile",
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
                      UnusableCase{"readOnlyDisk",
                                   [](const QTemporaryDir &, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                                       disk = std::make_unique<test::SmallTmpfs>(test::SmallTmpfs::Mode::ReadOnly);
                                       if (!disk->mounted())
                                           skip = disk->why();
                                       return disk->filePath(QStringLiteral("padrune.lock"));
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

// The user's own, in local application data, in a folder of its own that the first start makes.
TEST(SingleCopyGuard, TheLockFileIsTheUsersOwnInLocalApplicationData)
{
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_FALSE(local.isEmpty());
    const QString path = platform::SingleCopyGuard::defaultLockFilePath();
    EXPECT_EQ(path, local + QStringLiteral("/Padrune/padrune.lock"));
    wchar_t expanded[MAX_PATH];
    ASSERT_GT(::ExpandEnvironmentStringsW(L"%LOCALAPPDATA%", expanded, MAX_PATH), 0u);
    EXPECT_EQ(QDir::toNativeSeparators(local).toLower(), QString::fromWCharArray(expanded).toLower());

    // Made by the first start (the test's own Wine prefix has none yet), kept otherwise.
    const QString folder = local + QStringLiteral("/Padrune");
    const bool existed = QFileInfo::exists(folder);
    {
        platform::SingleCopyGuard guard(path);
        ASSERT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
    }
    if (!existed)
        QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace padrune
