// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file whole, on either system: what each sets up differently is in
// support/platform_side; the faults of one system alone are in replace_file_posix_test.cpp and
// replace_file_windows_test.cpp.
#include "platform/replace_file.h"

#include "platform/detail/replace_file_seam.h"
#include "platform/system_error.h"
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
#include <tuple>

namespace padrune::platform {
namespace {

using detail::NewFileKind;

using test::readAll;
using test::writeRaw;

// A folder as the program's reasons name it.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

class ReplaceFileIn : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
};

// Each way this system has of making the new file.
class ReplaceFile : public ::testing::TestWithParam<NewFileKind> {};

TEST_P(ReplaceFile, WritesOrReplacesKeepingWhatTheUserGaveTheFileAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
    ASSERT_TRUE(detail::replaceFileWith(target, "first\r\n", GetParam()).ok);
    EXPECT_EQ(readAll(target), QByteArray("first\r\n"));

    // What the user gave the file stays with it, as it would with an editor's save.
    ASSERT_TRUE(test::giveTheUsersMark(target));
    const FileResult second = detail::replaceFileWith(target, "second\r\n", GetParam());
    EXPECT_TRUE(second.ok) << second.reason.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("second\r\n"));
    EXPECT_TRUE(test::hasTheUsersMark(target));
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});

    // A name taken relative to the working folder, as the program gives it.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const FileResult relative = detail::replaceFileWith(QStringLiteral("REGISTER.ADV"), "third\r\n", GetParam());
    QDir::setCurrent(previous);
    EXPECT_TRUE(relative.ok) << relative.reason.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("third\r\n"));
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, ReplaceFile, ::testing::ValuesIn(test::newFileKinds()),
                         [](const auto &info) { return test::newFileKindName(info.param); });

TEST_F(ReplaceFileIn, ReadOnlyFileIsLeftWholeAndTheFailureSaysWhy)
{
    writeRaw(target, "previous\r\n");
    // On Windows the read-only attribute.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    const FileResult result = replaceFile(target, "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("The file is read-only."));
    EXPECT_EQ(readAll(target), QByteArray("previous\r\n"));
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ReplaceFileIn, ADirectoryInTheFilesPlaceIsAFailureNotACrash)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("REGISTER.ADV")));
    const FileResult result = replaceFile(target, "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, systemErrorText(EISDIR));
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
}

TEST_F(ReplaceFileIn, AFolderThatIsGoneIsNamed)
{
    const QString gone = dir.filePath(QStringLiteral("gone"));
    const FileResult result = replaceFile(QDir(gone).filePath(QStringLiteral("REGISTER.ADV")), "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("The folder %1 no longer exists.").arg(shownPath(gone)));
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList());
}

// The user's own symbolic link at the file's place is followed where links are: the file it
// leads to is replaced and the link stays. Where they are refused (the program's own files),
// neither the link nor what it leads to changes, and a link that leads nowhere makes no file.
struct LinkRuleCase {
    const char *label;
    LinkAtPath links;
    bool leadingNowhere;
    friend void PrintTo(const LinkRuleCase &c, std::ostream *os) { *os << c.label; }
};

class ASymbolicLinkAtTheFilesPlace : public ::testing::TestWithParam<LinkRuleCase> {};

TEST_P(ASymbolicLinkAtTheFilesPlace, IsFollowedOrRefusedAsAsked)
{
    const LinkRuleCase &c = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
    const QString real = dir.filePath(QStringLiteral("real.adv"));
    if (!c.leadingNowhere)
        writeRaw(real, "previous\r\n");
    QString why;
    if (!test::makeSymbolicLink(QStringLiteral("real.adv"), target, why))
        GTEST_SKIP() << why.toStdString();

    const FileResult result = replaceFile(target, "new\r\n", FileAccess::AsBefore, c.links);

    if (c.links == LinkAtPath::Follow) {
        EXPECT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_EQ(readAll(real), QByteArray("new\r\n"));
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, QStringLiteral("%1 is a link, which is not followed; only a regular file is replaced.")
                                     .arg(shownPath(target)));
        EXPECT_EQ(readAll(real), c.leadingNowhere ? QByteArray("<unreadable>") : QByteArray("previous\r\n"));
    }
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    QStringList left{QStringLiteral("REGISTER.ADV")};
    if (!c.leadingNowhere || c.links == LinkAtPath::Follow)
        left.append(QStringLiteral("real.adv"));
    EXPECT_EQ(test::entriesOf(dir.path()), left);
}

INSTANTIATE_TEST_SUITE_P(Rules, ASymbolicLinkAtTheFilesPlace,
                         ::testing::Values(LinkRuleCase{"followed", LinkAtPath::Follow, false},
                                           LinkRuleCase{"refused", LinkAtPath::Refuse, false},
                                           LinkRuleCase{"leadingNowhereRefused", LinkAtPath::Refuse, true}),
                         [](const auto &info) { return std::string(info.param.label); });

struct FullDiskCase {
    const char *label;
    int pagesLeft;
    qsizetype bytes;  // more than the space left
    friend void PrintTo(const FullDiskCase &c, std::ostream *os) { *os << c.label; }
};

class FullDisk : public ::testing::TestWithParam<std::tuple<NewFileKind, FullDiskCase>> {};

// A file this small stays in a write buffer until the end, where a failed write used to go
// unnoticed and an empty or cut file replaced the previous one. A real disk that fills up (on
// Windows, one the test runner mounts: a small Linux tmpfs that Wine shows as a folder of
// drive Z:).
TEST_P(FullDisk, WriteFailsWithTheSystemsReasonAndThePreviousFileStaysWhole)
{
    const auto &[kind, space] = GetParam();
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.filePath(QStringLiteral("REGISTER.ADV"));
    const QByteArray previous("Rem previous\r\nGame 0 100\r\n");
    writeRaw(target, previous);
    ASSERT_TRUE(disk.fill(space.pagesLeft));

    const QByteArray bytes(space.bytes, 'x');
    ASSERT_GT(bytes.size(), disk.freeBytes());
    const FileResult result = detail::replaceFileWith(target, bytes, kind);

    EXPECT_FALSE(result.ok);
    // Which disk: the folder's.
    EXPECT_EQ(result.reason, test::diskFullReason(shownPath(disk.path())));
    EXPECT_EQ(readAll(target), previous);
    EXPECT_EQ(test::entriesOf(disk.path()), (QStringList{QStringLiteral("REGISTER.ADV"), QStringLiteral("filler")}));
}

INSTANTIATE_TEST_SUITE_P(
    Space, FullDisk,
    ::testing::Combine(::testing::ValuesIn(test::newFileKinds()),
                       ::testing::Values(FullDiskCase{"noSpaceAtAll", 0, 100},
                                         FullDiskCase{"aLittleSpaceLeft", 1, 2 * test::SmallTmpfs::pageSize()})),
    [](const auto &info) {
        return test::newFileKindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).label;
    });

TEST(ReplaceFileOnAReadOnlyDisk, SaysTheFolderCannotBeWrittenAndWritesNothing)
{
    test::SmallTmpfs disk(test::SmallTmpfs::Mode::ReadOnly);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const FileResult result = replaceFile(disk.filePath(QStringLiteral("REGISTER.ADV")), "Rem\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(test::readOnlyDiskReasons(shownPath(disk.path())).contains(result.reason))
        << result.reason.toStdString();
    EXPECT_EQ(test::entriesOf(disk.path()), QStringList());
}

}  // namespace
}  // namespace padrune::platform
