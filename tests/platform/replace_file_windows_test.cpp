// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' side of replacing a file whole: the same promises as on Linux, with the faults
// Windows has (attributes, files held open by other programs, symbolic links).
#include "platform/replace_file.h"
#include "platform/system_error.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

namespace padrune::platform {
namespace {

using test::readAll;
using test::writeRaw;

// SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, which MinGW-w64 10's headers lack: a link made
// in Developer Mode without an administrator's rights.
constexpr DWORD kUnprivilegedLink = 0x2;

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Everything in the folder, hidden and system files included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class ReplaceFileIn : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
};

TEST_F(ReplaceFileIn, WritesOrReplacesKeepingTheAttributesAndLeavesNothingBeside)
{
    ASSERT_TRUE(replaceFile(target, "first\r\n").ok);
    EXPECT_EQ(readAll(target), QByteArray("first\r\n"));

    // What the user gave the file stays with it, as it would with an editor's save.
    ASSERT_TRUE(::SetFileAttributesW(wide(native(target)), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const FileResult second = replaceFile(target, "second\r\n");
    EXPECT_TRUE(second.ok) << second.reason.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("second\r\n"));
    EXPECT_TRUE(::GetFileAttributesW(wide(native(target))) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});

    // A name taken relative to the working folder, as the program gives it.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const FileResult relative = replaceFile(QStringLiteral("REGISTER.ADV"), "third\r\n");
    QDir::setCurrent(previous);
    EXPECT_TRUE(relative.ok) << relative.reason.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("third\r\n"));
}

TEST_F(ReplaceFileIn, ReadOnlyFileIsLeftWholeAndTheFailureSaysWhy)
{
    writeRaw(target, "previous\r\n");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));  // the read-only attribute

    const FileResult result = replaceFile(target, "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("The file is read-only."));
    EXPECT_EQ(readAll(target), QByteArray("previous\r\n"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ReplaceFileIn, ADirectoryInTheFilesPlaceIsAFailureNotACrash)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("REGISTER.ADV")));
    const FileResult result = replaceFile(target, "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("Is a directory"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
}

// Another program (an editor, a backup, a virus scanner) holds the file open and does not let
// it be replaced: the write fails, saying so, and the previous file stays whole.
TEST_F(ReplaceFileIn, AFileAnotherProgramHoldsOpenStaysWhole)
{
    writeRaw(target, "previous\r\n");
    for (const DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
        SCOPED_TRACE(sharing);
        const HANDLE held =
            ::CreateFileW(wide(native(target)), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);

        const FileResult result = replaceFile(target, "new\r\n");
        ::CloseHandle(held);

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason,
                  QStringLiteral("The file cannot be written (%1).").arg(windowsErrorText(ERROR_SHARING_VIOLATION)));
        EXPECT_EQ(readAll(target), QByteArray("previous\r\n"));
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("REGISTER.ADV")});
    }
    // Once it lets go, the file is replaced.
    EXPECT_TRUE(replaceFile(target, "new\r\n").ok);
    EXPECT_EQ(readAll(target), QByteArray("new\r\n"));
}

TEST_F(ReplaceFileIn, AFolderThatIsGoneIsNamed)
{
    const QString gone = dir.filePath(QStringLiteral("gone"));
    const FileResult result = replaceFile(QDir(gone).filePath(QStringLiteral("REGISTER.ADV")), "new\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QStringLiteral("The folder %1 no longer exists.").arg(native(gone)));
    EXPECT_EQ(entries(dir.path()), QStringList());
}

// A disk that fills up while the file is written, made for the test run by its runner (a small
// Linux tmpfs that Wine shows as a folder of drive Z:): the failed write leaves the previous
// file whole and nothing beside it.
TEST(ReplaceFileOnAFullDisk, FailsWithTheSystemsReasonAndThePreviousFileStaysWhole)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.filePath(QStringLiteral("REGISTER.ADV"));
    const QByteArray previous("Rem previous\r\nGame 0 100\r\n");
    writeRaw(target, previous);
    for (const int pagesLeft : {0, 1}) {
        SCOPED_TRACE(pagesLeft);
        ASSERT_TRUE(disk.fill(pagesLeft));
        const QByteArray bytes(pagesLeft == 0 ? 100 : 2 * test::SmallTmpfs::pageSize(), 'x');
        ASSERT_GT(bytes.size(), disk.freeBytes());

        const FileResult result = replaceFile(target, bytes);

        EXPECT_FALSE(result.ok);
        // Which disk: the folder's.
        EXPECT_EQ(result.reason, QStringLiteral("The disk of the folder %1 is full (%2).")
                                     .arg(native(disk.path()), windowsErrorText(ERROR_DISK_FULL)));
        EXPECT_EQ(readAll(target), previous);
        EXPECT_EQ(entries(disk.path()), (QStringList{QStringLiteral("REGISTER.ADV"), QStringLiteral("filler")}));
        QFile::remove(disk.filePath(QStringLiteral("filler")));
    }
}

TEST(ReplaceFileOnAReadOnlyDisk, SaysTheFolderCannotBeWritten)
{
    test::SmallTmpfs disk(test::SmallTmpfs::Mode::ReadOnly);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const FileResult result = replaceFile(disk.filePath(QStringLiteral("REGISTER.ADV")), "Rem\r\n");
    EXPECT_FALSE(result.ok);
    // Windows says the medium is write-protected; Wine, which finds a read-only mount, that
    // access is denied.
    const QString written = QStringLiteral("The folder %1 cannot be written (%2).").arg(native(disk.path()));
    EXPECT_TRUE(result.reason == written.arg(windowsErrorText(ERROR_WRITE_PROTECT)) ||
                result.reason == written.arg(windowsErrorText(ERROR_ACCESS_DENIED)))
        << result.reason.toStdString();
}

// The user's own symbolic link is followed: the file it leads to is replaced and the link stays.
// Making one needs the right to (Developer Mode, or an administrator); Wine 8 makes none.
TEST_F(ReplaceFileIn, TheUsersOwnSymbolicLinkIsFollowed)
{
    const QString real = dir.filePath(QStringLiteral("real.adv"));
    writeRaw(real, "previous\r\n");
    if (!::CreateSymbolicLinkW(wide(native(target)), L"real.adv", kUnprivilegedLink) ||
        !(::GetFileAttributesW(wide(native(target))) != INVALID_FILE_ATTRIBUTES &&
          (::GetFileAttributesW(wide(native(target))) & FILE_ATTRIBUTE_REPARSE_POINT)))
        GTEST_SKIP() << "this system makes no symbolic link here (" << windowsErrorText(::GetLastError()).toStdString()
                     << "); Wine 8 makes none";

    const FileResult result = replaceFile(target, "new\r\n");

    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(readAll(real), QByteArray("new\r\n"));
    EXPECT_TRUE(::GetFileAttributesW(wide(native(target))) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("REGISTER.ADV"), QStringLiteral("real.adv")}));
}

}  // namespace
}  // namespace padrune::platform
