#include "adv/adv_writer.h"
#include "adv/code_page.h"
#include "store/programming_store.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace padrune::adv {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CodePage, EveryCharacterIsOneByte)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    for (const Case &c : {
             Case{QStringLiteral("\u00ae"), QByteArray("\xae")},            // the registered sign
             Case{QStringLiteral("\u20ac\u00e9\u00ff"), QByteArray("\x80\xe9\xff")},
             Case{QStringLiteral("a\u4e2db"), QByteArray("a?b")},           // outside the code page
             Case{QStringLiteral("\U0001F600"), QByteArray("?")},           // one character, one "?"
             Case{QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x")},  // a lone surrogate
         }) {
        EXPECT_EQ(encode(c.text), c.bytes) << c.text.toStdString();
    }
    EXPECT_TRUE(canEncode(QChar(0x20AC)));
    EXPECT_FALSE(canEncode(QChar(0x4E2D)));
    EXPECT_FALSE(canEncode(QChar(0xD83D)));

    // Every byte decodes to a character that encodes back to it, control characters included
    // (the boxes refuse those, but the line ends are made of them).
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        const QString ch = decode(QByteArrayView(&raw, 1));
        ASSERT_EQ(ch.size(), 1);
        EXPECT_EQ(encode(ch), QByteArray(1, raw)) << byte;
    }
}

TEST(CodePage, ControlCharactersAreRefusedEvenWhereTheCodePageHasABytePosition)
{
    // C0, DEL, and the C1 characters that windows-1252 maps to its five unused bytes.
    for (const char16_t ch : {0x00, 0x09, 0x0A, 0x0D, 0x1A, 0x1B, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(canEncode(QChar(ch))) << int(ch);
    for (const char16_t ch : {0x20, 0x7E, 0xA0, 0x20AC, 0x0152, 0x2122})
        EXPECT_TRUE(canEncode(QChar(ch))) << int(ch);
}

class AdvFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
    ProgrammingStore store;

    void SetUp() override
    {
        store.GameName = QStringLiteral("Caf\u00e9");
        store.GameType = QStringLiteral("Type0");
        store.GameRate = QStringLiteral("100");
    }
};

TEST_F(AdvFile, WritesTheFormattedBytesAndASecondWriteReplacesTheFirstWhole)
{
    *store.rockerSet(u"WCS1") = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}, {}, {}};
    ASSERT_TRUE(WriteADVFile(store, target).ok);
    EXPECT_EQ(readAll(target), encode(formatADV(store)));
    EXPECT_TRUE(readAll(target).startsWith("Rem This ADV file was created for the program: Caf\xe9\r\n"));

    // Shorter second output: nothing of the first survives.
    store.Rockers.fill({});
    ASSERT_TRUE(WriteADVFile(store, target).ok);
    EXPECT_EQ(readAll(target), encode(formatADV(store)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("REGISTER.ADV")});
}

TEST_F(AdvFile, ReadOnlyFileIsLeftWholeAndTheFailureSaysWhy)
{
    writeRaw(target, "previous\r\n");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    const FileResult result = WriteADVFile(store, target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(readAll(target), QByteArray("previous\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("REGISTER.ADV")});
}

TEST_F(AdvFile, UnwritableDirectoryFailsWithoutPartialFile)
{
    // Root may write into any directory whatever its mode; /proc refuses new files to all.
    QString unwritable = QStringLiteral("/proc");
    if (geteuid() != 0) {
        unwritable = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        ASSERT_TRUE(QFile::setPermissions(unwritable, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const FileResult result = WriteADVFile(store, QDir(unwritable).filePath(QStringLiteral("REGISTER.ADV")));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(unwritable).filePath(QStringLiteral("REGISTER.ADV"))));
    QFile::setPermissions(unwritable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(AdvFile, ADirectoryInTheFilesPlaceIsAFailureNotACrash)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("REGISTER.ADV")));
    EXPECT_FALSE(WriteADVFile(store, target).ok);
}

struct FullDiskCase {
    const char *label;
    int pagesLeft;
    qsizetype gameNameLength;  // the file must need more than the space left
    friend void PrintTo(const FullDiskCase &c, std::ostream *os) { *os << c.label; }
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// A file this small stays in the save file's buffer until the end, where a failed write used
// to go unnoticed and an empty or cut file replaced the previous one.
TEST_P(FullDisk, WriteFailsWithTheSystemsReasonAndThePreviousFileStaysWhole)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.filePath(QStringLiteral("REGISTER.ADV"));
    const QByteArray previous("Rem previous\r\nGame 0 100\r\n");
    writeRaw(target, previous);
    ASSERT_TRUE(disk.fill(GetParam().pagesLeft));

    ProgrammingStore store;
    store.GameName = QString(GetParam().gameNameLength, QLatin1Char('n'));
    ASSERT_GT(encode(formatADV(store)).size(), disk.freeBytes());
    const FileResult result = WriteADVFile(store, target);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(readAll(target), previous);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("REGISTER.ADV"), QStringLiteral("filler")}));
}

INSTANTIATE_TEST_SUITE_P(Space, FullDisk,
                         ::testing::Values(FullDiskCase{"noSpaceAtAll", 0, 4},
                                           FullDiskCase{"aLittleSpaceLeft", 1,
                                                        2 * test::SmallTmpfs::pageSize()}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(AdvFile, ReadingBackKeepsEveryLineAndItsBlanks)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    for (const Case &c : {
             Case{"Rem \r\n  x  \r\nRem\r\n", {"Rem ", "  x  ", "Rem"}},
             Case{"a\r\n\r\nb", {"a", "", "b"}},          // an empty line stays; no end after the last
             Case{"a\nb\rc\r\n", {"a", "b", "c"}},        // lone LF or CR ends a line too
             Case{"caf\xe9 \xae\r\n", {QStringLiteral("caf\u00e9 \u00ae")}},
             Case{"", {}},
         }) {
        writeRaw(target, c.bytes);
        const ReadResult read = readLines(target);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
    }
    QFile::remove(target);
    const ReadResult missing = readLines(target);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.reason.isEmpty());
}

}  // namespace
}  // namespace padrune::adv
