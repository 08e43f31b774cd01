// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_reader.h"

#include "format/code_page.h"
#include "format/line_shapes.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace padrune::adv {

namespace {

using namespace shapes;

bool isBlanks(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar ch) { return ch == kBlank; });
}

// The value of a line that opens with prefix. A line that is the prefix with trailing blanks
// stripped, as an editor leaves it, has the empty value. nullopt: the line does not open so.
std::optional<QStringView> valueAfter(QStringView line, QStringView prefix)
{
    if (line.startsWith(prefix))
        return line.mid(prefix.size());
    if (prefix.startsWith(line) && isBlanks(prefix.mid(line.size())))
        return QStringView();
    return std::nullopt;
}

// The text of a piece of a game line, up to the next blank; the blank is taken too. Nothing
// left gives the empty text: an editor may have stripped the blanks of empty values at the end.
QStringView nextPiece(QStringView &rest)
{
    const qsizetype blank = rest.indexOf(kBlank);
    if (blank < 0)
        return std::exchange(rest, QStringView());
    const QStringView piece = rest.left(blank);
    rest = rest.mid(blank + 1);
    return piece;
}

QString quoted(QStringView s)
{
    return QLatin1Char('\'') + s.toString() + QLatin1Char('\'');
}

// The label as the user sees it in the file, without the blanks that fill it.
QString shownLabel(QStringView label)
{
    return quoted(label.trimmed());
}

QString column(qsizetype n)
{
    return QStringLiteral("column %1").arg(n);
}

// "Game 1 ": how the game line of the row opens.
QString gameOpening(const GameLine &line)
{
    return kGameWord.toString().append(kBlank).append(line.number).append(kBlank);
}

// "'Game 0', 'Game 1' or 'Game 2'"
QString gameOpenings()
{
    QString list;
    for (std::size_t i = 0; i < kGameLines.size(); ++i) {
        if (i > 0)
            list += i + 1 == kGameLines.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        list += quoted(QStringView(gameOpening(kGameLines[i])).trimmed());
    }
    return list;
}

// How people call a run of pieces of one kind: "the game rate", "the two step counts".
QString piecesInWords(PieceKind kind, qsizetype count)
{
    static const char *const kNumbers[] = {"no",  "one",   "two",   "three", "four", "five",
                                           "six", "seven", "eight", "nine",  "ten"};
    const auto many = [&](const char *what) {
        return QStringLiteral("the %1 %2")
            .arg(QLatin1String(kNumbers[std::min<qsizetype>(count, 10)]), QLatin1String(what));
    };
    switch (kind) {
    case PieceKind::Rate:
        return QStringLiteral("the rate");
    case PieceKind::StepCount:
        return count == 1 ? QStringLiteral("the step count") : many("step counts");
    case PieceKind::Code:
        return count == 1 ? QStringLiteral("the code") : many("codes");
    case PieceKind::Sequence:
        return QStringLiteral("the sequence");
    case PieceKind::Word:
        break;
    }
    return {};
}

// "the game rate, THR, the two step counts and the six codes"
QString piecesInWords(std::span<const GamePiece> pieces)
{
    QStringList runs;
    for (std::size_t i = 0; i < pieces.size();) {
        std::size_t end = i + 1;
        if (pieces[i].kind == PieceKind::Word) {
            runs.append(pieces[i].word.toString());
        } else {
            while (end < pieces.size() && pieces[end].kind == pieces[i].kind)
                ++end;
            runs.append(piecesInWords(pieces[i].kind, qsizetype(end - i)));
        }
        i = end;
    }
    const QString last = runs.takeLast();
    return runs.isEmpty() ? last : runs.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The first line of a block: which control, in which form, and its Up code.
struct BlockStart {
    ControlId control;
    WrittenForm form;
    QStringView code;
};

std::optional<BlockStart> blockStart(QStringView line)
{
    const BlockLine &first = kLongForm.front();
    static_assert(kShortForm.front().opening == Opening::Label && kLongForm.front().opening == Opening::Label);
    for (const ControlId control : kBlockOrder) {
        for (const WrittenForm form : {WrittenForm::Short, WrittenForm::Long}) {
            if (const auto code = valueAfter(line, openingOf(first, control, form)))
                return BlockStart{control, form, *code};
        }
    }
    return std::nullopt;
}

QStringView labelOf(ControlId control, WrittenForm form)
{
    return form == WrittenForm::Short ? blockLabelsOf(control).shortLabel : blockLabelsOf(control).longLabel;
}

// The file's lines, split off one by one as the reader asks for them, so that nothing past the
// line of a refusal is looked at. A line ends at LF, or at CR LF; the empty lines that end a
// file do not count (an editor may leave them, the writer never writes one).
class Lines {
public:
    explicit Lines(QStringView text) : text_(text) {}

    // The line at index, nothing past the last line. Lines are asked for in order: each index
    // is the last one asked for or a later one.
    std::optional<QStringView> at(qsizetype index)
    {
        Q_ASSERT(index >= current_);
        while (!ended_ && index > current_)
            splitNext();
        if (index > current_)
            return std::nullopt;
        return line_;
    }

private:
    void splitNext()
    {
        if (start_ >= text_.size()) {
            ended_ = true;
            return;
        }
        qsizetype end = text_.indexOf(QLatin1Char('\n'), start_);
        const qsizetype next = end < 0 ? text_.size() : end + 1;
        if (end < 0)
            end = text_.size();
        else if (end > start_ && text_.at(end - 1) == QLatin1Char('\r'))
            --end;
        if (end == start_ && onlyEmptyLinesFrom(start_)) {
            ended_ = true;
            return;
        }
        line_ = text_.mid(start_, end - start_);
        start_ = next;
        ++current_;
    }

    // Whether the rest of the text is line ends alone. Looked at once, where the first empty
    // line comes: either the file ends there or that line is refused.
    bool onlyEmptyLinesFrom(qsizetype from) const
    {
        for (qsizetype i = from; i < text_.size(); ++i) {
            if (text_.at(i) == QLatin1Char('\r') && i + 1 < text_.size() && text_.at(i + 1) == QLatin1Char('\n'))
                ++i;
            else if (text_.at(i) != QLatin1Char('\n'))
                return false;
        }
        return true;
    }

    QStringView text_;
    qsizetype start_ = 0;     // where the next line starts
    qsizetype current_ = -1;  // index of line_
    QStringView line_;
    bool ended_ = false;
};

// "the game name", "the rate", "the code": a value by the kind of its box.
QString valueInWords(QString ProgrammingStore::*field, PieceKind kind)
{
    if (field == &ProgrammingStore::GameName)
        return QStringLiteral("the game name");
    return piecesInWords(kind, 1);
}

class Reader {
public:
    Reader(AdvRead &out, QStringView text, TextEncoding encoding)
        : out_(out), s_(out.store), lines_(text), encoding_(encoding)
    {}

    bool read() { return readHeader() && readGameLine() && readBlocks(); }

private:
    bool fail(qsizetype index, const QString &reason)
    {
        out_.line = int(index + 1);
        out_.reason = reason;
        if (!lines_.at(index))
            out_.reason += QStringLiteral(" (the file ends before it)");
        return false;
    }

    // Whether the value fits its box; otherwise the refusal is made. from: the column the
    // value starts in.
    bool fits(qsizetype index, QStringView value, qsizetype maxLength, const QString &what, qsizetype from)
    {
        if (value.size() <= maxLength)
            return true;
        return fail(index, QStringLiteral("%1 from %2 is %3 characters long, more than its box in the program holds "
                                          "(%4)")
                               .arg(what, column(from))
                               .arg(value.size())
                               .arg(maxLength));
    }

    // The line at index, when the file has it and it holds only characters a value may hold;
    // otherwise the refusal is made and nullopt returned. expected() says what the line should
    // be; it is worded only for a refusal.
    template <class Expected>
    std::optional<QStringView> line(qsizetype index, const Expected &expected)
    {
        const std::optional<QStringView> text = lines_.at(index);
        if (!text) {
            fail(index, expected());
            return std::nullopt;
        }
        const auto bad = std::find_if(text->begin(), text->end(), [](QChar ch) { return !canEncode(ch); });
        if (bad == text->end())
            return text;
        const QString at = column(bad - text->begin() + 1);
        // In the code page each byte became one character, so the character's code is the byte's.
        const uint code = bad->unicode();
        const QString hex = QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, u'0');
        if (code == kEndOfFileMark)
            fail(index,
                 QStringLiteral("%1 holds an end-of-file mark (byte %2) before the end of the file").arg(at, hex));
        else if (code < 0x80)
            fail(index, QStringLiteral("%1 holds a control character (byte %2)").arg(at, hex));
        else if (encoding_ == TextEncoding::CodePage)
            fail(index, QStringLiteral("%1 holds byte %2, which is no character of the code page %3")
                            .arg(at, hex, QLatin1String(kCodePageName)));
        else if (isControl(*bad))
            fail(index, QStringLiteral("%1 holds a control character (U+%2)")
                            .arg(at, QString::number(code, 16).toUpper().rightJustified(4, u'0')));
        else
            fail(index, QStringLiteral("%1 holds %2, which the code page %3 lacks")
                            .arg(at, quoted(text->mid(bad - text->begin(), bad->isHighSurrogate() ? 2 : 1)),
                                 QLatin1String(kCodePageName)));
        return std::nullopt;
    }

    // The value after prefix on the line at index (see valueAfter).
    template <class Expected>
    std::optional<QStringView> valueOn(qsizetype index, QStringView prefix, const Expected &expected)
    {
        const std::optional<QStringView> text = line(index, expected);
        if (!text)
            return std::nullopt;
        const std::optional<QStringView> value = valueAfter(*text, prefix);
        if (!value)
            fail(index, expected());
        return value;
    }

    bool readHeader()
    {
        for (std::size_t i = 0; i < kHeader.size(); ++i) {
            const HeaderLine &row = kHeader[i];
            const auto expected = [&row] {
                return row.field ? QStringLiteral("expected the header %1 and the game name").arg(quoted(row.text))
                                 : QStringLiteral("expected the header line %1").arg(quoted(row.text));
            };
            const std::optional<QStringView> value = valueOn(qsizetype(i), row.text, expected);
            if (!value)
                return false;
            if (row.field) {
                if (!fits(qsizetype(i), *value, maxLengthOf(row.field), valueInWords(row.field, PieceKind::Word),
                          row.text.size() + 1))
                    return false;
                s_.*row.field = value->toString();
            } else if (!value->isEmpty())
                return fail(qsizetype(i), expected());
        }
        return true;
    }

    bool readGameLine()
    {
        const qsizetype index = qsizetype(kHeader.size());
        const auto expected = [] { return QStringLiteral("expected the game line, %1").arg(gameOpenings()); };
        const std::optional<QStringView> text = line(index, expected);
        if (!text)
            return false;
        // "Game 0" alone is the line of an empty rate whose blank an editor stripped.
        const GameLine *row = nullptr;
        QStringView rest;
        for (const GameLine &candidate : kGameLines) {
            if (const auto after = valueAfter(*text, gameOpening(candidate))) {
                row = &candidate;
                rest = *after;
                break;
            }
        }
        if (!row)
            return fail(index, expected());
        s_.GameType = row->type;

        if (!row->lastTakesTheRest) {
            // Every blank starts a piece: a value with a blank in it would make one more, and
            // which value it belongs to cannot be told.
            const qsizetype pieces = rest.count(kBlank) + 1;
            const qsizetype room = qsizetype(row->pieces.size());
            if (pieces > room)
                return fail(index, QStringLiteral("the type %1 game line holds %2 pieces where it has room for %3 "
                                                  "(%4); a value with a blank in it cannot be told from the next one")
                                       .arg(row->number)
                                       .arg(pieces)
                                       .arg(room)
                                       .arg(piecesInWords(row->pieces)));
        }
        for (std::size_t i = 0; i < row->pieces.size(); ++i) {
            const GamePiece &piece = row->pieces[i];
            const bool last = i + 1 == row->pieces.size();
            const QStringView value =
                last && row->lastTakesTheRest ? std::exchange(rest, QStringView()) : nextPiece(rest);
            if (piece.field) {
                if (!value.isEmpty() && !fits(index, value, maxLengthOf(piece.field),
                                              valueInWords(piece.field, piece.kind), value.data() - text->data() + 1))
                    return false;
                s_.*piece.field = value.toString();
            } else if (value != piece.word) {
                // A word stands after a value in every row; after the rate, which is the game's.
                const PieceKind before = row->pieces[i - 1].kind;
                return fail(index,
                            QStringLiteral("expected %1 after %2")
                                .arg(quoted(piece.word), before == PieceKind::Rate ? QStringLiteral("the game rate")
                                                                                   : piecesInWords(before, 1)));
            }
        }
        return true;
    }

    bool readBlocks()
    {
        const auto expectedBlock = [] {
            return QStringLiteral(
                       "expected the first line of a control's block, a label such as %1 or %2 and the "
                       "code from %3")
                .arg(shownLabel(blockLabelsOf(kBlockOrder.front()).shortLabel),
                     quoted(blockLabelsOf(ControlId::WCS1).longLabel), column(kValueColumn));
        };
        std::array<qsizetype, kControlCount> firstLine{};  // by control
        qsizetype i = qsizetype(kHeader.size()) + 1;
        while (lines_.at(i)) {
            const std::optional<QStringView> text = line(i, expectedBlock);
            if (!text)
                return false;
            const std::optional<BlockStart> start = blockStart(*text);
            if (!start)
                return fail(i, expectedBlock());
            const std::size_t b = indexOf(start->control);
            const QString label = shownLabel(labelOf(start->control, start->form));
            if (firstLine[b] != 0)
                return fail(i, QStringLiteral("%1 appears a second time (first on line %2); a control has one block")
                                   .arg(label)
                                   .arg(firstLine[b]));
            // A code of blanks alone loses them to an editor that strips blanks; what was there
            // cannot be known, and an empty code is no control the writer writes.
            if (start->code.isEmpty())
                return fail(i, QStringLiteral("expected the code of %1 from %2").arg(label, column(kValueColumn)));
            if (!fits(i, start->code, maxLengthOf(kLongForm.front().field), QStringLiteral("the code"), kValueColumn))
                return false;
            firstLine[b] = i + 1;
            out_.blockLines[b] = int(i + 1);

            const std::span<const BlockLine> rows = formOf(start->form);
            RockerSet r;
            r.*rows.front().field = start->code.toString();
            // A remark line is named after the line above it: the label or the position mark.
            QString above = label;
            for (std::size_t k = 1; k < rows.size(); ++k) {
                const BlockLine &row = rows[k];
                const auto expected = [&] {
                    if (row.opening == Opening::Remark)
                        return QStringLiteral("expected the remark line of %1, %2 and the remark from %3")
                            .arg(above, shownLabel(kRemark), column(kValueColumn));
                    return QStringLiteral("expected the %1 line of %2, %3 in columns %4 and %5 and the code from %6")
                        .arg(row.position, label, quoted(row.mark))
                        .arg(kMarkColumn)
                        .arg(kMarkColumn + 1)
                        .arg(column(kValueColumn));
                };
                const std::optional<QStringView> value =
                    valueOn(i + qsizetype(k), openingOf(row, start->control, start->form), expected);
                if (!value)
                    return false;
                if (!fits(i + qsizetype(k), *value, maxLengthOf(row.field),
                          row.opening == Opening::Remark ? QStringLiteral("the remark") : QStringLiteral("the code"),
                          kValueColumn))
                    return false;
                r.*row.field = value->toString();
                if (row.opening == Opening::Mark)
                    above = quoted(row.mark);
            }
            if (start->form == WrittenForm::Short)
                expandShortForm(r);
            s_.rocker(start->control) = std::move(r);
            i += qsizetype(rows.size());
        }
        return true;
    }

    AdvRead &out_;
    ProgrammingStore &s_;
    Lines lines_;
    TextEncoding encoding_;
};

}  // namespace

QString AdvRead::message() const
{
    const QString why = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason;
    return QStringLiteral("The file %1 could not be opened!\r\n%2").arg(fileName, why);
}

QString tooLargeReason()
{
    return QStringLiteral("The file is larger than a programming file can be (%1 bytes at most).")
        .arg(kLongestUtf8File);
}

AdvRead readADV(QByteArrayView bytes, const QString &fileName, TextEncoding encoding)
{
    AdvRead out;
    out.fileName = fileName;
    // Nothing larger can be a programming file: refused before a line of it is looked at.
    if (bytes.size() > kLongestUtf8File) {
        out.reason = tooLargeReason();
        return out;
    }
    if (bytes.endsWith(char(kEndOfFileMark)))
        bytes.chop(1);
    // A byte order mark that starts a file saved in UTF-8 is no character of it.
    const QString text =
        encoding == TextEncoding::Utf8 ? QString(QStringDecoder(QStringDecoder::Utf8).decode(bytes)) : decode(bytes);
    out.ok = Reader(out, text, encoding).read();
    if (!out.ok) {
        out.store = ProgrammingStore{};
        out.blockLines = {};
    }
    return out;
}

std::optional<Utf8Sign> utf8Sign(QByteArrayView bytes)
{
    const auto first = std::find_if(bytes.begin(), bytes.end(), [](char byte) { return quint8(byte) >= 0x80; });
    if (first == bytes.end())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    const qsizetype at = first - bytes.begin();
    const QByteArrayView before = bytes.first(at);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    // A lead byte says how many bytes its character takes; valid UTF-8 has them all.
    const quint8 lead = quint8(*first);
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const QByteArrayView character = bytes.sliced(at, length);
    Utf8Sign sign;
    sign.line = int(before.count('\n') + 1);
    sign.column = at - lineStart + 1;
    sign.asUtf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(character);
    sign.asCodePage = decode(character);
    return sign;
}

}  // namespace padrune::adv
