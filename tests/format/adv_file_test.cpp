// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_file.h"

#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/files.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace padrune::adv {
namespace {

using platform::FileResult;
using testing::ConverterOverride;
using testing::encode;

using test::readAll;
using test::writeRaw;

class AdvFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("REGISTER.ADV"));
    ProgrammingStore store;

    void SetUp() override
    {
        store.GameName = QStringLiteral("Caf\u00e9");
        store.GameType = GameType::Type0;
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

// As on a Qt built without ICU, which has no windows-1252 converter.
TEST_F(AdvFile, WithoutTheConverterNothingIsWrittenReadOrTyped)
{
    writeRaw(target, "previous\r\n");
    const ConverterOverride missing("no-such-code-page");

    EXPECT_FALSE(codePageAvailable());
    const FileResult written = WriteADVFile(store, target);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, QStringLiteral("The text cannot be converted to the code page windows-1252."));
    EXPECT_EQ(readAll(target), QByteArray("previous\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("REGISTER.ADV")});

    const ReadResult read = readLines(target);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.reason, QStringLiteral("The text cannot be converted from the code page windows-1252."));
    EXPECT_FALSE(canEncode(QLatin1Char('a')));
}

TEST_F(AdvFile, ReadingBackKeepsEveryLineAndItsBlanks)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    for (const Case &c : {
             Case{"Rem \r\n  x  \r\nRem\r\n", {"Rem ", "  x  ", "Rem"}},
             Case{"a\r\n\r\nb", {"a", "", "b"}},    // an empty line stays; no end after the last
             Case{"a\nb\rc\r\n", {"a", "b", "c"}},  // lone LF or CR ends a line too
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
