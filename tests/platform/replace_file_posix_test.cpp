// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file whole, the faults only POSIX systems have: pipes and devices in the file's
// place, files and links of other users, modes, folders that refuse one user but not another.
#include "platform/detail/replace_file_seam.h"
#include "platform/replace_file.h"
#include "platform/unique_fd.h"
#include "support/acting_as.h"
#include "support/files.h"
#include "support/platform_side.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace padrune::platform {
namespace {

using detail::NewFileKind;

using test::readAll;
using test::writeRaw;

TEST(ReplaceFileInAFolder, ThatCannotBeWrittenFailsWithoutPartialFile)
{
    QTemporaryDir dir;
    // Root may write into any directory whatever its mode; /proc refuses new files to all.
    QString unwritable = QStringLiteral("/proc");
    if (geteuid() != 0) {
        unwritable = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        ASSERT_TRUE(QFile::setPermissions(unwritable, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const FileResult result = replaceFile(QDir(unwritable).filePath(QStringLiteral("REGISTER.ADV")), "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(unwritable).filePath(QStringLiteral("REGISTER.ADV"))));
    QFile::setPermissions(unwritable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A pipe or a device where the file would go: written over, it would be gone (as root, behind
// a link to /dev/null, the system's null device). Only a regular file is replaced.
struct NotAFileCase {
    const char *label;
    bool throughALink;  // the user's own link to it, else in the file's place itself
    mode_t kind;
    const char *what;
    friend void PrintTo(const NotAFileCase &c, std::ostream *os) { *os << c.label; }
};

class NotARegularFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotARegularFile, IsRefusedWithAPlainReasonAndNothingIsWritten)
{
    const NotAFileCase &c = GetParam();
    if (S_ISCHR(c.kind) && geteuid() != 0)
        GTEST_SKIP() << "needs root to make a device (CI runs as root)";
    QTemporaryDir dir;
    const QString special = dir.filePath(QStringLiteral("mynull"));
    // The null device's numbers: writing to it would do no harm, had the write reached it.
    ASSERT_EQ(::mknod(QFile::encodeName(special).constData(), c.kind | 0666, S_ISCHR(c.kind) ? makedev(1, 3) : 0), 0);
    const QString file = dir.filePath(QStringLiteral("REGISTER.ADV"));
    if (c.throughALink)
        ASSERT_EQ(::symlink(QFile::encodeName(special).constData(), QFile::encodeName(file).constData()), 0);
    else
        ASSERT_TRUE(QFile::rename(special, file));
    const QString placed = c.throughALink ? special : file;

    const FileResult result = replaceFile(file, "Rem\r\n");

    EXPECT_FALSE(result.ok);
    const QString where = c.throughALink ? QStringLiteral("%1, which %2 leads to,").arg(special, file) : file;
    EXPECT_EQ(result.reason,
              QStringLiteral("%1 is %2; only a regular file is replaced.").arg(where, QLatin1String(c.what)));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(placed).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
    EXPECT_EQ(QFileInfo(file).isSymLink(), c.throughALink);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
              c.throughALink ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile,
                         ::testing::Values(NotAFileCase{"deviceBehindALink", true, S_IFCHR, "a device"},
                                           NotAFileCase{"fifoBehindALink", true, S_IFIFO, "a pipe (FIFO)"},
                                           NotAFileCase{"fifoInItsPlace", false, S_IFIFO, "a pipe (FIFO)"},
                                           NotAFileCase{"deviceInItsPlace", false, S_IFCHR, "a device"}),
                         [](const auto &info) { return std::string(info.param.label); });

// Root writing in a folder of another user's, over that user's file: the file stays theirs,
// with its permissions, and never becomes a set-user-id or set-group-id program of root's.
struct OwnerCase {
    const char *label;
    mode_t mode;
    mode_t kept;
    friend void PrintTo(const OwnerCase &c, std::ostream *os) { *os << c.label; }
};

class ReplacedByRoot : public ::testing::TestWithParam<std::tuple<NewFileKind, OwnerCase>> {};

TEST_P(ReplacedByRoot, TheFileKeepsItsOwnerGroupAndModeButNoSetIdBits)
{
    const auto &[kind, c] = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to write a file of another user's (CI runs as root)";
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("theirs")));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), test::nobodyUid(), test::nobodyGid()), 0);
    const QString file = QDir(folder).filePath(QStringLiteral("REGISTER.ADV"));
    writeRaw(file, "previous\r\n");
    const QByteArray native = QFile::encodeName(file);
    ASSERT_EQ(::chown(native.constData(), test::nobodyUid(), test::nobodyGid()), 0);
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);

    const FileResult result = detail::replaceFileWith(file, "Rem\r\n", kind);

    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(readAll(file), QByteArray("Rem\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, test::nobodyUid());
    EXPECT_EQ(st.st_gid, test::nobodyGid());
    EXPECT_EQ(st.st_mode & 07777, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedByRoot,
                         ::testing::Combine(::testing::ValuesIn(test::newFileKinds()),
                                            ::testing::Values(OwnerCase{"private", 0600, 0600},
                                                              OwnerCase{"shared", 0664, 0664},
                                                              OwnerCase{"setIds", 06777, 0777})),
                         [](const auto &info) {
                             return test::newFileKindName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).label;
                         });

// REGISTER.ADV as a link, in a shared folder: a sticky one that everybody may write, as the
// temporary folder is. The link leads to a file elsewhere that only its owner may read.
struct LinkCase {
    const char *label;
    bool linkOfAnotherUser;   // else the user's own
    bool folderOfThatUser;    // else the user's own folder
    bool throughASecondLink;  // the user's link, leading on to the link of the case
    bool userIsRoot;          // else the user is nobody and the other user a third one
    bool followed;
    friend void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.label; }
};

class LinkAtTheFilesPlace : public ::testing::TestWithParam<LinkCase> {};

// A user id of nobody's on the machine, for the other user where nobody is the user.
constexpr uid_t kThirdUser = 54321;

TEST_P(LinkAtTheFilesPlace, IsFollowedOnlyWhenTheUserOrTheFoldersOwnerMadeIt)
{
    const LinkCase &c = GetParam();
    if ((c.linkOfAnotherUser || c.folderOfThatUser || !c.userIsRoot) && geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user (CI runs as root)";
    const uid_t user = c.userIsRoot ? 0 : test::nobodyUid();
    const gid_t group = c.userIsRoot ? 0 : test::nobodyGid();
    const uid_t other = c.userIsRoot ? test::nobodyUid() : kThirdUser;
    QTemporaryDir base;
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    QDir(base.path()).mkdir(QStringLiteral("shared"));
    QDir(base.path()).mkdir(QStringLiteral("private"));
    const QString shared = base.filePath(QStringLiteral("shared"));
    const QByteArray sharedNative = QFile::encodeName(shared);
    ASSERT_EQ(::chmod(sharedNative.constData(), 01777), 0);
    ASSERT_EQ(::chown(sharedNative.constData(), c.folderOfThatUser ? other : user, group), 0);
    ASSERT_EQ(::chown(QFile::encodeName(base.filePath(QStringLiteral("private"))).constData(), user, group), 0);
    // The user's file, with a second name that a replaced file would no longer share.
    const QString secret = base.filePath(QStringLiteral("private/secret"));
    writeRaw(secret, "secret\n");
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_EQ(::chown(QFile::encodeName(secret).constData(), user, group), 0);
    ASSERT_EQ(::link(QFile::encodeName(secret).constData(),
                     QFile::encodeName(base.filePath(QStringLiteral("private/also-secret"))).constData()),
              0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &before), 0);

    const QString file = QDir(shared).filePath(QStringLiteral("REGISTER.ADV"));
    const QString planted = c.throughASecondLink ? QDir(shared).filePath(QStringLiteral("other")) : file;
    ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(planted).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), c.linkOfAnotherUser ? other : user, group), 0);
    if (c.throughASecondLink) {
        ASSERT_EQ(::symlink("other", QFile::encodeName(file).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(file).constData(), user, group), 0);
    }

    const QByteArray bytes("Rem\r\n");
    FileResult result;
    {
        std::optional<test::ActingAs> acting;
        if (!c.userIsRoot) {
            acting.emplace(user, group);
            if (!acting->active())
                GTEST_SKIP() << acting->why().toStdString();
        }
        result = replaceFile(file, bytes);
    }

    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &after), 0);
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    if (c.followed) {
        EXPECT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_EQ(readAll(secret), bytes);
    } else {
        EXPECT_FALSE(result.ok);
        const QString otherName = c.userIsRoot ? QStringLiteral("nobody") : QString::number(other);
        EXPECT_TRUE(result.reason.contains(QLatin1String("link")) && result.reason.contains(otherName))
            << result.reason.toStdString();
        EXPECT_EQ(readAll(secret), QByteArray("secret\n"));
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    // Nothing left beside the file, on either side of the link.
    const QStringList sharedEntries = c.throughASecondLink
                                          ? QStringList{QStringLiteral("REGISTER.ADV"), QStringLiteral("other")}
                                          : QStringList{QStringLiteral("REGISTER.ADV")};
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name), [&] {
        QStringList s = sharedEntries;
        s.sort();
        return s;
    }());
    EXPECT_EQ(QDir(base.filePath(QStringLiteral("private"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("also-secret"), QStringLiteral("secret")}));
}

INSTANTIATE_TEST_SUITE_P(Owners, LinkAtTheFilesPlace,
                         ::testing::Values(LinkCase{"theUsersOwn", false, false, false, true, true},
                                           LinkCase{"plantedByAnotherUser", true, false, false, true, false},
                                           LinkCase{"madeByTheFoldersOwner", true, true, false, false, true},
                                           // Root may write anywhere: the folder's owner must not aim its write.
                                           LinkCase{"madeByTheFoldersOwnerForRoot", true, true, false, true, false},
                                           LinkCase{"theUsersOwnLeadingToAPlantedOne", true, false, true, true, false}),
                         [](const auto &info) { return std::string(info.param.label); });

// Where the folder, or a file of someone else's, is what stops the write, the reason says so
// and names the folder.
struct FolderPlace {
    QTemporaryDir base;  // goes last, as the user who made it
    // Undoes what would keep the folder from going (an immutable file), once the user is back.
    struct Undo {
        std::function<void()> action;
        ~Undo()
        {
            if (action)
                action();
        }
    } undo;
    std::unique_ptr<test::SmallTmpfs> disk;
    std::unique_ptr<test::ActingAs> acting;
    QString expected;  // the reason
    QString skip;      // why this machine cannot make such a folder
};

struct FolderCase {
    const char *label;
    std::function<QString(FolderPlace &)> prepare;  // returns the name to write to
    friend void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.label; }
};

class UnwritableFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    void TearDown() override { QDir::setCurrent(previousDir); }
    QString previousDir = QDir::currentPath();
};

TEST_P(UnwritableFolder, TheReasonSaysWhatTheUserCanActOn)
{
    FolderPlace place;
    const QString name = GetParam().prepare(place);
    if (!place.skip.isEmpty())
        GTEST_SKIP() << place.skip.toStdString();
    const QByteArray before = readAll(name);

    const FileResult result = replaceFile(name, "Rem\r\n");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, place.expected);
    EXPECT_EQ(readAll(name), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolder,
    ::testing::Values(FolderCase{"workingFolderRemoved",
                                 [](FolderPlace &p) {
                                     const QDir base(p.base.path());
                                     const QString gone = base.filePath(QStringLiteral("gone"));
                                     base.mkdir(QStringLiteral("gone"));
                                     QDir::setCurrent(gone);
                                     base.rmdir(QStringLiteral("gone"));
                                     // Named, unless the system hides a process's own working folder from it.
                                     p.expected = ::access("/proc/self/cwd", F_OK) == 0
                                                      ? QStringLiteral("The folder %1 no longer exists.").arg(gone)
                                                      : QStringLiteral("The working folder no longer exists.");
                                     return QStringLiteral("REGISTER.ADV");
                                 }},
                      FolderCase{"writableFileInAReadOnlyFolder",
                                 [](FolderPlace &p) {
                                     const QDir base(p.base.path());
                                     const QString folder = base.filePath(QStringLiteral("folder"));
                                     base.mkdir(QStringLiteral("folder"));
                                     const QString file = QDir(folder).filePath(QStringLiteral("REGISTER.ADV"));
                                     writeRaw(file, "previous\r\n");
                                     ::chmod(QFile::encodeName(file).constData(), 0666);
                                     ::chmod(QFile::encodeName(p.base.path()).constData(), 0755);
                                     // Root writes into any folder whatever its mode: here it writes as
                                     // another user, for whom only the file is writable.
                                     if (geteuid() == 0) {
                                         ::chmod(QFile::encodeName(folder).constData(), 0755);
                                         p.acting =
                                             std::make_unique<test::ActingAs>(test::nobodyUid(), test::nobodyGid());
                                         if (!p.acting->active())
                                             p.skip = p.acting->why();
                                     } else {
                                         ::chmod(QFile::encodeName(folder).constData(), 0555);
                                     }
                                     p.expected = QStringLiteral("The folder %1 cannot be written (%2).")
                                                      .arg(folder, QString::fromLocal8Bit(std::strerror(EACCES)));
                                     return file;
                                 }},
                      // A new file renamed into its place could replace it; but it is not the user's to replace.
                      FolderCase{"anotherUsersFileInTheUsersFolder",
                                 [](FolderPlace &p) {
                                     const QString file = QDir(p.base.path()).filePath(QStringLiteral("REGISTER.ADV"));
                                     writeRaw(file, "previous\r\n");
                                     ::chmod(QFile::encodeName(file).constData(), 0644);
                                     if (geteuid() == 0) {
                                         ::chmod(QFile::encodeName(p.base.path()).constData(), 0777);
                                         p.acting =
                                             std::make_unique<test::ActingAs>(test::nobodyUid(), test::nobodyGid());
                                         if (!p.acting->active())
                                             p.skip = p.acting->why();
                                     } else {
                                         p.skip =
                                             QStringLiteral("needs root to own a file that the user may not write");
                                     }
                                     p.expected = QStringLiteral("The file cannot be written (%1).")
                                                      .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
                                     return file;
                                 }}),
    [](const auto &info) { return std::string(info.param.label); });

// The file is the user's to write, but the sticky folder (as /tmp is) lets only its owner
// replace it: the file is in the way, not the folder.
QString anotherUsersFileInAStickyFolder(FolderPlace &p)
{
    const QString folder = QDir(p.base.path()).filePath(QStringLiteral("shared"));
    QDir(p.base.path()).mkdir(QStringLiteral("shared"));
    const QString file = QDir(folder).filePath(QStringLiteral("REGISTER.ADV"));
    writeRaw(file, "previous\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0666);
    ::chmod(QFile::encodeName(folder).constData(), 01777);
    ::chmod(QFile::encodeName(p.base.path()).constData(), 0755);
    if (geteuid() == 0) {
        p.acting = std::make_unique<test::ActingAs>(test::nobodyUid(), test::nobodyGid());
        if (!p.acting->active())
            p.skip = p.acting->why();
    } else {
        p.skip = QStringLiteral("needs root to own a file that another user may write");
    }
    p.expected = QStringLiteral(
                     "The file %1 cannot be replaced (%2): it belongs to another user (root), and in its "
                     "folder only a file's owner may replace it.")
                     .arg(file, QString::fromLocal8Bit(std::strerror(EPERM)));
    return file;
}

// chattr +i: not even root may replace it.
QString immutableFile(FolderPlace &p)
{
    const QString file = QDir(p.base.path()).filePath(QStringLiteral("REGISTER.ADV"));
    writeRaw(file, "previous\r\n");
    p.expected = QStringLiteral("The file %1 cannot be replaced (%2): it is marked immutable or append-only.")
                     .arg(file, QString::fromLocal8Bit(std::strerror(EPERM)));
    const QByteArray name = QFile::encodeName(file);
    const UniqueFd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    int flags = 0;
    if (!fd || ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) {
        p.skip = QStringLiteral("the file system keeps no file flags");
        return file;
    }
    const int marked = flags | FS_IMMUTABLE_FL;
    if (::ioctl(fd.get(), FS_IOC_SETFLAGS, &marked) != 0) {
        p.skip = QStringLiteral("cannot mark a file immutable: ") + QString::fromLocal8Bit(std::strerror(errno));
        return file;
    }
    p.undo.action = [name, flags] {
        const UniqueFd again(::open(name.constData(), O_RDONLY | O_CLOEXEC));
        int cleared = flags;
        ::ioctl(again.get(), FS_IOC_SETFLAGS, &cleared);
    };
    return file;
}

// A rename refused for the file's sake (EPERM) names the file, not its folder.
INSTANTIATE_TEST_SUITE_P(FileInTheWay, UnwritableFolder,
                         ::testing::Values(FolderCase{"anotherUsersFileInAStickyFolder",
                                                      anotherUsersFileInAStickyFolder},
                                           FolderCase{"immutableFile", immutableFile}),
                         [](const auto &info) { return std::string(info.param.label); });

}  // namespace
}  // namespace padrune::platform
