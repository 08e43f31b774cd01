/*
 * Tests SingleCopyGuard, whose acquire() takes a lock file at a given path so that only one copy
 * of the program runs at a time. Parameterized cases either leave stale contents in the lock file
 * or prepare a place where no lock can be made. They then check acquire()'s result, problem() and
 * what reaches standard error. OtherCopy starts a child process that holds the lock from outside,
 * so the test can check both the refusal and the takeover after that child quits or is killed.
 * Each test works in its own QTemporaryDir, and SmallTmpfs supplies read-only or full mounts where
 * the machine allows them.
 */
#include "shell/single_copy_guard.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace padrune {
namespace {

// On failure, ASSERT_TRUE in a void helper returns only from this helper and the calling test goes
// on, so a failed open shows up as a later expectation failure. WriteOnly truncates any existing
// file, and the QFile destructor closes it when the helper returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a crash between creating the lock file and writing the process id into it leaves,
// or what a damaged disk gives back. No running copy holds it.
struct LeftoverCase {
    const char *label;
    QByteArray contents;
    // Lets gtest print a case by its label instead of dumping the bytes of contents.
    friend void PrintTo(const LeftoverCase &c, std::ostream *os) { *os << c.label; }
};

class LeftoverLockFile : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverLockFile, IsTakenOverAndGuardsAgainstTheNextCopy)
{
    // Each run gets a fresh directory, so one case's leftover file never reaches the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    writeFile(path, GetParam().contents);

    SingleCopyGuard guard(path);
    // A leftover that no running copy holds must be taken without complaint: acquire() succeeds
    // and problem() stays empty.
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.problem().isEmpty()) << guard.problem().toStdString();

    // Taken over, not merely ignored: the lock now names this process and keeps a second
    // copy out.
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The first line, trimmed of its newline, must be this test process's id, which shows the
    // guard rewrote the file rather than leaving the leftover in place.
    EXPECT_EQ(lock.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    SingleCopyGuard second(path);
    // The first guard lives until the end of the test, so a second guard on the same path is
    // refused even inside the same process.
    EXPECT_FALSE(second.acquire());
}

// Test names come from each label, for example
// Contents/LeftoverLockFile.IsTakenOverAndGuardsAgainstTheNextCopy/empty. The garbled case passes
// an explicit length of 10 so that the array keeps the whole literal instead of ending at its
// first zero byte.
INSTANTIATE_TEST_SUITE_P(Contents, LeftoverLockFile,
                         ::testing::Values(LeftoverCase{"empty", QByteArray()},
                                           LeftoverCase{"noProcessId", QByteArray("\n\n\n")},
                                           LeftoverCase{"garbled", QByteArray("\xff\xfe\x00garbage", 10)}),
                         [](const auto &info) { return std::string(info.param.label); });

// A place where no lock file can be made or taken over. prepare() returns the lock file's
// path, or sets skip when this machine cannot make such a place.
struct UnusableCase {
    const char *label;
    // disk is owned by the test body, so a mount made inside prepare stays mounted until the guard
    // has tried it. A non-empty skip means the case cannot run here.
    std::function<QString(const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip)>
        prepare;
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
    // An empty path would exercise nothing, so a prepare that neither skips nor returns a path
    // fails here.
    ASSERT_FALSE(path.isEmpty());

    SingleCopyGuard guard(path);
    ::testing::internal::CaptureStderr();
    // Capturing begins after the guard is built, so only what acquire() prints is collected.
    const bool started = guard.acquire();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    // An unusable lock place does not stop the program: acquire() still reports a start, but
    // problem() must name the path and the same text must have been printed.
    EXPECT_TRUE(started);
    EXPECT_TRUE(guard.problem().contains(path)) << guard.problem().toStdString();
    EXPECT_TRUE(printed.contains(guard.problem())) << printed.toStdString();
    // Restores the owner write permission that the readOnlyFolder case removes, so QTemporaryDir
    // can delete the folder when it goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Returns a path inside the mount even when mounting failed; callers tell the two apart by skip,
// not by the path.
QString mountTmpfs(std::unique_ptr<test::SmallTmpfs> &disk, test::SmallTmpfs::Mode mode, QString &skip)
{
    disk = std::make_unique<test::SmallTmpfs>(mode);
    if (!disk->mounted())
        skip = disk->why();
    return disk->filePath(QStringLiteral("padrune.lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableLockPlace,
    ::testing::Values(
        UnusableCase{"readOnlyFolder",
                     [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                         // Root writes into any folder whatever its mode; a read-only mount stops it.
                         if (geteuid() == 0)
                             return mountTmpfs(disk, test::SmallTmpfs::Mode::ReadOnly, skip);
                         // Drops write permission but keeps read and execute, so the folder can be
                         // entered and listed but no file can be created in it.
                         QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                         return dir.filePath(QStringLiteral("padrune.lock"));
                     }},
        UnusableCase{"fullFolder",
                     [](const QTemporaryDir &, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                         const QString path = mountTmpfs(disk, test::SmallTmpfs::Mode::ReadWrite, skip);
                         // mountTmpfs always sets disk, so this check is about whether the mount
                         // succeeded; fill() runs only on a mounted tmpfs.
                         if (skip.isEmpty() && !disk->fill())
                             skip = QStringLiteral("could not fill the tmpfs");
                         return path;
                     }},
        UnusableCase{"folderIsAFile",
                     [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                         const QString file = dir.filePath(QStringLiteral("runtime"));
                         writeFile(file, "not a folder");
                         // A regular file named runtime stands where the lock's parent folder
                         // should be.
                         return file + QStringLiteral("/padrune.lock");
                     }},
        UnusableCase{"lockIsAFolder",
                     [](const QTemporaryDir &dir, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                         // A folder occupies the lock file's own path, so the path exists but
                         // cannot be opened as a file.
                         QDir(dir.path()).mkdir(QStringLiteral("padrune.lock"));
                         return dir.filePath(QStringLiteral("padrune.lock"));
                     }}),
    [](const auto &info) { return std::string(info.param.label); });

// A copy running in another process, as a user would start it twice.
class OtherCopy {
public:
    explicit OtherCopy(const QString &lockPath)
    {
        process.start(QStringLiteral(PADRUNE_LOCK_HOLDER), {lockPath});
        // running becomes true only after the holder has started and its first output line reads
        // locked, so the test never races the child taking the lock.
        running = process.waitForStarted() && process.waitForReadyRead() &&
                  process.readLine().trimmed() == QByteArray("locked");
    }
    ~OtherCopy()
    {
        // Ends the child at scope exit whichever way the pass ended, so no holder outlives the
        // test.
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    bool running = false;
};

TEST(SingleCopyGuard, RefusesWhileAnotherCopyRunsAndStartsOnceItHasEnded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padrune.lock"));
    struct Ending {
        const char *label;
        std::function<void(QProcess &)> end;
    };
    // The quits case only closes the child's standard input and leaves it to end by itself; the
    // crashes case kills it, giving it no chance to release the lock.
    for (const Ending &ending : {Ending{"quits", [](QProcess &p) { p.closeWriteChannel(); }},
                                 Ending{"crashes", [](QProcess &p) { p.kill(); }}}) {
        SCOPED_TRACE(ending.label);
        OtherCopy other(path);
        // If the holder failed to start, the failure message shows whatever the holder wrote to
        // standard error.
        ASSERT_TRUE(other.running) << other.process.readAllStandardError().toStdString();

        SingleCopyGuard guard(path);
        EXPECT_FALSE(guard.acquire());
        // Another running copy is an expected refusal, not a problem, so problem() stays empty.
        EXPECT_TRUE(guard.problem().isEmpty());

        ending.end(other.process);
        ASSERT_TRUE(other.process.waitForFinished());
        // The same guard object is asked again once the holder has gone, so acquire() must work
        // after an earlier refusal. The guard is destroyed at the end of each pass, before the
        // next pass starts its holder on the same path.
        EXPECT_TRUE(guard.acquire());
        EXPECT_TRUE(guard.problem().isEmpty());
    }
}

}  // namespace
}  // namespace padrune
