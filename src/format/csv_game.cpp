// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "csv_game.h"

#include "format/adv_reader.h"
#include "format/code_page.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <csv.h>

namespace padrune::adv {

// In a namespace of its own: a unity build puts the ADV reader's helpers beside these.
namespace csv {
namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
constexpr QByteArrayView kCrLf("\r\n");
// The word every line of an ADV file's header begins with.
constexpr QByteArrayView kAdvHeaderWord("Rem");

QString tr(const char *text)
{
    return QCoreApplication::translate("CsvGame", text);
}

// A control's six texts in the columns' order: each position's code, then its remark.
constexpr std::array<QString RockerSet::*, csv::kColumns - 1> kControlColumns = [] {
    std::array<QString RockerSet::*, csv::kColumns - 1> columns{};
    for (std::size_t i = 0; i < kRockerPositions.size(); ++i) {
        columns[2 * i] = kRockerPositions[i].code;
        columns[2 * i + 1] = kRockerPositions[i].remark;
    }
    return columns;
}();

const PositionFields &positionOfColumn(std::size_t column)
{
    return kRockerPositions[(column - 1) / 2];
}

bool isCodeColumn(std::size_t column)
{
    return column % 2 == 1;
}

// The header row's cells: "Control", "Up code", "Up remark", ...
QStringList headerCells()
{
    QStringList cells{QStringLiteral("Control")};
    for (const PositionFields &p : kRockerPositions)
        cells << p.name.toString() + QStringLiteral(" code") << p.name.toString() + QStringLiteral(" remark");
    return cells;
}

enum class RowKind { Header, Control, GameName, GameType, Throttle };

struct RowName {
    RowKind kind;
    QString name;
    ControlId control = ControlId::WCS1;         // Control rows
    QString ProgrammingStore::*field = nullptr;  // the game name's and the throttle values' rows
};

// Every row of the file, in the order formatCSV writes them.
const std::vector<RowName> &rowNames()
{
    static const std::vector<RowName> rows = [] {
        std::vector<RowName> out;
        out.push_back({RowKind::Header, headerCells().front()});
        for (const ControlKeyInfo &info : kControlKeys)
            out.push_back({RowKind::Control, menuName(info.control), info.control});
        out.push_back({RowKind::GameName, QStringLiteral("Game name"), {}, &ProgrammingStore::GameName});
        out.push_back({RowKind::GameType, QStringLiteral("Game type")});
        for (const auto field : kThrottleFields)
            out.push_back({RowKind::Throttle, throttleValueOf(field)->name.toString(), {}, field});
        return out;
    }();
    return rows;
}

// The cells a row of the kind has, its name among them.
qsizetype widthOf(RowKind kind)
{
    return kind == RowKind::Header || kind == RowKind::Control ? csv::kColumns : 2;
}

// "0", "1", "2"; empty for a type never chosen.
QString typeNumber(GameType type)
{
    for (const shapes::GameLine &line : shapes::kGameLines) {
        if (line.type == type)
            return line.number.toString();
    }
    return QString();
}

// ---- Writing

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

QByteArray cellOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool quote = !utf8.isEmpty() && (isBlank(utf8.front()) || isBlank(utf8.back()) || utf8.contains(',') ||
                                           utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n'));
    if (!quote)
        return utf8;
    // libcsv quotes the whole cell and doubles each quote in it.
    const std::size_t size = csv_write(nullptr, 0, utf8.constData(), std::size_t(utf8.size()));
    QByteArray quoted(qsizetype(size), Qt::Uninitialized);
    csv_write(quoted.data(), size, utf8.constData(), std::size_t(utf8.size()));
    return quoted;
}

void addRow(QByteArray &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += cellOf(cells.at(i));
    }
    out += kCrLf;
}

// ---- Reading

QString quoted(QStringView text)
{
    return QLatin1Char('\'') + text.toString() + QLatin1Char('\'');
}

// A cell of the file, quoted; a long one by its start, as the reason is read in a message box.
QString shownCell(QStringView text)
{
    constexpr qsizetype kShown = 40;
    return text.size() > kShown ? quoted(text.first(kShown).toString() + QChar(0x2026)) : quoted(text);
}

// Why no box would take the text, in the words of the ADV reader; empty when every box would
// (the one rule of canEncode).
QString characterRefusal(const QString &what, QStringView text)
{
    const auto bad = std::find_if(text.begin(), text.end(), [](QChar ch) { return !canEncode(ch); });
    if (bad == text.end())
        return QString();
    if (*bad == QLatin1Char('\r') || *bad == QLatin1Char('\n'))
        return tr("%1 holds a line break, which its box cannot take").arg(what);
    if (isControl(*bad))
        return tr("%1 holds a control character (U+%2)")
            .arg(what, QString::number(bad->unicode(), 16).toUpper().rightJustified(4, u'0'));
    return tr("%1 holds %2, which the code page %3 lacks")
        .arg(what, quoted(text.mid(bad - text.begin(), bad->isHighSurrogate() ? 2 : 1)), QLatin1String(kCodePageName));
}

// "the Up code", "the game name", "the Game Rate": a value by its place.
QString controlValueInWords(std::size_t column)
{
    const QString position = positionOfColumn(column).name.toString();
    return isCodeColumn(column) ? tr("the %1 code").arg(position) : tr("the %1 remark").arg(position);
}

QString gameValueInWords(const RowName &row)
{
    return row.kind == RowKind::GameName ? tr("the game name") : tr("the %1").arg(row.name);
}

class Reader {
public:
    explicit Reader(CsvRead &out) : out_(out) {}

    void read(QByteArrayView bytes)
    {
        if (bytes.startsWith(kByteOrderMark))
            bytes = bytes.sliced(kByteOrderMark.size());
        // Strict: a quote out of place is refused, not guessed at. Every CR and LF outside a
        // cell is told, so that empty rows are counted.
        csv_parser parser;
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
        // Blanks belong to a cell, as RFC 4180 has it: libcsv would drop those around an
        // unquoted one, where a spreadsheet saves a cell with blanks at its ends.
        csv_set_space_func(&parser, [](unsigned char) { return 0; });
        const std::size_t parsed = csv_parse(&parser, bytes.data(), std::size_t(bytes.size()), onCell, onRowEnd, this);
        if (!failed() && parsed < std::size_t(bytes.size())) {
            // The quote was read as the one that ends a quoted cell, or stands in an unquoted one.
            refuse(row_ + 1, int(cells_.size()) + 1,
                   csv_error(&parser) != CSV_EPARSE ? QString::fromLatin1(csv_strerror(csv_error(&parser)))
                   : parser.quoted ? tr("text follows the quote that ends the cell; a quote inside a quoted cell is "
                                        "written twice")
                                   : tr("a quote inside a cell that does not begin with one; a cell that holds "
                                        "quotes is quoted whole, each of its quotes written twice"));
        } else if (!failed() && csv_fini(&parser, onCell, onRowEnd, this) != 0) {
            refuse(row_ + 1, int(cells_.size()) + 1,
                   tr("the file ends inside a quoted cell, whose closing quote is missing"));
        }
        csv_free(&parser);
        if (!failed() && !firstRows_[0]) {
            refuse(0, 0,
                   tr("the file has no header row, %1; a game's spreadsheet file has it above its rows")
                       .arg(quoted(headerCells().join(QLatin1Char(',')))));
        }
    }

    bool failed() const { return !out_.reason.isEmpty(); }
    ProgrammingStore takeStore() { return std::move(store_); }

private:
    static void onCell(void *bytes, std::size_t size, void *self)
    {
        auto &reader = *static_cast<Reader *>(self);
        if (reader.failed())
            return;
        reader.cells_.push_back(QByteArray(static_cast<const char *>(bytes), qsizetype(size)));
        reader.cellSinceRowEnd_ = true;
    }

    static void onRowEnd(int end, void *self)
    {
        auto &reader = *static_cast<Reader *>(self);
        if (reader.failed())
            return;
        // libcsv tells every CR and LF outside a cell (so that empty rows count, as a
        // spreadsheet numbers them): the LF of a CR LF is no row of its own.
        if (!reader.cellSinceRowEnd_ && end == CSV_LF && reader.lastEnd_ == CSV_CR) {
            reader.lastEnd_ = 0;
            return;
        }
        reader.lastEnd_ = end;
        reader.cellSinceRowEnd_ = false;
        ++reader.row_;
        reader.takeRow();
        reader.cells_.clear();
    }

    void refuse(int row, int column, const QString &reason)
    {
        out_.row = row;
        out_.column = column;
        out_.reason = reason;
    }

    // The text of the cell at the 0-based column, empty where the row has none; nothing where
    // it is no UTF-8, which is refused.
    std::optional<QString> text(std::size_t column)
    {
        if (column >= cells_.size())
            return QString();
        // A byte order mark is a character like any other in a cell: no box takes it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString decoded = utf8.decode(cells_[column]);
        if (!utf8.hasError())
            return decoded;
        refuse(row_, int(column) + 1,
               tr("the cell is no text in UTF-8; a spreadsheet program saves it so as CSV in UTF-8 (Unicode)"));
        return std::nullopt;
    }

    // The value of the cell, when no box would refuse it; otherwise the refusal is made.
    std::optional<QString> value(std::size_t column, const QString &what, qsizetype maxLength)
    {
        std::optional<QString> value = text(column);
        if (!value)
            return std::nullopt;
        if (const QString why = characterRefusal(what, *value); !why.isEmpty()) {
            refuse(row_, int(column) + 1, why);
            return std::nullopt;
        }
        if (value->size() > maxLength) {
            refuse(row_, int(column) + 1,
                   tr("%1 is %2 characters long, more than its box in the program holds (%3)")
                       .arg(what)
                       .arg(value->size())
                       .arg(maxLength));
            return std::nullopt;
        }
        return value;
    }

    void takeRow()
    {
        // Spreadsheets leave empty rows, and pad them with empty cells.
        if (std::all_of(cells_.begin(), cells_.end(), [](const QByteArray &cell) { return cell.isEmpty(); }))
            return;
        const std::optional<QString> name = text(0);
        if (!name)
            return;
        const std::vector<RowName> &names = rowNames();
        const auto found = std::find_if(names.begin(), names.end(), [&](const RowName &r) { return r.name == *name; });
        if (found == names.end()) {
            refuse(row_, 1,
                   tr("%1 names no row of a game; a row begins with a control's name such as %2, with %3, %4 or a "
                      "throttle value's name such as %5")
                       .arg(shownCell(*name), quoted(names[1].name), quoted(names[1 + kControlCount].name),
                            quoted(names[2 + kControlCount].name), quoted(names[3 + kControlCount].name)));
            return;
        }
        const RowName &row = *found;
        int &first = firstRows_[std::size_t(found - names.begin())];
        if (first != 0) {
            refuse(row_, 1,
                   tr("%1 comes a second time (first in row %2); the file has each row once")
                       .arg(quoted(row.name))
                       .arg(first));
            return;
        }
        first = row_;
        const qsizetype width = widthOf(row.kind);
        for (qsizetype i = width; i < qsizetype(cells_.size()); ++i) {
            if (!cells_[std::size_t(i)].isEmpty()) {
                refuse(row_, int(i) + 1,
                       tr("the row %1 has %2 cells, its name and its values; a cell after them must be empty")
                           .arg(quoted(row.name))
                           .arg(width));
                return;
            }
        }
        switch (row.kind) {
        case RowKind::Header: {
            const QStringList headings = headerCells();
            for (std::size_t i = 1; i < std::size_t(headings.size()); ++i) {
                const std::optional<QString> heading = text(i);
                if (!heading)
                    return;
                if (*heading != headings.at(qsizetype(i))) {
                    refuse(row_, int(i) + 1,
                           tr("expected the heading %1, where the file has %2; the columns are in the order of the "
                              "header row")
                               .arg(quoted(headings.at(qsizetype(i))), shownCell(*heading)));
                    return;
                }
            }
            break;
        }
        case RowKind::Control: {
            RockerSet set;
            for (std::size_t i = 1; i <= kControlColumns.size(); ++i) {
                QString RockerSet::*field = kControlColumns[i - 1];
                const std::optional<QString> v = value(i, controlValueInWords(i), shapes::maxLengthOf(field));
                if (!v)
                    return;
                set.*field = *v;
            }
            store_.rocker(row.control) = std::move(set);
            break;
        }
        case RowKind::GameName:
        case RowKind::Throttle: {
            const std::optional<QString> v = value(1, gameValueInWords(row), shapes::maxLengthOf(row.field));
            if (!v)
                return;
            store_.*row.field = *v;
            break;
        }
        case RowKind::GameType: {
            const std::optional<QString> number = text(1);
            if (!number)
                return;
            const auto line = std::find_if(shapes::kGameLines.begin(), shapes::kGameLines.end(),
                                           [&](const shapes::GameLine &l) { return l.number == *number; });
            if (number->isEmpty())
                store_.GameType = GameType::Unset;
            else if (line != shapes::kGameLines.end())
                store_.GameType = line->type;
            else
                refuse(row_, 2, tr("the game type is 0, 1, 2 or empty, not %1").arg(shownCell(*number)));
            break;
        }
        }
    }

    CsvRead &out_;
    ProgrammingStore store_;
    std::vector<QByteArray> cells_;  // of the row being read
    int row_ = 0;                    // rows ended so far, empty ones too
    int lastEnd_ = 0;                // the character that ended the last row
    bool cellSinceRowEnd_ = false;
    std::array<int, 3 + kControlCount + kThrottleFields.size()> firstRows_{};  // by rowNames()
};

}  // namespace
}  // namespace csv

QByteArray formatCSV(const ProgrammingStore &store)
{
    using namespace csv;
    QByteArray out = kByteOrderMark.toByteArray();
    addRow(out, headerCells());
    const std::vector<RowName> &names = rowNames();
    for (const RowName &row : names) {
        QStringList cells{row.name};
        switch (row.kind) {
        case RowKind::Header:
            continue;
        case RowKind::Control:
            for (QString RockerSet::*field : kControlColumns)
                cells << store.rocker(row.control).*field;
            break;
        case RowKind::GameName:
        case RowKind::Throttle:
            cells << store.*row.field;
            break;
        case RowKind::GameType:
            cells << typeNumber(store.GameType);
            break;
        }
        addRow(out, cells);
    }
    return out;
}

QString CsvRead::message() const
{
    using csv::tr;
    const QString why = row > 0 ? tr("row %1, column %2: %3").arg(row).arg(column).arg(reason) : reason;
    return tr("The file %1 could not be opened!\r\n%2").arg(fileName, why);
}

CsvRead readCSV(QByteArrayView bytes, const QString &fileName)
{
    CsvRead out;
    out.fileName = fileName;
    // The bound of every programming file, which the largest spreadsheet file is within:
    // nothing larger is parsed.
    if (bytes.size() > shapes::kLongestUtf8File) {
        out.reason = tooLargeReason();
        return out;
    }
    csv::Reader reader(out);
    reader.read(bytes);
    out.ok = !reader.failed();
    if (out.ok)
        out.store = reader.takeStore();
    return out;
}

bool looksLikeCSV(QByteArrayView bytes)
{
    using namespace csv;
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    const auto lineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
    const auto start = std::find_if_not(bytes.begin(), bytes.end(), lineEnd);
    const auto end = std::find_if(start, bytes.end(), lineEnd);
    const QByteArrayView line(start, end);
    return line.contains(',') && !line.startsWith(kAdvHeaderWord);
}

}  // namespace padrune::adv
