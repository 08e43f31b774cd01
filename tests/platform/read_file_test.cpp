// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/read_file.h"

#include "support/files.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace padrune::platform {
namespace {

using test::writeRaw;

// Turns a path into the bytes the system names the file by, which is what readRegularFile takes
// and what it reports as a folder.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Each test gets a fresh temporary folder; folder must stay declared after dir, since it is built
// from dir's path when the fixture is made.
class ReadRegularFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray folder = native(dir.path());
};

TEST_F(ReadRegularFile, ReadsTheWholeFileUpToTheLimitAndRefusesALargerOne)
{
    writeRaw(path("ten"), "0123456789");
    // The limit equals the file's ten bytes, so it is read; one byte less, a limit of 9, gives
    // TooLarge.
    const FileRead read = readRegularFile(native(path("ten")), 10);
    EXPECT_EQ(read.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(read.bytes, QByteArray("0123456789"));
    EXPECT_EQ(read.folder, folder);

    EXPECT_EQ(readRegularFile(native(path("ten")), 9).outcome, FileRead::Outcome::TooLarge);
    // Larger than any buffer of the reader: read in pieces, whole.
    const QByteArray large(100000, 'x');
    writeRaw(path("large"), large);
    // 100000 bytes with a limit of exactly their size: the whole must come back, not a first
    // piece.
    EXPECT_EQ(readRegularFile(native(path("large")), large.size()).bytes, large);
}

// The folder that Create then writes into: the one the file really lies in.
TEST_F(ReadRegularFile, TellsTheFolderTheFileReallyLiesIn)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("games")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("links")));
    writeRaw(path("games/REGISTER.ADV"), "Rem\r\n");
    // The link's target is relative to the links folder, so it reaches games/REGISTER.ADV; the
    // folder reported must be games, not links.
    ASSERT_EQ(::symlink("../games/REGISTER.ADV", path("links/game.adv").toLocal8Bit().constData()), 0);
    const QByteArray games = folder + "/games";

    EXPECT_EQ(readRegularFile(native(path("games/REGISTER.ADV")), 100).folder, games);
    EXPECT_EQ(readRegularFile(native(path("links/game.adv")), 100).folder, games);

    // Named by an open descriptor, as a shell passes one (padrune /dev/fd/3).
    const int fd = ::open(native(path("games/REGISTER.ADV")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // /dev/fd/N names the open descriptor, so the folder must come from the file behind it, not
    // from /dev/fd.
    const FileRead byDescriptor = readRegularFile("/dev/fd/" + QByteArray::number(fd), 100);
    EXPECT_EQ(byDescriptor.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(byDescriptor.bytes, QByteArray("Rem\r\n"));
    EXPECT_EQ(byDescriptor.folder, games);

    // Removed while open: it is read, but lies in no folder any more.
    ASSERT_TRUE(QFile::remove(path("games/REGISTER.ADV")));
    // The descriptor still holds the removed file, so its bytes stay readable though no folder
    // lists it.
    const FileRead removed = readRegularFile("/dev/fd/" + QByteArray::number(fd), 100);
    ::close(fd);
    EXPECT_EQ(removed.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(removed.bytes, QByteArray("Rem\r\n"));
    EXPECT_TRUE(removed.folder.isEmpty()) << removed.folder.toStdString();
}

// A name is bytes to the system; one that is no valid text still names its file.
TEST_F(ReadRegularFile, ANameThatIsNoValidTextIsReadByItsBytes)
{
    // Bytes 0xE9 and 0xFF are not valid UTF-8; the name is built and opened as raw bytes, so no
    // text conversion touches it.
    const QByteArray name = folder + "/caf\xe9 \xff.adv";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "Rem\r\n", 5), 5);
    ::close(fd);
    const FileRead read = readRegularFile(name, 100);
    EXPECT_EQ(read.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(read.bytes, QByteArray("Rem\r\n"));
    EXPECT_EQ(read.folder, folder);
}

TEST_F(ReadRegularFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // A FIFO with no writer: a blocking open for reading would wait for one, so this test hangs
    // unless the pipe is refused first.
    ASSERT_EQ(::mkfifo(native(path("pipe")).constData(), 0600), 0);
    // The link itself is harmless; the refusal must come from what it leads to.
    ASSERT_EQ(::symlink("pipe", native(path("link")).constData()), 0);
    struct Case {
        const char *label;
        QByteArray path;
        QString reason;
    };
    for (const Case &c : {
             // Missing files and folders carry the system's own error text; pipes, links to pipes
             // and devices carry one fixed sentence.
             Case{"missing", native(path("gone")), QString::fromLocal8Bit(std::strerror(ENOENT))},
             Case{"folder", folder, QString::fromLocal8Bit(std::strerror(EISDIR))},
             Case{"pipe", native(path("pipe")), QStringLiteral("It is not a regular file.")},
             Case{"linkToAPipe", native(path("link")), QStringLiteral("It is not a regular file.")},
             Case{"device", "/dev/zero", QStringLiteral("It is not a regular file.")},
         }) {
        const FileRead read = readRegularFile(c.path, 100);
        EXPECT_EQ(read.outcome, FileRead::Outcome::Failed) << c.label;
        EXPECT_EQ(read.reason, c.reason) << c.label;
        // A failed read hands back no bytes, whatever was reached.
        EXPECT_TRUE(read.bytes.isEmpty()) << c.label;
    }
}

}  // namespace
}  // namespace padrune::platform
