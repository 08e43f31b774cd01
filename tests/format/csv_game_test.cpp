// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/csv_game.h"

#include "format/adv_reader.h"
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "format/line_shapes.h"
#include "format/testing/round_trip.h"
#include "store/programming_store.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/worked_example.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// A namespace of its own: the unity build puts the ADV reader's tests and their helpers beside.
namespace padrune::adv::csv_test {
namespace {

using testing::encode;

// The three bytes formatCSV puts before the first row; rowsOf strips them and joined puts them
// back unless told not to, so the tests can take a file apart and rebuild it byte for byte.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// Read fresh on each call, so the cases that edit its rows never change the bytes another case
// starts from.
QByteArray workedExampleCsv()
{
    return test::readAll(QStringLiteral(PADRUNE_ADV_FIXTURES "/worked_example.csv"));
}

// The rows of a file as formatCSV writes it, without the byte order mark and the line ends
// (for stores without line breaks, which no box takes).
QList<QByteArray> rowsOf(QByteArray csv)
{
    // The mark is optional here so rowsOf also takes files that joined built with byteOrderMark
    // false.
    if (csv.startsWith(kByteOrderMark))
        csv.remove(0, kByteOrderMark.size());
    // Drops the two-byte line end after the last row, as formatCSV writes it; without this the
    // split below would give one more, empty row at the end.
    csv.chop(2);
    QList<QByteArray> rows;
    // Splitting at the line feed leaves each row's carriage return on it, taken off here; a row
    // without one is kept as it is.
    for (const QByteArray &row : csv.split('\n'))
        rows.append(row.endsWith('\r') ? row.chopped(1) : row);
    return rows;
}

// The inverse of rowsOf: the mark first unless byteOrderMark is false, then each row followed by
// end, the last row included, so the tests can vary the line end and the mark one at a time.
QByteArray joined(const QList<QByteArray> &rows, const QByteArray &end = "\r\n", bool byteOrderMark = true)
{
    QByteArray out = byteOrderMark ? kByteOrderMark : QByteArray();
    // Every row, the last too, gets its line end; the case noLineEndAfterTheLastRow chops the last
    // one off explicitly.
    for (const QByteArray &row : rows)
        out += row + end;
    return out;
}

// A store that holds every kind of cell that needs care: blanks at the ends, commas, quotes,
// letters outside ASCII, values its game type does not carry, the short and the long form.
ProgrammingStore trickyStore()
{
    // Default-constructed, so every field not set below stays empty and must read back empty.
    ProgrammingStore s;
    // Blanks at both ends, a comma and quotes in one value: the writer has to quote the cell and
    // write each quote twice.
    s.GameName = QStringLiteral(" Falcon, \"Viper\" 4.0 ");
    s.GameType = GameType::Type2;
    s.GameRate = QStringLiteral("12");
    s.ThrottleSteps = QStringLiteral("8");
    // A value of only a comma, and below one of only a quote: the shortest values that still need
    // quoting.
    s.ABSteps = QStringLiteral(",");
    // The spreadsheet file keeps it although the ADV file drops it, so a read of formatCSV must
    // give it back.
    s.IncThrottle = QStringLiteral("i,1");  // type 2 does not carry it
    s.DecAB = QStringLiteral("\"");
    // Letters outside ASCII take more than one byte in the spreadsheet file but one in the ADV
    // file, so both writers are tested on them.
    s.ThrottleSequence = QStringLiteral(" a,\"b\" \u00f1\u00df\u20ac ");
    // Six values for one control: a comma, a quote, an empty value and blanks at either end, so
    // each rocker cell is quoted or not on its own.
    s.rocker(ControlId::WCS1) = {
        QStringLiteral("\u00df,x"), QStringLiteral("\u00e9\""),        QStringLiteral(""),
        QStringLiteral(" Gear"),    QStringLiteral("Flaps, \"full\""), QStringLiteral("\u20acuro ")};
    // The same value repeated within a row is allowed; only a row name that comes twice is refused
    // (see controlTwice).
    s.rocker(ControlId::HatDown) = {QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("d"),
                                    QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R")};
    // No Up code: the ADV file leaves the control out, its spreadsheet file keeps the rest.
    s.rocker(ControlId::FCSBottom) = {QString(), QStringLiteral("m"),   QString(),
                                      QString(), QStringLiteral("mid"), QString()};
    return s;
}

// The file a spreadsheet file gives reads as the fixture: the layout, the row names, the byte
// order mark and the line ends, byte for byte.
TEST(CsvGame, WorkedExampleIsWrittenAsItsFixture)
{
    // Read once; the same bytes are compared with formatCSV and then read back with readCSV.
    const QByteArray fixture = workedExampleCsv();
    // Pins the fixture's length, so a fixture changed by accident fails here instead of quietly
    // matching a changed writer.
    ASSERT_EQ(fixture.size(), 579);
    EXPECT_EQ(formatCSV(test::workedExampleStore()).toStdString(), fixture.toStdString());
    // A type never chosen is an empty cell; the name row and every other row are still there.
    const QList<QByteArray> empty = rowsOf(formatCSV(ProgrammingStore{}));
    // An empty store still writes every row, as many as the worked example.
    ASSERT_EQ(empty.size(), rowsOf(fixture).size());
    // The game name row has two cells, its name and its value; here the value is empty.
    EXPECT_EQ(empty[14], QByteArray("Game name,"));
    EXPECT_EQ(empty[15], QByteArray("Game type,"));
    // Index 10 is Hat Up: its name and six empty cells, seven cells in all.
    EXPECT_EQ(empty[10], QByteArray("Hat Up,,,,,,"));

    // Reading the fixture gives the store it was written from, so writer and reader agree on it.
    const CsvRead read = readCSV(fixture, QStringLiteral("Demo.csv"));
    ASSERT_TRUE(read.ok) << read.message().toStdString();
    EXPECT_EQ(read.store, test::workedExampleStore());
}

// A cell is quoted when a spreadsheet would otherwise read it otherwise, and only then.
TEST(CsvGame, QuotesTheCellsThatNeedItAndOnlyThose)
{
    struct Case {
        const char *label;
        // Placed both in a remark and in the game name, so the two kinds of row are checked with
        // the same value.
        QString remark;
        // The bytes the cell must be written as; the codePage case is not quoted, only turned into
        // UTF-8.
        QByteArray cell;
    };
    for (const Case &c : {
             // A blank inside a value needs no quotes; only blanks at the ends, commas and quotes
             // do.
             Case{"plain", QStringLiteral("Gear up"), "Gear up"},
             Case{"empty", QString(), ""},
             Case{"blankFirst", QStringLiteral(" Gear"), "\" Gear\""},
             Case{"blankLast", QStringLiteral("Gear "), "\"Gear \""},
             Case{"blanksAlone", QStringLiteral("  "), "\"  \""},
             Case{"comma", QStringLiteral("Gear, flaps"), "\"Gear, flaps\""},
             Case{"quotes", QStringLiteral("5\" gun \"x\""), "\"5\"\" gun \"\"x\"\"\""},
             Case{"onlyAQuote", QStringLiteral("\""), "\"\"\"\""},
             Case{"codePage", QStringLiteral("\u00e9\u00df\u20ac"), "\xc3\xa9\xc3\x9f\xe2\x82\xac"},
         }) {
        // A new store for each case, so only the two fields set differ from an empty one.
        ProgrammingStore s;
        s.rocker(ControlId::WCS2).UpRemark = c.remark;
        s.GameName = c.remark;
        const QList<QByteArray> rows = rowsOf(formatCSV(s));
        // rows[2] is WCS Button 2; the remark is its third cell, after the name and the empty Up
        // code, and the four commas that follow close the empty cells.
        EXPECT_EQ(rows[2].toStdString(), ("WCS Button 2,," + c.cell + ",,,,").toStdString()) << c.label;
        // The name row quotes by the same rule as the control rows.
        EXPECT_EQ(rows[14].toStdString(), ("Game name," + c.cell).toStdString()) << c.label;
    }
}

// An ADV file read, written as a spreadsheet file, read again and written as an ADV file gives
// the bytes it began with.
TEST(CsvGame, AdvFileThroughTheSpreadsheetFileGivesTheSameBytes)
{
    // Every field at the longest its box takes.
    ProgrammingStore full;
    full.GameType = GameType::Type1;
    // Each field is filled with the last digit of its own limit: a limit of 3 gives "333", one of
    // 255 gives 255 fives, so fields of different lengths also hold different text.
    for (const shapes::StoreFieldLimit &limit : shapes::kStoreFieldLimits)
        full.*limit.field = QString(limit.maxLength, QLatin1Char('0' + char(limit.maxLength % 10)));
    for (const ControlId control : kControlIds) {
        RockerSet &r = full.rocker(control);
        for (const shapes::RockerFieldLimit &limit : shapes::kRockerFieldLimits)
            r.*limit.field = QString(limit.maxLength, QChar(u'\u00c0' + int(indexOf(control))));
        // Needs Mid filled by the loop above, since index 0 of an empty QString is out of range.
        r.Mid[0] = u'M';  // the long form
    }
    // Only a name and a rate, the fields the test sets for type 0.
    ProgrammingStore type0;
    type0.GameType = GameType::Type0;
    type0.GameName = QStringLiteral("Type 0");
    type0.GameRate = QStringLiteral("5");
    ProgrammingStore type2;
    type2.GameType = GameType::Type2;
    type2.GameRate = QStringLiteral("100");
    type2.ThrottleSteps = QStringLiteral("8");
    type2.ABSteps = QStringLiteral("2");
    // Twenty characters, the sequence's limit (see sequenceTooLong), ending in a blank the
    // spreadsheet file has to quote.
    type2.ThrottleSequence = QStringLiteral("1 2 3 4 5 6 7 8 9 0 ");
    ProgrammingStore blanks = test::workedExampleStore();
    blanks.GameName = QStringLiteral("  Demo  ");
    // Values that are only blanks must come back as blanks, not as empty cells.
    blanks.rocker(ControlId::WCS1) = {QStringLiteral(" a"),    QStringLiteral("b "),     QStringLiteral(" "),
                                      QStringLiteral(" Gear"), QStringLiteral("Flaps "), QStringLiteral("  ")};
    ProgrammingStore quotes = test::workedExampleStore();
    // Quotes at the start of a value and quotes followed by a comma: the quote doubling has to
    // hold in both places.
    quotes.rocker(ControlId::HatLeft) = {QStringLiteral("\"a\",b"),          QStringLiteral("\"a\",b"),
                                         QStringLiteral("\"a\",b"),          QStringLiteral("say \"hi\", then"),
                                         QStringLiteral("say \"hi\", then"), QStringLiteral("say \"hi\", then")};
    quotes.GameName = QStringLiteral("\"Quoted\", and commas,");
    ProgrammingStore codePage = test::workedExampleStore();
    // Letters outside ASCII: the ADV file holds them in the code page, the spreadsheet file in
    // UTF-8.
    codePage.GameName = QStringLiteral("Caf\u00e9 \u00df\u00f1 \u20ac\u0153\u0178\u00bf");
    codePage.rocker(ControlId::FCSTop) = {QStringLiteral("\u00e9"),      QStringLiteral("\u00df"),
                                          QStringLiteral("\u00f1"),      QStringLiteral("Cr\u00e8me"),
                                          QStringLiteral("Stra\u00dfe"), QStringLiteral("Ma\u00f1ana")};

    struct Case {
        const char *label;
        ProgrammingStore store;
    };
    for (const Case &c : {
             Case{"empty", ProgrammingStore{}},
             Case{"workedExampleType1", test::workedExampleStore()},
             Case{"type0", type0},
             Case{"type2", type2},
             Case{"everyValueAtItsLongest", full},
             Case{"blanksAtTheEnds", blanks},
             Case{"quotesAndCommas", quotes},
             Case{"codePageLetters", codePage},
             Case{"tricky", trickyStore()},
         }) {
        // Starts from ADV bytes, not from c.store: the ADV writer drops what its game type does
        // not carry, so first.store is what the round trip must keep.
        const QByteArray adv = encode(formatADV(c.store));
        const AdvRead first = readADV(adv, QStringLiteral("a.adv"));
        ASSERT_TRUE(first.ok) << c.label << ": " << first.message().toStdString();
        // The store as the ADV reader gave it goes through the spreadsheet file once.
        const CsvRead csv = readCSV(formatCSV(first.store), QStringLiteral("a.csv"));
        ASSERT_TRUE(csv.ok) << c.label << ": " << csv.message().toStdString();
        // Nothing the ADV file carried is lost on the way through the spreadsheet file.
        EXPECT_EQ(csv.store, first.store) << c.label;
        // The ADV file written again matches byte for byte, not only as a store.
        EXPECT_EQ(encode(formatADV(csv.store)), adv) << c.label;
    }
}

// Any store the editors can hold (values of characters the boxes take, no longer than the
// boxes, any game type) comes back whole, where the ADV file keeps only what it carries.
TEST(CsvGame, EveryStoreTheEditorsCanHoldComesBackWhole)
{
    // Collects each character that one byte of the code page decodes to and that a box accepts:
    // the code page without its control characters.
    QString characters;
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = char(byte);
        const QString ch = decode(QByteArrayView(&raw, 1));
        if (ch.size() == 1 && canEncode(ch.at(0)))
            characters += ch;
    }
    // Fails if decode or canEncode turned down most of the code page, which would make the random
    // values too narrow to test.
    ASSERT_GT(characters.size(), 200);
    // Each draw is uniform over the string, so adding blanks, commas and quotes again makes them
    // come up more often.
    characters += QStringLiteral("  ,,\"\"");  // what needs quoting, more often
    // A fixed seed: each run draws the same 200 stores, so a failure can be reproduced from its
    // round number.
    std::mt19937 random(20260);
    // The length is drawn from 0 to longest inclusive, so empty values and values at the full
    // limit both occur.
    const auto text = [&](qsizetype longest) {
        QString value;
        const qsizetype length = std::uniform_int_distribution<qsizetype>(0, longest)(random);
        for (qsizetype i = 0; i < length; ++i)
            value += characters.at(std::uniform_int_distribution<qsizetype>(0, characters.size() - 1)(random));
        return value;
    };
    // Unset is included: a type never chosen has to come back as an empty cell.
    const GameType types[] = {GameType::Unset, GameType::Type0, GameType::Type1, GameType::Type2};
    for (int round = 0; round < 200; ++round) {
        ProgrammingStore s;
        s.GameType = types[round % 4];
        for (const shapes::StoreFieldLimit &limit : shapes::kStoreFieldLimits)
            s.*limit.field = text(limit.maxLength);
        for (RockerSet &r : s.Rockers) {
            for (const shapes::RockerFieldLimit &limit : shapes::kRockerFieldLimits)
                r.*limit.field = round % 3 == 0 ? QString() : text(limit.maxLength);
        }
        // Set only to show it is not kept: it is cleared before the comparison, so the read store
        // must not carry it.
        s.CurrentControl = QStringLiteral("WCS1");  // where the user is, not the game
        const QByteArray csv = formatCSV(s);
        // Even a store with every value at its longest stays within kLongestCSVFile.
        ASSERT_LE(csv.size(), kLongestCSVFile);
        const CsvRead read = readCSV(csv, QStringLiteral("r.csv"));
        ASSERT_TRUE(read.ok) << round << ": " << read.message().toStdString();
        s.CurrentControl.clear();
        ASSERT_EQ(read.store, s) << round;
    }
}

// What a spreadsheet program plausibly makes of the file when it saves it again.
TEST(CsvGame, TakesWhatASpreadsheetMakesOfTheFile)
{
    const ProgrammingStore tricky = trickyStore();
    const QByteArray written = formatCSV(tricky);
    const QList<QByteArray> rows = rowsOf(written);
    // 26 rows: the header, thirteen control rows at indices 1 to 13, the name and the type at 14
    // and 15, and ten throttle values from 16 on.
    ASSERT_EQ(rows.size(), 26);
    QList<QByteArray> padded = rows;  // every row as wide as the widest, as Excel and LibreOffice save it
    // The rows from index 14 on have two cells; five empty ones make them seven wide, like the
    // control rows.
    for (qsizetype i = 14; i < padded.size(); ++i)
        padded[i] += ",,,,,";
    QList<QByteArray> withEmptyRows = rows;
    // The higher index is inserted first, so index 1 still means the original row and 14 was not
    // moved by the earlier insert.
    withEmptyRows.insert(14, ",,,,,,");
    withEmptyRows.insert(1, "");
    withEmptyRows << ",,,,,,"
                  << ""
                  << ",,,,,,";
    QList<QByteArray> reversed = rows;
    // The header ends up last, so the reader has to accept it in any row, not only the first.
    std::reverse(reversed.begin(), reversed.end());
    QList<QByteArray> sorted = rows;  // sorted by their names, the header among them
    // Sorted as bytes, whole rows at a time.
    std::sort(sorted.begin(), sorted.end());

    // Cells quoted that need not be: the worked example, each cell in quotes.
    QList<QByteArray> allQuoted;
    // Splitting at each comma and quoting each piece only gives the same cells while no cell of
    // the fixture holds a comma or a quote; the case expects the worked example's store.
    for (const QByteArray &row : rowsOf(workedExampleCsv())) {
        QList<QByteArray> cells = row.split(',');
        for (QByteArray &cell : cells)
            cell = '"' + cell + '"';
        allQuoted.append(cells.join(','));
    }
    // Rows left out: their values are empty.
    QList<QByteArray> fewer = rows;
    // The highest index is removed first, so 4 and then 1 still mean the original rows.
    fewer.remove(16, 10);  // every throttle value
    fewer.remove(4);       // WCS Button 4, which holds nothing anyway
    fewer.remove(1);       // WCS Button 1
    // What a row left out gives: its values are empty, as if the row had been written with empty
    // cells.
    ProgrammingStore withoutThem = tricky;
    for (const auto field : kThrottleFields)
        withoutThem.*field = QString();
    withoutThem.rocker(ControlId::WCS1) = {};

    struct Case {
        const char *label;
        QByteArray bytes;
        ProgrammingStore expected;
    };
    for (const Case &c : {
             Case{"noByteOrderMark", joined(rows, "\r\n", false), tricky},
             Case{"lineFeedsAlone", joined(rows, "\n"), tricky},
             Case{"carriageReturnsAlone", joined(rows, "\r"), tricky},
             Case{"noLineEndAfterTheLastRow", written.chopped(2), tricky},
             // Quoted only for a comma, a quote or a line break: blanks at the ends are the cell's.
             Case{"blanksAtTheEndsUnquoted",
                  QByteArray(written).replace("\" Gear\"", " Gear").replace("\"\xe2\x82\xacuro \"", "\xe2\x82\xacuro "),
                  tricky},
             Case{"rowsPaddedWithEmptyCells", joined(padded), tricky},
             Case{"emptyRowsBetweenAndAtTheEnd", joined(withEmptyRows), tricky},
             Case{"rowsInReverse", joined(reversed), tricky},
             Case{"rowsSortedByName", joined(sorted), tricky},
             Case{"everyCellQuoted", joined(allQuoted, "\r\n", false), test::workedExampleStore()},
             Case{"rowsLeftOut", joined(fewer), withoutThem},
         }) {
        const CsvRead read = readCSV(c.bytes, QStringLiteral("x.csv"));
        ASSERT_TRUE(read.ok) << c.label << ": " << read.message().toStdString();
        EXPECT_EQ(read.store, c.expected) << c.label;
    }
}

// The worked example's file with its 1-based row replaced.
QByteArray withRow(int row, const QByteArray &text)
{
    // row counts from 1 as a spreadsheet does, the header being row 1; it has to lie between 1 and
    // the number of rows.
    QList<QByteArray> rows = rowsOf(workedExampleCsv());
    rows[row - 1] = text;
    return joined(rows);
}

// Added after the last row, so the first added row is row 27.
QByteArray withRowsAdded(const QList<QByteArray> &added)
{
    return joined(rowsOf(workedExampleCsv()) + added);
}

// Each refusal names the row and the column as a spreadsheet numbers them, and says why. In
// the worked example's file the header is row 1, WCS Button 1 row 2, Hat Up row 11, the game's
// name row 15 and its type row 16, Game Rate row 17, Decrease AB row 23, the sequence row 26.
TEST(CsvGame, RefusesWhatNoBoxWouldTakeNamingTheRowAndColumn)
{
    QList<QByteArray> withoutHeader = rowsOf(workedExampleCsv());
    withoutHeader.removeFirst();
    // Seven cells like a real control row, so only its name is wrong.
    const QByteArray misnamed = "WCS Button 7,,,,,,";
    const QByteArray header = rowsOf(workedExampleCsv()).front();
    QByteArray tooLarge = workedExampleCsv();
    // (limit - size) / 8 + 1 rows of eight bytes always go past the limit: with 20 bytes to spare,
    // 3 rows add 24 and end 4 bytes over.
    tooLarge += QByteArray(",,,,,,\r\n").repeated((shapes::kLongestUtf8File - tooLarge.size()) / 8 + 1);
    ASSERT_GT(tooLarge.size(), shapes::kLongestUtf8File);
    QByteArray justLarge = workedExampleCsv();
    // Pairs of line ends that fill up to the limit but never past it: with 21 bytes to spare, 10
    // pairs add 20; empty rows only, so the file must still read.
    justLarge += QByteArray("\r\n").repeated((shapes::kLongestUtf8File - justLarge.size()) / 2);

    struct Case {
        const char *label;
        QByteArray bytes;
        int row;
        int column;
        QString reason;  // what it begins with
    };
    for (const Case &c : {
             Case{"unknownRow", withRow(3, misnamed), 3, 1,
                  QStringLiteral("'WCS Button 7' names no row of a game; a row begins with a control's name such as "
                                 "'WCS Button 1', with 'Game name', 'Game type' or a throttle value's name such as "
                                 "'Game Rate'")},
             Case{"rowNameInAnotherCase", withRow(15, "game name,Demo"), 15, 1,
                  QStringLiteral("'game name' names no row")},
             Case{"rowNameWithABlank", withRow(11, "Hat Up ,u,View up,u,View up,u,View up"), 11, 1,
                  QStringLiteral("'Hat Up ' names no row")},
             Case{"controlTwice", withRowsAdded({"Hat Up,x,,,,,"}), 27, 1,
                  QStringLiteral("'Hat Up' comes a second time (first in row 11); the file has each row once")},
             Case{"valueTwice", withRowsAdded({"Game Rate,100"}), 27, 1,
                  QStringLiteral("'Game Rate' comes a second time (first in row 17)")},
             Case{"headerTwice", withRowsAdded({header}), 27, 1,
                  QStringLiteral("'Control' comes a second time (first in row 1)")},
             Case{"codeTooLong", withRow(2, "WCS Button 1," + QByteArray(31, 'a') + ",Gear,b,Flaps,c,"), 2, 2,
                  QStringLiteral("the Up code is 31 characters long, more than its box in the program holds (30)")},
             Case{"remarkTooLong", withRow(2, "WCS Button 1,a,Gear,b,Flaps,c," + QByteArray(21, 'r')), 2, 7,
                  QStringLiteral("the Down remark is 21 characters long, more than its box in the program holds (20)")},
             Case{"rateTooLong", withRow(17, "Game Rate,1000"), 17, 2,
                  QStringLiteral("the Game Rate is 4 characters long, more than its box in the program holds (3)")},
             Case{"throttleCodeTooLong", withRow(23, "Decrease AB,d2345x"), 23, 2,
                  QStringLiteral("the Decrease AB is 6 characters long, more than its box in the program holds (5)")},
             Case{"sequenceTooLong", withRow(26, "Throttle Character Sequence," + QByteArray(21, '9')), 26, 2,
                  QStringLiteral("the Throttle Character Sequence is 21 characters long, more than its box in the "
                                 "program holds (20)")},
             Case{"nameTooLong", withRow(15, "Game name," + QByteArray(256, 'n')), 15, 2,
                  QStringLiteral("the game name is 256 characters long, more than its box in the program holds (255)")},
             // A letter outside ASCII is one character, whatever its bytes.
             Case{"nameOfLettersFits", withRow(15, "Game name," + QByteArray("\xe2\x82\xac").repeated(255)), 0, 0,
                  QString()},
             Case{"lineBreakInACell", withRow(11, "Hat Up,u,\"View\r\nup\",u,View up,u,View up"), 11, 3,
                  QStringLiteral("the Up remark holds a line break, which its box cannot take")},
             Case{"lineFeedInACell", withRow(11, "Hat Up,u,View up,\"u\n\",View up,u,View up"), 11, 4,
                  QStringLiteral("the Middle code holds a line break, which its box cannot take")},
             Case{"controlCharacter", withRow(15, "Game name,De\tmo"), 15, 2,
                  QStringLiteral("the game name holds a control character (U+0009)")},
             Case{"characterTheCodePageLacks", withRow(11, "Hat Up,u,View up,u,View up,u,\xce\xa9mega"), 11, 7,
                  QStringLiteral("the Down remark holds '\u03a9', which the code page windows-1252 lacks")},
             Case{"byteOrderMarkInACell",
                  withRow(2,
                          "WCS Button 1,\xef\xbb\xbf"
                          "a,Gear,b,Flaps,c,"),
                  2, 2, QStringLiteral("the Up code holds '\ufeff', which the code page windows-1252 lacks")},
             Case{"savedInTheCodePage", withRow(15, "Game name,D\xe9mo"), 15, 2,
                  QStringLiteral("the cell is no text in UTF-8; a spreadsheet program saves it so as CSV in UTF-8")},
             Case{"rowNameNoUtf8", withRow(15, "Game n\xe4me,Demo"), 15, 1,
                  QStringLiteral("the cell is no text in UTF-8")},
             Case{"typeNotOneOfThem", withRow(16, "Game type,3"), 16, 2,
                  QStringLiteral("the game type is 0, 1, 2 or empty, not '3'")},
             Case{"typeWithABlank", withRow(16, "Game type, 1"), 16, 2,
                  QStringLiteral("the game type is 0, 1, 2 or empty, not ' 1'")},
             Case{"cellBeyondAGameRow", withRow(15, "Game name,Demo,2"), 15, 3,
                  QStringLiteral("the row 'Game name' has 2 cells, its name and its values; a cell after them must be "
                                 "empty")},
             Case{"cellBeyondAControlRow", withRow(11, "Hat Up,u,View up,u,View up,u,View up,,x"), 11, 9,
                  QStringLiteral("the row 'Hat Up' has 7 cells")},
             Case{"headerOfOtherColumns",
                  withRow(1, "Control,Up code,Up remark,Down code,Down remark,Middle code,Middle remark"), 1, 4,
                  QStringLiteral("expected the heading 'Middle code', where the file has 'Down code'; the columns are "
                                 "in the order of the header row")},
             Case{"headerCut", withRow(1, "Control,Up code,Up remark"), 1, 4,
                  QStringLiteral("expected the heading 'Middle code', where the file has ''")},
             Case{"noHeader", joined(withoutHeader), 0, 0,
                  QStringLiteral("the file has no header row, 'Control,Up code,Up remark,Middle code,Middle remark,"
                                 "Down code,Down remark'; a game's spreadsheet file has it above its rows")},
             Case{"empty", QByteArray(), 0, 0, QStringLiteral("the file has no header row")},
             Case{"quoteInAnUnquotedCell", withRow(15, "Game name,De\"mo\""), 15, 2,
                  QStringLiteral("a quote inside a cell that does not begin with one; a cell that holds quotes is "
                                 "quoted whole, each of its quotes written twice")},
             Case{"textAfterTheClosingQuote", withRow(15, "Game name,\"De\"mo"), 15, 2,
                  QStringLiteral("text follows the quote that ends the cell; a quote inside a quoted cell is written "
                                 "twice")},
             Case{"blankAfterTheClosingQuote", withRow(11, "Hat Up,\"u\" ,View up,u,View up,u,View up"), 11, 2,
                  QStringLiteral("text follows the quote that ends the cell")},
             Case{"quoteNeverClosed", withRow(26, "Throttle Character Sequence,\"123"), 26, 2,
                  QStringLiteral("the file ends inside a quoted cell, whose closing quote is missing")},
             // Empty rows count, as a spreadsheet numbers its rows: a line end is one row
             // whichever line end it is, and a quoted line break none.
             Case{"afterEmptyRows", kByteOrderMark + "\r\n\r\n" + withRow(3, misnamed).mid(3), 5, 1,
                  QStringLiteral("'WCS Button 7'")},
             Case{"afterEmptyRowsOfLineFeeds", joined({"", header, "", misnamed}, "\n"), 4, 1,
                  QStringLiteral("'WCS Button 7'")},
             Case{"afterEmptyRowsOfCarriageReturns", joined({"", header, "", misnamed}, "\r"), 4, 1,
                  QStringLiteral("'WCS Button 7'")},
             Case{"afterEmptyRowsOfMixedEnds", "\n\r\r\n\n" + joined({header, misnamed}, "\r\n", false), 6, 1,
                  QStringLiteral("'WCS Button 7'")},
             Case{"tooLarge", tooLarge, 0, 0, tooLargeReason()},
             Case{"justNotTooLarge", justLarge, 0, 0, QString()},
         }) {
        // Each case is read on its own, with the same file name.
        const CsvRead read = readCSV(c.bytes, QStringLiteral("x.csv"));
        // ok is expected exactly when the case names no reason.
        EXPECT_EQ(read.ok, c.reason.isEmpty()) << c.label << ": " << read.message().toStdString();
        // A file that reads expects row and column 0, the same as a refusal of the whole file.
        EXPECT_EQ(read.row, c.row) << c.label << ": " << read.reason.toStdString();
        EXPECT_EQ(read.column, c.column) << c.label << ": " << read.reason.toStdString();
        // An empty reason is a prefix of any text, so the cases that read check only ok, row and
        // column here.
        EXPECT_TRUE(read.reason.startsWith(c.reason)) << c.label << ": " << read.reason.toStdString();
        if (!read.ok) {
            // A refused file yields no part of a store, not the rows read before the faulty one.
            EXPECT_EQ(read.store, ProgrammingStore{}) << c.label;
        }
    }
}

TEST(CsvGame, RefusalSaysTheFileThenTheRowColumnAndReason)
{
    // Row 16 is the type row; the message puts the path first, then a CRLF, then the row, the
    // column and the reason.
    const CsvRead cell = readCSV(withRow(16, "Game type,3"), QStringLiteral("/games/Demo.csv"));
    EXPECT_EQ(cell.message(), QStringLiteral("The file /games/Demo.csv could not be opened!\r\nrow 16, column 2: the "
                                             "game type is 0, 1, 2 or empty, not '3'"));
    const CsvRead whole = readCSV(QByteArray(), QStringLiteral("/games/Empty.csv"));
    // Without a row and column the message is the first line followed by the reason alone.
    EXPECT_EQ(whole.message(), QStringLiteral("The file /games/Empty.csv could not be opened!\r\n") + whole.reason);
}

// Which reader a file is for, told by its content.
TEST(CsvGame, TellsASpreadsheetFileFromAnAdvFile)
{
    // The same game as workedExampleCsv, as an ADV file.
    const QByteArray adv = test::workedExampleFile();
    ProgrammingStore commaInName = test::workedExampleStore();
    // A comma in the ADV file's name must not make the file look like a spreadsheet file.
    commaInName.GameName = QStringLiteral("Demo, the game");
    const QByteArray csv = workedExampleCsv();
    struct Case {
        const char *label;
        QByteArray bytes;
        bool csv;
    };
    for (const Case &c : {
             Case{"spreadsheetFile", csv, true},
             Case{"withoutByteOrderMark", csv.mid(3), true},
             Case{"afterEmptyLines", "\r\n\n" + csv.mid(3), true},
             Case{"rowsInAnotherOrder", joined(rowsOf(csv).mid(14) + rowsOf(csv).mid(0, 14)), true},
             Case{"advFile", adv, false},
             Case{"advFileWithACommaInTheName", encode(formatADV(commaInName)), false},
             Case{"advFileSavedInUtf8WithAByteOrderMark", kByteOrderMark + adv, false},
             Case{"empty", QByteArray(), false},
             Case{"textWithoutCommas", "Hello\r\nworld, too\r\n", false},
         }) {
        // The cases show that neither a comma nor a byte order mark alone marks a file as a
        // spreadsheet file, while its rows in another order, or after empty lines, still do.
        EXPECT_EQ(looksLikeCSV(c.bytes), c.csv) << c.label;
    }
}

}  // namespace
}  // namespace padrune::adv::csv_test
