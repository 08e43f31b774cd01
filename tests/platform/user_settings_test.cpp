// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/user_settings.h"

#include "support/files.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>

namespace padrune::platform {
namespace {

const QString kKey = QStringLiteral("recentGames");
const QStringList kFiles{QStringLiteral("/games/Falcon.adv"), QStringLiteral("/games/a, b.adv")};

// Ends the whole run with a message if the body does not return within a minute: a settings
// file that waits for a writer would otherwise hold the suite until CTest's own time runs out.
void mustNotHang(const char *what, const std::function<void()> &body)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::minutes(1), [&] { return finished; })) {
            std::fprintf(stderr, "hangs: %s\n", what);
            std::_Exit(1);
        }
    });
    body();
    {
        const std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
}

TEST(UserSettings, WrittenAtOnceAndReadByTheNextRunInAFolderMadeForThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune/padrune.conf"));
    {
        UserSettings settings(path);
        EXPECT_EQ(settings.problem(), QString());
        EXPECT_FALSE(settings.value(kKey).isValid());
        EXPECT_TRUE(settings.setValue(kKey, kFiles));
        // On disk before the program goes on, not only when it ends.
        EXPECT_TRUE(test::readAll(path).contains("Falcon.adv"));
    }
    const UserSettings next(path);
    EXPECT_EQ(next.value(kKey).toStringList(), kFiles);
}

TEST(UserSettings, DefaultFileIsInTheUsersConfigurationFolder)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(UserSettings::defaultFilePath(), dir.path() + QStringLiteral("/padrune/padrune.conf"));
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
}

struct InTheWayCase {
    const char *label;
    const char *where;  // "file" or "lock"
    bool fifo;          // else a folder
    friend void PrintTo(const InTheWayCase &c, std::ostream *os) { *os << c.label; }
};

class NotAPlainFile : public ::testing::TestWithParam<InTheWayCase> {};

void putInTheWay(const QString &path, bool fifo)
{
    if (fifo)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        ASSERT_TRUE(QDir().mkpath(path));
}

// QSettings would wait forever, reading a FIFO for a writer or for a lock it cannot take.
TEST_P(NotAPlainFile, InTheSettingsPlaceIsNotUsedAndNothingWaits)
{
    const InTheWayCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    const QString inTheWay = std::string(c.where) == "file" ? path : path + QStringLiteral(".lock");
    putInTheWay(inTheWay, c.fifo);

    mustNotHang(c.label, [&] {
        UserSettings settings(path);
        EXPECT_EQ(settings.problem(),
                  QStringLiteral("the settings cannot be used: %1 is not a plain file").arg(inTheWay));
        EXPECT_FALSE(settings.value(kKey).isValid());
        EXPECT_FALSE(settings.setValue(kKey, kFiles));
    });
}

// Put there while the program runs: the next write does not wait for it either.
TEST_P(NotAPlainFile, PutThereAfterTheStartStopsTheWritesWithoutWaiting)
{
    const InTheWayCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    UserSettings settings(path);
    ASSERT_TRUE(settings.setValue(kKey, kFiles));
    const QString inTheWay = std::string(c.where) == "file" ? path : path + QStringLiteral(".lock");
    QFile::remove(inTheWay);
    putInTheWay(inTheWay, c.fifo);

    mustNotHang(c.label, [&] {
        EXPECT_FALSE(settings.setValue(kKey, QStringList{}));
        EXPECT_EQ(settings.problem(),
                  QStringLiteral("the settings cannot be used: %1 is not a plain file").arg(inTheWay));
    });
}

INSTANTIATE_TEST_SUITE_P(Places, NotAPlainFile,
                         ::testing::Values(InTheWayCase{"fifoAsTheFile", "file", true},
                                           InTheWayCase{"folderAsTheFile", "file", false},
                                           InTheWayCase{"fifoAsTheLock", "lock", true},
                                           InTheWayCase{"folderAsTheLock", "lock", false}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(UserSettings, ALinkToAPlainFileIsUsed)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.conf"));
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    ASSERT_TRUE(QFile::link(real, path));
    UserSettings settings(path);
    EXPECT_TRUE(settings.setValue(kKey, kFiles));
    EXPECT_TRUE(test::readAll(real).contains("Falcon.adv"));
}

// However large the file, the start is not held up by reading it, and nothing is written over
// it: the list lives for the run alone.
TEST(UserSettings, AFileLargerThanSettingsCanBeIsNotReadNorWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    test::writeRaw(path, "[General]\nrecentGames=/games/Falcon.adv\n");
    constexpr qint64 k100MiB = qint64(100) << 20;
    ASSERT_TRUE(QFile::resize(path, k100MiB));

    mustNotHang("a settings file of 100 MiB", [&] {
        UserSettings settings(path);
        EXPECT_EQ(settings.problem(),
                  QStringLiteral("the settings cannot be used: %1 is larger than settings can be (%2 KiB at most)")
                      .arg(path)
                      .arg(UserSettings::kMaxFileSize / 1024));
        EXPECT_FALSE(settings.value(kKey).isValid());
        EXPECT_FALSE(settings.setValue(kKey, kFiles));
    });
    EXPECT_EQ(QFileInfo(path).size(), k100MiB);
}

// Grown so large while the program runs: the next write neither reads nor replaces it.
TEST(UserSettings, AFileThatGrowsTooLargeIsNotReadAgainNorWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    UserSettings settings(path);
    ASSERT_TRUE(settings.setValue(kKey, kFiles));
    ASSERT_TRUE(QFile::resize(path, UserSettings::kMaxFileSize + 1));

    EXPECT_FALSE(settings.setValue(kKey, QStringList{}));
    EXPECT_TRUE(settings.problem().contains(QStringLiteral("is larger than settings can be")));
    EXPECT_EQ(QFileInfo(path).size(), UserSettings::kMaxFileSize + 1);
}

// A file that is no settings file is said to be one, once, and is then written anew: nothing
// claims it cannot be written.
TEST(UserSettings, AFileThatIsNoSettingsFileIsSaidSoAndWrittenAnew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.conf"));
    test::writeRaw(path, "\x01\x02garbage\xff\n[[[\n");

    UserSettings settings(path);
    EXPECT_EQ(settings.problem(), QString());
    EXPECT_EQ(settings.notice(), QStringLiteral("the settings file %1 could not be read (it is no settings file); the "
                                                "recent games start empty and are written over it")
                                     .arg(path));
    EXPECT_FALSE(settings.value(kKey).isValid());
    EXPECT_TRUE(settings.setValue(kKey, kFiles));
    EXPECT_EQ(settings.problem(), QString());
    EXPECT_EQ(UserSettings(path).value(kKey).toStringList(), kFiles);
}

// A read-only disk: what is there is read, nothing is written, and the problem says where.
TEST(UserSettings, OnAReadOnlyDiskAreReadButNotWritten)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.filePath(QStringLiteral("padrune.conf"));
    test::writeRaw(path, "[General]\nrecentGames=/games/Falcon.adv\n");
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
              0);

    UserSettings settings(path);
    EXPECT_EQ(settings.value(kKey).toStringList(), QStringList{QStringLiteral("/games/Falcon.adv")});
    EXPECT_FALSE(settings.setValue(kKey, kFiles));
    EXPECT_EQ(settings.problem(), QStringLiteral("the settings cannot be written to %1").arg(path));
    EXPECT_EQ(test::readAll(path), QByteArray("[General]\nrecentGames=/games/Falcon.adv\n"));
}

}  // namespace
}  // namespace padrune::platform
