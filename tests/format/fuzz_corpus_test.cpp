// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_invariants.h"
#include "csv_invariants.h"
#include "format/adv_reader.h"
#include "format/adv_writer.h"
#include "format/csv_game.h"
#include "format/testing/round_trip.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace padrune::fuzz {
namespace {

// The corpus through the same checks as the fuzz target, in every build (the sanitizer build
// too), so that an input that once broke the writer stays mended.
TEST(FuzzCorpus, EveryInputKeepsTheWritersInvariants)
{
    const QDir corpus(QStringLiteral(PADRUNE_FUZZ_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << corpus.path().toStdString();
    for (const QString &name : names) {
        const ProgrammingStore store = storeFromBytes(test::readAll(corpus.filePath(name)));
        EXPECT_EQ(writerProblem(store), QString()) << name.toStdString();
    }
}

TEST(FuzzCorpus, InputsReachTypesShortAndLongFormsAndAnyCharacter)
{
    const QDir corpus(QStringLiteral(PADRUNE_FUZZ_CORPUS));
    const ProgrammingStore example = storeFromBytes(test::readAll(corpus.filePath(QStringLiteral("worked-example"))));
    EXPECT_EQ(example.GameName, QStringLiteral("Demo"));
    EXPECT_EQ(example.GameType, GameType::Type1);
    EXPECT_EQ(example.DecAB, QStringLiteral("d2"));
    const RockerSet shortForm{QStringLiteral("u"),       QStringLiteral("u"),       QStringLiteral("u"),
                              QStringLiteral("View up"), QStringLiteral("View up"), QStringLiteral("View up")};
    EXPECT_EQ(example.rocker(ControlId::HatUp), shortForm);
    EXPECT_EQ(example.rocker(ControlId::WCS1).Down, QStringLiteral("c"));
    // The fixture of the format tests is the very same file.
    EXPECT_EQ(adv::testing::encode(adv::formatADV(example)), test::workedExampleFile());

    const ProgrammingStore odd =
        storeFromBytes(test::readAll(corpus.filePath(QStringLiteral("outside-the-code-page"))));
    EXPECT_TRUE(odd.GameName.contains(QChar(0xD83D)));
    EXPECT_EQ(odd.GameType, GameType::Type0);
}

// The reader's corpus the same way: real files, files as editors leave them, and near misses.
TEST(ReaderFuzzCorpus, EveryInputKeepsTheReadersInvariants)
{
    const QDir corpus(QStringLiteral(PADRUNE_READER_FUZZ_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << corpus.path().toStdString();
    int accepted = 0;
    for (const QString &name : names) {
        const QByteArray bytes = test::readAll(corpus.filePath(name));
        EXPECT_EQ(readerProblem(bytes), QString()) << name.toStdString();
        accepted += adv::readADV(bytes, name).ok ? 1 : 0;
    }
    // Both ways through the reader are taken.
    EXPECT_GT(accepted, 5);
    EXPECT_LT(accepted, names.size() - 5);
    const adv::AdvRead example = adv::readADV(test::readAll(corpus.filePath(QStringLiteral("worked-example"))), {});
    ASSERT_TRUE(example.ok);
    EXPECT_EQ(adv::testing::encode(adv::formatADV(example.store)), test::workedExampleFile());
}

// The spreadsheet reader's corpus the same way: files as spreadsheets save them, and near misses.
TEST(CsvReaderFuzzCorpus, EveryInputKeepsTheReadersInvariants)
{
    const QDir corpus(QStringLiteral(PADRUNE_CSV_READER_FUZZ_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << corpus.path().toStdString();
    int accepted = 0;
    for (const QString &name : names) {
        const QByteArray bytes = test::readAll(corpus.filePath(name));
        EXPECT_EQ(csvReaderProblem(bytes), QString()) << name.toStdString();
        accepted += adv::readCSV(bytes, name).ok ? 1 : 0;
    }
    // Both ways through the reader are taken.
    EXPECT_GT(accepted, 5);
    EXPECT_LT(accepted, names.size() - 5);
    const adv::CsvRead example = adv::readCSV(test::readAll(corpus.filePath(QStringLiteral("worked-example"))), {});
    ASSERT_TRUE(example.ok);
    EXPECT_EQ(example.store, test::workedExampleStore());
}

// The checks must catch what they are there for, or the fuzzer finds nothing.
TEST(FuzzInvariants, ShapeCheckCatchesEveryBrokenShape)
{
    ProgrammingStore store;
    store.GameName = QStringLiteral("Demo");
    const QByteArray good = adv::testing::encode(adv::formatADV(store));
    ASSERT_EQ(shapeProblem(good, store), QString());

    const QByteArray header("Rem This ADV file was created for the program: Demo");
    struct Case {
        const char *label;
        QByteArray bytes;
        const char *problem;
    };
    for (const Case &c : {
             Case{"bareLF", QByteArray(good).replace(header, header + "\nx"), "a LF without its CR"},
             Case{"bareCR", QByteArray(good).replace(header, header + "\rx"), "a CR without its LF"},
             Case{"endOfFileMark", QByteArray(good).replace(header, header + "\x1a"), "a control byte"},
             Case{"unusedCodePageByte", QByteArray(good).replace(header, header + "\x81"), "a control byte"},
             Case{"lineTooMany", QByteArray(good).replace(header, header + "\r\nRem"), "8 lines where the store"},
             Case{"shortLine", QByteArray(good).replace("Rem\r\nRem\r\n", "Rem\r\nRe\r\n"), "fewer than three"},
             Case{"noFinalLineEnd", good.chopped(2), "does not end in CR LF"},
         }) {
        EXPECT_TRUE(shapeProblem(c.bytes, store).contains(QLatin1String(c.problem)))
            << c.label << ": " << shapeProblem(c.bytes, store).toStdString();
    }
}

}  // namespace
}  // namespace padrune::fuzz
