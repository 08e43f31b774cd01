// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_file.h"

#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
    store.rocker(ControlId::WCS1) = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}, {}, {}};
    const WriteResult first = WriteADVFile(store, target);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(readAll(target), encode(formatADV(store)));
    EXPECT_EQ(first.bytes, readAll(target));  // what the viewer lists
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

    const ReadResult read = linesOf("Rem\r\n");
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
        const ReadResult read = linesOf(c.bytes);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
    }
}

#ifndef _WIN32
// Another program swaps the file for a pipe (and back) again and again while it is read. Looked
// at by its name and then opened by its name, the pipe could be opened between the two, and
// the read waited for a writer for good (the start hung before any window); opened once, the
// file is either read or refused.
TEST(AdvFileOnDisk, AFileSwappedForAPipeWhileItIsReadNeverHoldsTheReaderUp)
{
    QTemporaryDir dir;
    const auto name = [&dir](const char *file) { return QFile::encodeName(dir.filePath(QString::fromLatin1(file))); };
    const QByteArray target = name("REGISTER.ADV");
    writeRaw(QFile::decodeName(name("file")), test::workedExampleFile());
    ASSERT_EQ(::mkfifo(name("pipe").constData(), 0600), 0);
    ASSERT_EQ(::symlink("file", target.constData()), 0);

    // In a process of its own, so that a reader held up fails this case instead of the suite.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The name leads to the file or to the pipe, switched in one step each time.
        std::atomic<bool> done{false};
        std::thread swapper([&] {
            for (bool toPipe = true; !done; toPipe = !toPipe) {
                ::symlink(toPipe ? "pipe" : "file", name("next").constData());
                ::rename(name("next").constData(), target.constData());
            }
        });
        int read = 0;
        for (int i = 0; i < 5000; ++i)
            read += readADVFile(target).ok ? 1 : 0;
        done = true;
        swapper.join();
        ::_exit(read > 0 ? 0 : 2);
    }
    int status = 0;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "a read waited on the pipe";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the file was never read";
}
#endif

}  // namespace
}  // namespace padrune::adv
