// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_reader.h"

#include "format/adv_file.h"
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/acting_as.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace padrune::adv {
namespace {

using testing::carriedFields;
using testing::encode;

// Formats the store and encodes the text to the bytes a saved file would hold, the form readADV
// takes as input.
QByteArray written(const ProgrammingStore &s)
{
    return encode(formatADV(s));
}

// The file's lines joined with the given line end after each.
QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    QByteArray out;
    // Every line, the last one too, gets the line end, so the result always ends in one, as a file
    // the writer saves does.
    for (const QByteArray &line : lines)
        out += line + end;
    return out;
}

// Takes the bytes apart into their lines so that tests can change, drop or reorder lines and join
// them again; it expects CR LF line ends, the ones the writer uses.
QList<QByteArray> linesOf(QByteArray bytes)
{
    bytes.chop(2);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        line.chop(1);  // the CR
    return lines;
}

// Checks both directions on one known file: its bytes read back to the known store, and writing
// that store again gives the same bytes.
TEST(AdvReader, WorkedExampleGivesBackEveryFieldAndTheSameBytes)
{
    const QByteArray bytes = test::workedExampleFile();
    // The size is checked first, so a changed fixture fails here and not in the field comparisons
    // below.
    ASSERT_EQ(bytes.size(), 310);
    const AdvRead read = readADV(bytes, QStringLiteral("REGISTER.ADV"));
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    EXPECT_EQ(read.store, test::workedExampleStore());
    // The file carries no current control, so reading leaves that field empty.
    EXPECT_TRUE(read.store.CurrentControl.isEmpty());
    EXPECT_EQ(written(read.store), bytes);
}

// What an editor plausibly does to a file Padrune wrote; each still reads as the worked example.
TEST(AdvReader, TakesWhatAnEditorDoesToTheFile)
{
    // Each variant starts from the worked example's lines, so any difference in the result comes
    // from the one change that variant makes.
    const QList<QByteArray> lines = linesOf(test::workedExampleFile());
    QList<QByteArray> stripped = lines;
    for (QByteArray &line : stripped) {
        while (line.endsWith(' '))
            line.chop(1);
    }
    QList<QByteArray> reordered = lines.mid(0, 7) + lines.mid(9) + lines.mid(7, 2);  // WCS1 before HatUp
    QByteArray mixed = joined(lines);
    // Only the header lines that are exactly "Rem " end in "Rem \r\n", so a few lines end in a
    // line feed alone and the rest keep CR LF.
    mixed.replace("Rem \r\n", "Rem \n");

    struct Case {
        const char *label;
        QByteArray bytes;
    };
    // An end-of-file mark (byte 0x1A) is taken both after the last line end and straight after the
    // last line, and empty lines at the end are taken too.
    for (const Case &c : {
             Case{"lineFeedsAlone", joined(lines, "\n")},
             Case{"mixedLineEnds", mixed},
             Case{"noLineEndAfterTheLastLine", joined(lines).chopped(2)},
             Case{"endOfFileMark", joined(lines) + '\x1a'},
             Case{"endOfFileMarkRightAfterTheLastLine", joined(lines).chopped(2) + '\x1a'},
             Case{"emptyLinesAtTheEnd", joined(lines) + "\r\n\n\r\n"},
             Case{"trailingBlanksStripped", joined(stripped)},
             Case{"blocksInAnotherOrder", joined(reordered)},
         }) {
        // The file name only shows up in a refusal message, so any name will do here.
        const AdvRead read = readADV(c.bytes, QStringLiteral("x.adv"));
        ASSERT_TRUE(read.ok) << c.label << ": " << read.message().toStdString();
        EXPECT_EQ(read.store, test::workedExampleStore()) << c.label;
    }
}

// After trailing blanks are stripped, empty values leave lines shorter than the writer's own, and
// an empty game name leaves the header without its last blank; the reader must still read these as
// empty values.
TEST(AdvReader, StrippedBlanksLeaveEmptyValuesAndAnEmptyName)
{
    ProgrammingStore s;
    s.GameType = GameType::Type1;
    s.GameRate = QStringLiteral("1");
    s.rocker(ControlId::HatLeft) = {QStringLiteral("h"), QString(), QStringLiteral("d"),
                                    QString(),           QString(), QString()};
    s.rocker(ControlId::WCS6) = {QStringLiteral("w"), QStringLiteral("w"), QStringLiteral("w"),
                                 QString(),           QString(),           QString()};
    QList<QByteArray> lines = linesOf(written(s));
    for (QByteArray &line : lines) {
        while (line.endsWith(' '))
            line.chop(1);
    }
    // These three checks make sure the stripping really took place: the empty name, the empty type
    // 1 values after THR and HatLeft's empty Middle code have all lost their blanks.
    ASSERT_EQ(lines[0], QByteArray("Rem This ADV file was created for the program:"));
    ASSERT_EQ(lines[6], QByteArray("Game 1 1 THR"));
    ASSERT_EQ(lines[9], QByteArray("       /M"));

    const AdvRead read = readADV(joined(lines), QStringLiteral("x.adv"));
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    EXPECT_EQ(read.store, s);
}

// One file the reader must refuse: the 1-based line it must report and the start of the reason it
// must give.
struct RefusalCase {
    const char *label;
    QByteArray bytes;
    int line;
    const char *reason;  // the start of it
    // Lets gtest print a case by its label and not as raw bytes.
    friend void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.label; }
};

class ReadRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Every refusal leaves the store default and builds its message as the file name line, a CR LF,
// and then "line N: " followed by the reason.
TEST_P(ReadRefusal, NamesTheLineAndWhatWasExpectedAndGivesNoStore)
{
    const AdvRead read = readADV(GetParam().bytes, QStringLiteral("/home/ann/x.adv"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_TRUE(read.reason.startsWith(QLatin1String(GetParam().reason))) << read.reason.toStdString();
    EXPECT_EQ(read.store, ProgrammingStore{});
    EXPECT_TRUE(read.message().startsWith(
        QStringLiteral("The file /home/ann/x.adv could not be opened!\r\nline %1: ").arg(GetParam().line)))
        << read.message().toStdString();
}

// The worked example with one line replaced (1-based), or with lines put in after one.
QByteArray withLine(int line, const QByteArray &text)
{
    // Takes a 1-based line number, so withLine(3, ...) replaces the third line, lines[2].
    QList<QByteArray> lines = linesOf(test::workedExampleFile());
    lines[line - 1] = text;
    return joined(lines);
}

QByteArray withLinesAfter(int line, const QList<QByteArray> &more)
{
    QList<QByteArray> lines = linesOf(test::workedExampleFile());
    for (qsizetype i = 0; i < more.size(); ++i)
        lines.insert(line + i, more[i]);
    return joined(lines);
}

QByteArray firstLines(int count)
{
    return joined(linesOf(test::workedExampleFile()).mid(0, count));
}

// The reason given when a line is not any control's first line, whether the label is unknown, in
// small letters, or the code is not in column 12.
const char *const kExpectedBlock = "expected the first line of a control's block";

// Columns are counted from 1. "Game 1 " is 7 characters, so the rate starts in column 8. In "Game
// 1 100 THR 8 " the second step count starts in column 18. The header text is 47 characters, so
// the name starts in column 48. A type 1 line holds 10 pieces after "Game 1", so one blank in a
// value makes 11. With carriage returns alone the whole file is a single line, and the first CR
// follows the 51 characters of the header and "Demo".
INSTANTIATE_TEST_SUITE_P(
    Files, ReadRefusal,
    ::testing::Values(
        RefusalCase{"empty", "", 1,
                    "expected the header 'Rem This ADV file was created for the program: ' and the "
                    "game name (the file ends before it)"},
        RefusalCase{"plainNotes", "Buy milk\r\nCall Ann\r\n", 1, "expected the header 'Rem This ADV"},
        RefusalCase{"headerCutShort", "Rem This ADV file was created\r\n", 1, "expected the header"},
        RefusalCase{"byteOrderMark", "\xef\xbb\xbf" + test::workedExampleFile(), 1, "expected the header"},
        RefusalCase{
            "headerLine3Changed", withLine(3, "Rem This program was created by hand"), 3,
            "expected the header line 'Rem This program was created with the help of Padrune For Windows 95!  '"},
        RefusalCase{"headerLine5WithText", withLine(5, "Rem x"), 5, "expected the header line 'Rem'"},
        RefusalCase{"noGameLine", firstLines(6), 7,
                    "expected the game line, 'Game 0', 'Game 1' or 'Game 2' (the file ends before it)"},
        RefusalCase{"gameOfAnotherType", withLine(7, "Game 3 100"), 7,
                    "expected the game line, 'Game 0', 'Game 1' or 'Game 2'"},
        RefusalCase{"gameInSmallLetters", withLine(7, "game 0 100"), 7, "expected the game line"},
        RefusalCase{"type1ValueWithABlank", withLine(7, "Game 1 100 THR 8 2 i1 d1 e 1 x1 i2 d2"), 7,
                    "the type 1 game line holds 11 pieces where it has room for 10"},
        RefusalCase{"type1RateWithABlank", withLine(7, "Game 1 1 0 THR 8 2 i1 d1 e1 x1 i2 d2"), 7,
                    "the type 1 game line holds 11 pieces"},
        RefusalCase{"type1WithoutTHR", withLine(7, "Game 1 100 8 2 i1 d1 e1 x1 i2 d2"), 7,
                    "expected 'THR' after the game rate"},
        RefusalCase{"type1Bare", withLine(7, "Game 1"), 7, "expected 'THR' after the game rate"},
        RefusalCase{"type2RateWithABlank", withLine(7, "Game 2 1 0 THR 8 2 789"), 7,
                    "expected 'THR' after the game rate"},
        RefusalCase{"unknownLabel", withLine(8, "BTN XX     u"), 8, kExpectedBlock},
        RefusalCase{"labelInSmallLetters", withLine(8, "btn HU     u"), 8, kExpectedBlock},
        RefusalCase{"codeNotInColumn12", withLine(8, "BTN HU    u"), 8, kExpectedBlock},
        RefusalCase{"emptyLineBetweenBlocks", withLinesAfter(9, {""}), 10, kExpectedBlock},
        RefusalCase{"twoRemarkLines", withLinesAfter(9, {"Rem        more"}), 10, kExpectedBlock},
        RefusalCase{"shortFormCodeStripped", withLine(8, "BTN HU"), 8, "expected the code of 'BTN HU' from column 12"},
        RefusalCase{"longFormCodeStripped", withLine(10, "BTN 1  /U"), 10,
                    "expected the code of 'BTN 1  /U' from column 12"},
        RefusalCase{"sameControlTwice", withLinesAfter(15, {"BTN 1      z", "Rem        "}), 16,
                    "'BTN 1' appears a second time (first on line 10)"},
        RefusalCase{"sameControlInBothForms",
                    withLinesAfter(15, {"BTN HU /U  z", "Rem", "       /M", "Rem", "       /D", "Rem"}), 16,
                    "'BTN HU /U' appears a second time (first on line 8)"},
        RefusalCase{"remarkLineMissing", withLine(9, "BTN HD     d"), 9,
                    "expected the remark line of 'BTN HU', 'Rem' and the remark from column 12"},
        RefusalCase{"remarkLineMissingAtTheEnd", firstLines(14), 15,
                    "expected the remark line of '/D', 'Rem' and the remark from column 12 (the file ends before it)"},
        RefusalCase{"middleLineMissing", withLine(12, "       /D  b"), 12,
                    "expected the Middle line of 'BTN 1  /U', '/M' in columns 8 and 9 and the code from column 12"},
        RefusalCase{"downLineMissing", firstLines(13), 14, "expected the Down line of 'BTN 1  /U', '/D'"},
        RefusalCase{"tabInARemark", withLine(11, "Rem        Ge\tar"), 11,
                    "column 14 holds a control character (byte 0x09)"},
        RefusalCase{"carriageReturnAlone", withLine(11, "Rem        Gear\r"), 11,
                    "column 16 holds a control character (byte 0x0D)"},
        RefusalCase{"carriageReturnsAsLineEnds", QByteArray(test::workedExampleFile()).replace("\r\n", "\r"), 1,
                    "column 52 holds a control character (byte 0x0D)"},
        RefusalCase{"endOfFileMarkInTheMiddle", withLine(12, "       /M  \x1a"), 12,
                    "column 12 holds an end-of-file mark (byte 0x1A) before the end of the file"},
        RefusalCase{"moreAfterTheEndOfFileMark", test::workedExampleFile() + "\x1a\r\n", 16,
                    "column 1 holds an end-of-file mark (byte 0x1A)"},
        RefusalCase{"twoEndOfFileMarks", test::workedExampleFile() + "\x1a\x1a", 16,
                    "column 1 holds an end-of-file mark"},
        RefusalCase{"byteTheCodePageLeavesUnused", withLine(1, "Rem This ADV file was created for the program: \x81"),
                    1, "column 48 holds byte 0x81, which is no character of the code page windows-1252"},
        RefusalCase{"deleteCharacter", withLine(9, "Rem        View\x7f"), 9,
                    "column 16 holds a control character (byte 0x7F)"},
        // A value longer than its box: the box would show it cut, and Save would store it so.
        RefusalCase{"gameNameLongerThanItsBox",
                    withLine(1, "Rem This ADV file was created for the program: " + QByteArray(256, 'n')), 1,
                    "the game name from column 48 is 256 characters long, more than its box in the program holds "
                    "(255)"},
        RefusalCase{"rateLongerThanItsBox", withLine(7, "Game 1 1000 THR 8 2 i1 d1 e1 x1 i2 d2"), 7,
                    "the rate from column 8 is 4 characters long, more than its box in the program holds (3)"},
        RefusalCase{"type0RateLongerThanItsBox", withLine(7, "Game 0 1 00"), 7,
                    "the rate from column 8 is 4 characters long"},
        RefusalCase{"stepCountLongerThanItsBox", withLine(7, "Game 1 100 THR 8 2222 i1 d1 e1 x1 i2 d2"), 7,
                    "the step count from column 18 is 4 characters long, more than its box in the program holds (3)"},
        RefusalCase{"type1CodeLongerThanItsBox", withLine(7, "Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d23456"), 7,
                    "the code from column 35 is 6 characters long, more than its box in the program holds (5)"},
        RefusalCase{"sequenceLongerThanItsBox", withLine(7, "Game 2 100 THR 8 2 " + QByteArray(21, 's')), 7,
                    "the sequence from column 20 is 21 characters long, more than its box in the program holds (20)"},
        RefusalCase{"buttonCodeLongerThanItsBox", withLine(8, "BTN HU     " + QByteArray(31, 'c')), 8,
                    "the code from column 12 is 31 characters long, more than its box in the program holds (30)"},
        RefusalCase{"downCodeLongerThanItsBox", withLine(14, "       /D  " + QByteArray(31, 'c')), 14,
                    "the code from column 12 is 31 characters long"},
        RefusalCase{"remarkLongerThanItsBox", withLine(13, "Rem        " + QByteArray(21, 'r')), 13,
                    "the remark from column 12 is 21 characters long, more than its box in the program holds (20)"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(AdvReader, RefusalSaysTheFileAndTheLineOnTwoLines)
{
    QList<QByteArray> lines = linesOf(test::workedExampleFile());
    lines[6] = "Throttle 100";
    // The path holds a blank to show that the name is written as it stands, without quotes.
    const AdvRead read = readADV(joined(lines), QStringLiteral("/tmp/My Game.adv"));
    EXPECT_EQ(read.message(), QStringLiteral("The file /tmp/My Game.adv could not be opened!\r\n"
                                             "line 7: expected the game line, 'Game 0', 'Game 1' or 'Game 2'"));
}

// Every value as long as its box holds, every control in the long form: the largest file the
// writer can write from what the windows hold. The reader takes it, and its size is the one
// derived from the line shapes and the limits.
TEST(AdvReader, TheLargestFileIsReadBackAndItsSizeIsTheLimitsOwn)
{
    // Builds, field by field, the longest file the writer can make from values the boxes can hold.
    ProgrammingStore s;
    const auto full = [](QString ProgrammingStore::*field) {
        // Each character of the value is the euro sign, so the same file is three times as long in
        // UTF-8 as in the code page.
        return QString(shapes::maxLengthOf(field), QChar(u'\u20ac'));  // one byte in the code page, three in UTF-8
    };
    s.GameName = full(&ProgrammingStore::GameName);
    s.GameType = GameType::Type1;
    for (QString ProgrammingStore::*field :
         {&ProgrammingStore::GameRate, &ProgrammingStore::ThrottleSteps, &ProgrammingStore::ABSteps,
          &ProgrammingStore::IncThrottle, &ProgrammingStore::DecThrottle, &ProgrammingStore::ABEntry,
          &ProgrammingStore::ABExit, &ProgrammingStore::IncAB, &ProgrammingStore::DecAB})
        s.*field = full(field);
    for (RockerSet &r : s.Rockers) {
        for (QString RockerSet::*field : {&RockerSet::Up, &RockerSet::Mid, &RockerSet::Down, &RockerSet::UpRemark,
                                          &RockerSet::MidRemark, &RockerSet::DownRemark})
            r.*field = QString(shapes::maxLengthOf(field), QChar(u'\u20ac'));
        // A Middle code that differs from the Up code forces the long form, the form with the most
        // lines; U+201A is also a single byte in the code page.
        r.Mid[0] = QChar(u'\u201a');  // the long form
    }
    // The end-of-file mark is appended because kLongestFile counts it.
    const QByteArray bytes = written(s) + '\x1a';
    EXPECT_EQ(bytes.size(), shapes::kLongestFile);
    const AdvRead read = readADV(bytes, QStringLiteral("x.adv"));
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    // The file does not carry every field, the sequence of a type 1 game for one, so the result is
    // compared with what the file carries.
    EXPECT_EQ(read.store, carriedFields(s));

    // Saved in UTF-8 it is the largest file the reader takes; a byte more is refused before a
    // line of it is read.
    const QByteArray utf8 = decode(bytes).toUtf8();
    // The size limit is the UTF-8 size of this largest file, the form in which it takes the most
    // bytes.
    EXPECT_EQ(utf8.size(), kMaxADVFileSize);
    const AdvRead asUtf8 = readADV(utf8, QStringLiteral("x.adv"), TextEncoding::Utf8);
    ASSERT_TRUE(asUtf8.ok) << asUtf8.message().toStdString();
    EXPECT_EQ(asUtf8.store, carriedFields(s));
    const AdvRead tooLarge = readADV(utf8 + '\n', QStringLiteral("x.adv"), TextEncoding::Utf8);
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(tooLarge.line, 0);
    EXPECT_EQ(tooLarge.reason,
              QStringLiteral("The file is larger than a programming file can be (%1 bytes at most).").arg(utf8.size()));
}

// A huge file is refused at once, however it is made, without its lines being split first.
TEST(AdvReader, AHugeFileIsRefusedAtOnce)
{
    // Lines are never split on the way to this refusal, however many empty lines the bytes hold.
    const QByteArray emptyLines = QByteArray("\r\n").repeated(32 << 20);  // 64 MiB
    const AdvRead read = readADV(emptyLines, QStringLiteral("x.adv"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.line, 0);
    EXPECT_TRUE(read.reason.startsWith(QLatin1String("The file is larger than a programming file can be")));

    // The same bytes read from disk must be refused for the same reason as when given in memory.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("huge.adv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(emptyLines), emptyLines.size());
    file.close();
    const AdvRead fromDisk = readADVFile(file.fileName());
    EXPECT_FALSE(fromDisk.ok);
    EXPECT_EQ(fromDisk.reason, read.reason);
}

// Within the limit, empty lines are read one at a time, and the first that is not at the end
// is refused.
TEST(AdvReader, EmptyLinesAtTheEndAreTakenAndOneBeforeMoreIsRefused)
{
    const QByteArray file = test::workedExampleFile();
    // As many CR LF pairs as fit between the worked example's size and the limit, so the file with
    // them is still within it.
    const QByteArray room = QByteArray("\r\n").repeated((kMaxADVFileSize - file.size()) / 2);
    EXPECT_TRUE(readADV(file + room, QStringLiteral("x.adv")).ok);
    // Ten empty lines (20 bytes) make room for a 19-byte HatDown block, so the file stays within
    // the limit, and the block then follows empty lines.
    const AdvRead more =
        readADV(file + room.left(room.size() - 20) + "BTN HD     d\r\nRem\r\n", QStringLiteral("x.adv"));
    EXPECT_FALSE(more.ok);
    EXPECT_EQ(more.line, 16);
    EXPECT_TRUE(more.reason.startsWith(QLatin1String(kExpectedBlock))) << more.reason.toStdString();
}

// A file saved in UTF-8 by an editor: told apart from the code page, and read so when asked.
TEST(AdvReader, AFileSavedInUtf8IsToldApartAndReadSoWhenAsked)
{
    QList<QByteArray> lines = linesOf(test::workedExampleFile());
    // The name "Café €" in UTF-8 bytes; é takes two bytes and € three.
    lines[0] = "Rem This ADV file was created for the program: Caf\xc3\xa9 \xe2\x82\xac";
    const QByteArray utf8 = joined(lines);

    // What utf8Sign should report: none, or the line and column of the first multi-byte character
    // with how it reads as UTF-8 and as the code page.
    struct SignCase {
        const char *label;
        QByteArray bytes;
        std::optional<Utf8Sign> sign;
    };
    for (const SignCase &c : {
             // Column 51 follows the 47-character header and "Caf"; its two bytes are é in UTF-8
             // but two separate letters in the code page.
             SignCase{"utf8", utf8, Utf8Sign{1, 51, QStringLiteral("\u00e9"), QStringLiteral("\u00c3\u00a9")}},
             SignCase{"codePage", test::workedExampleFile().replace("Demo", "Caf\xe9"), std::nullopt},
             SignCase{"asciiAlone", test::workedExampleFile(), std::nullopt},
             // Valid UTF-8 but for one byte: the code page's, as a letter with an accent is.
             SignCase{"utf8ButOneByte", utf8 + "Rem \xe9", std::nullopt},
             SignCase{"byteOrderMark", "\xef\xbb\xbf" + test::workedExampleFile(),
                      Utf8Sign{1, 1, QString(QChar(QChar::ByteOrderMark)), QStringLiteral("\u00ef\u00bb\u00bf")}},
         }) {
        // Only files that are valid UTF-8 and hold a multi-byte sequence get a sign; pure ASCII
        // and stray code-page bytes give none.
        const std::optional<Utf8Sign> sign = utf8Sign(c.bytes);
        ASSERT_EQ(sign.has_value(), c.sign.has_value()) << c.label;
        if (!sign)
            continue;
        EXPECT_EQ(sign->line, c.sign->line) << c.label;
        EXPECT_EQ(sign->column, c.sign->column) << c.label;
        EXPECT_EQ(sign->asUtf8, c.sign->asUtf8) << c.label;
        EXPECT_EQ(sign->asCodePage, c.sign->asCodePage) << c.label;
    }

    // Read as UTF-8 the name comes out as written; the default, the code page, reads every byte as
    // a character of its own.
    const AdvRead read = readADV(utf8, QStringLiteral("x.adv"), TextEncoding::Utf8);
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    EXPECT_EQ(read.store.GameName, QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(readADV(utf8, QStringLiteral("x.adv")).store.GameName,
              QStringLiteral("Caf\u00c3\u00a9 \u00e2\u201a\u00ac"));
    // A byte order mark is refused in code-page reading, but in UTF-8 reading it is passed over
    // and the store is the worked example.
    const AdvRead withMark =
        readADV("\xef\xbb\xbf" + test::workedExampleFile(), QStringLiteral("x.adv"), TextEncoding::Utf8);
    ASSERT_TRUE(withMark.ok) << withMark.message().toStdString();
    EXPECT_EQ(withMark.store, test::workedExampleStore());

    // What the code page lacks cannot be written again: refused, named as the user sees it.
    lines[8] = "Rem        View \xce\xa9";
    const AdvRead omega = readADV(joined(lines), QStringLiteral("x.adv"), TextEncoding::Utf8);
    EXPECT_FALSE(omega.ok);
    EXPECT_EQ(omega.line, 9);
    EXPECT_EQ(omega.reason, QStringLiteral("column 17 holds '\u03a9', which the code page windows-1252 lacks"));
}

// The property that makes the reader the writer's inverse: for every store the editors can hold,
// reading the written file gives back every field the file carries, and writing that again gives
// the same bytes.
class RandomStores {
public:
    // Collects every UTF-16 unit below 0xFFFF that the code page can encode; these are the
    // characters text() draws from.
    explicit RandomStores(std::uint32_t seed) : random_(seed)
    {
        for (char16_t u = 0; u < 0xFFFF; ++u) {
            if (canEncode(QChar(u)))
                characters_.append(QChar(u));
        }
    }

    // Makes one random store of the kind the editors can hold, seen from the file's side: which
    // fields may hold blanks, which controls are programmed, and in which form.
    ProgrammingStore next()
    {
        ProgrammingStore s;
        // Every value as long as its box holds at most, now and then a long name.
        s.GameName = text(chance(20) ? limit(&ProgrammingStore::GameName) : 40, true);
        // pick(8) gives 0 to 7; 0 to 6 cycle through the three types, and 7, one time in eight,
        // leaves the type unset.
        const int type = pick(8);
        constexpr GameType types[] = {GameType::Type0, GameType::Type1, GameType::Type2};
        s.GameType = type < 7 ? types[type % 3] : GameType::Unset;
        // An unset type is treated as type 0, the type carriedFields gives it, so its rate may
        // hold blanks too.
        const bool type0 = s.GameType != GameType::Type1 && s.GameType != GameType::Type2;
        // The values of a type 1 line, and those before a type 2 line's sequence, hold no
        // blank; the rate of a type 0 line and the sequence of type 2 are the rest of the line.
        s.GameRate = text(limit(&ProgrammingStore::GameRate), type0);
        s.ThrottleSteps = text(limit(&ProgrammingStore::ThrottleSteps), false);
        s.ABSteps = text(limit(&ProgrammingStore::ABSteps), false);
        for (QString ProgrammingStore::*code :
             {&ProgrammingStore::IncThrottle, &ProgrammingStore::DecThrottle, &ProgrammingStore::ABEntry,
              &ProgrammingStore::ABExit, &ProgrammingStore::IncAB, &ProgrammingStore::DecAB})
            s.*code = text(limit(code), false);
        s.ThrottleSequence = text(limit(&ProgrammingStore::ThrottleSequence), true);
        const int code = limit(&RockerSet::Up);
        const int remark = limit(&RockerSet::UpRemark);
        // Every control gets random codes and remarks first; the switch then decides, with one
        // chance in four each, whether it is left unprogrammed, made short or made close to short.
        for (RockerSet &r : s.Rockers) {
            r = {text(code, true),   text(code, true),   text(code, true),
                 text(remark, true), text(remark, true), text(remark, true)};
            switch (pick(4)) {
            case 0:  // not programmed: the other fields are there but not written
                r.Up.clear();
                break;
            case 1:  // the short form, remarks as they come
                // All three codes equal make the writer choose the short form, which writes the Up
                // remark alone.
                r.Mid = r.Down = r.Up;
                break;
            case 2:  // long forms that come close to the short one
                r.Mid = r.Up;
                break;
            default:
                break;
            }
            // An empty Up code is given a code of at least one character three times in four, so
            // most controls end up with a block.
            if (r.Up.isEmpty() && pick(4) != 0)
                r.Up = text(code, true, 1);
        }
        // The file does not carry the current control, so carriedFields must drop it.
        s.CurrentControl = QStringLiteral("WCS1");
        return s;
    }

private:
    // Takes a member pointer into either ProgrammingStore or RockerSet and returns that box's most
    // characters as an int.
    template <class Field>
    static int limit(Field field)
    {
        return int(shapes::maxLengthOf(field));
    }
    // A uniform pick from 0 to n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int oneIn) { return pick(oneIn) == 0; }

    // Up to maxLength characters of the code page, blanks often, at the ends too.
    QString text(int maxLength, bool blanks, int minLength = 0)
    {
        // The length is uniform from minLength to maxLength, so an empty value is as likely as any
        // other length when minLength is 0.
        const int length = std::uniform_int_distribution<int>(minLength, maxLength)(random_);
        QString s;
        for (int i = 0; i < length; ++i) {
            // Blanks are drawn only where the field allows them; the loop below redraws a blank,
            // so a field without blanks never gets one.
            if (blanks && chance(4))
                s.append(QLatin1Char(' '));
            else if (chance(2))
                s.append(QLatin1Char(char('a' + pick(26))));
            else {
                QChar ch;
                do {
                    ch = characters_.at(pick(int(characters_.size())));
                } while (ch == QLatin1Char(' '));
                s.append(ch);
            }
        }
        return s;
    }

    // Seeded, so a failing store can be made again from the seed and index printed with the
    // failure.
    std::mt19937 random_;
    QString characters_;
};

// Every store must read back to the fields its file carries and then write the same bytes again;
// ASSERT stops at the first store that fails.
TEST(AdvReader, ReadingTheWrittenFileGivesBackWhatItCarriesForRandomStores)
{
    constexpr std::uint32_t kSeed = 20261213;
    RandomStores stores(kSeed);
    for (int i = 0; i < 1000; ++i) {
        const ProgrammingStore s = stores.next();
        const QByteArray bytes = written(s);
        const AdvRead read = readADV(bytes, QStringLiteral("x.adv"));
        ASSERT_TRUE(read.ok) << "seed " << kSeed << ", store " << i << ": " << read.message().toStdString();
        ASSERT_EQ(read.store, carriedFields(s)) << "seed " << kSeed << ", store " << i;
        ASSERT_EQ(written(read.store), bytes) << "seed " << kSeed << ", store " << i;
    }
}

TEST(AdvReader, CarriedFieldsAreWhatTheFileHolds)
{
    // Each change below is something the file cannot carry, so carriedFields must take it away and
    // give back the worked example.
    ProgrammingStore s = test::workedExampleStore();
    s.CurrentControl = QStringLiteral("WCS1");
    s.ThrottleSequence = QStringLiteral("seq");                       // type 1 writes no sequence
    s.rocker(ControlId::HatUp).DownRemark = QStringLiteral("other");  // the short form writes the Up remark alone
    s.rocker(ControlId::WCS2).Mid = QStringLiteral("m");              // no Up: no block
    const ProgrammingStore carried = carriedFields(s);
    EXPECT_EQ(carried, test::workedExampleStore());

    // An unset type is read as type 0, and a type 0 file holds no step counts, so ThrottleSteps
    // comes back empty.
    s.GameType = GameType::Unset;
    EXPECT_EQ(carriedFields(s).GameType, GameType::Type0);
    EXPECT_TRUE(carriedFields(s).ThrottleSteps.isEmpty());
}

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class AdvReaderFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(AdvReaderFile, ReadsTheFileAndNamesItByItsAbsolutePath)
{
    QFile file(path("Demo game.adv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::workedExampleFile());
    file.close();

    // The current folder is restored before the assertions, so an ASSERT that returns early cannot
    // leave it changed for the tests that follow.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const AdvRead read = readADVFile(QStringLiteral("./Demo game.adv"));
    QDir::setCurrent(previous);
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    EXPECT_EQ(read.store, test::workedExampleStore());
    // A relative name with "./" is reported as its absolute path in native separators.
    EXPECT_EQ(read.fileName, QDir::toNativeSeparators(path("Demo game.adv")));
}

TEST_F(AdvReaderFile, WhatIsNoReadableFileIsRefusedWithTheSystemsReason)
{
#ifdef _WIN32
    // A named pipe is Windows' kind of FIFO.
    const QString pipeName = QStringLiteral("\\\\.\\pipe\\padrune-test-%1").arg(::GetCurrentProcessId());
    // The process id keeps the pipe name apart from that of any other test run at the same time.
    const HANDLE pipe = ::CreateNamedPipeW(reinterpret_cast<const wchar_t *>(pipeName.utf16()), PIPE_ACCESS_DUPLEX,
                                           PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
#else
    ASSERT_EQ(::mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    // The link targets are relative to the link, so "pipe" resolves to the FIFO made just above in
    // the same folder.
    ASSERT_EQ(::symlink("/dev/null", path("device.adv").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("pipe", path("pipe.adv").toLocal8Bit().constData()), 0);
#endif
    QFile large(path("large.adv"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // One byte over the limit, so the size alone must refuse it without its bytes being read.
    ASSERT_TRUE(large.resize(kMaxADVFileSize + 1));
    large.close();

    struct Case {
        const char *label;
        QString path;
        QString reason;
    };
    for (const Case &c : {
             Case{"folder", dir.path(), QStringLiteral("Is a directory")},
             Case{"missing", path("gone.adv"), test::noSuchFileText()},
#ifdef _WIN32
             Case{"pipe", pipeName, QStringLiteral("It is not a regular file.")},
#else
             // A pipe would keep the program waiting for bytes.
             Case{"pipe", path("pipe"), QStringLiteral("It is not a regular file.")},
             // Behind a link too; a device could act on being opened.
             Case{"linkToAPipe", path("pipe.adv"), QStringLiteral("It is not a regular file.")},
             Case{"linkToADevice", path("device.adv"), QStringLiteral("It is not a regular file.")},
#endif
             Case{"tooLarge", path("large.adv"),
                  QStringLiteral("The file is larger than a programming file can be (%1 bytes at most).")
                      .arg(kMaxADVFileSize)},
#ifndef _WIN32
             // A regular file whose reading fails: the kernel refuses to read this one at its start.
             Case{"readFails", QStringLiteral("/proc/self/mem"), QStringLiteral("Input/output error")},
#endif
         }) {
        // Every case is refused before any line is read, so line is 0 and the message holds the
        // system's reason in place of a line number.
        const AdvRead read = readADVFile(c.path);
        EXPECT_FALSE(read.ok) << c.label;
        EXPECT_EQ(read.line, 0) << c.label;
        EXPECT_EQ(read.reason, c.reason) << c.label;
        EXPECT_EQ(
            read.message(),
            QStringLiteral("The file %1 could not be opened!\r\n%2").arg(QDir::toNativeSeparators(c.path), c.reason))
            << c.label;
    }
#ifdef _WIN32
    ::CloseHandle(pipe);
#endif
}

TEST_F(AdvReaderFile, UnreadableFileIsRefusedWithTheSystemsReason)
{
    // The file holds valid content, so only the permission or the lock can make the read fail.
    QFile file(path("locked.adv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::workedExampleFile());
    file.close();
#ifdef _WIN32
    // Windows' way of a file that cannot be read: another program holds it open and lets no one
    // else in.
    const HANDLE held =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file.fileName()).utf16()),
                      GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A share mode of 0 lets no other handle open the file until this one is closed.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const AdvRead read = readADVFile(file.fileName());
    ::CloseHandle(held);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.reason, QStringLiteral("The file is open in another program; close it there and try again."));
#else
    // The owner may write but not read the file.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    // The folder may be entered by others, so that only the file's own permission says no.
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeOther));
    // Root reads a file without read permission; another user does not.
    std::optional<test::ActingAs> other;
    // Reading as nobody makes the permission count for root; the test is skipped when that
    // identity cannot be taken.
    if (::geteuid() == 0) {
        other.emplace(test::nobodyUid(), test::nobodyGid());
        if (!other->active())
            GTEST_SKIP() << other->why().toStdString();
    }
    const AdvRead read = readADVFile(file.fileName());
    // The identity is restored before the assertions, so a failing EXPECT is still reported as the
    // test's own user.
    other.reset();
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.reason, QStringLiteral("Permission denied"));
#endif
}

}  // namespace
}  // namespace padrune::adv
