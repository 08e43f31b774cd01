// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_reader.h"

#include "adv/adv_format.h"
#include "adv/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace padrune::adv {

namespace {

using namespace format;

constexpr char16_t kEndOfFileMark = 0x1A;
constexpr qsizetype kPrefixLength = kValueColumn - 1;

bool isBlanks(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar ch) { return ch == QLatin1Char(' '); });
}

// A label filled with blanks up to column 12, where its value starts.
QString filled(QStringView label)
{
    QString s = label.toString();
    s.append(QString(kPrefixLength - s.size(), QLatin1Char(' ')));
    return s;
}

// The openings of the lines of a block, each up to column 12.
struct BlockPrefixes {
    QString shortCode;
    QString longCode;
};

const std::array<BlockPrefixes, kControlCount> &blockPrefixes()
{
    static const std::array<BlockPrefixes, kControlCount> prefixes = [] {
        std::array<BlockPrefixes, kControlCount> p;
        for (std::size_t i = 0; i < kBlocks.size(); ++i)
            p[i] = {filled(kBlocks[i].shortLabel), filled(kBlocks[i].longLabel)};
        return p;
    }();
    return prefixes;
}

const QString &remarkPrefix()
{
    static const QString prefix = filled(kRemark);
    return prefix;
}

// The middle and down lines: blanks up to column 8, the mark, blanks up to column 12.
QString markPrefix(QStringView mark)
{
    return filled(QString(kMarkColumn - 1, QLatin1Char(' ')).append(mark));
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
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QStringView piece = rest;
        rest = QStringView();
        return piece;
    }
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

// The first line of a block: which control, in which form, and its Up code.
struct BlockStart {
    std::size_t block;
    bool longForm;
    QStringView code;
};

std::optional<BlockStart> blockStart(QStringView line)
{
    for (std::size_t b = 0; b < kBlocks.size(); ++b) {
        if (const auto code = valueAfter(line, blockPrefixes()[b].shortCode))
            return BlockStart{b, false, *code};
        if (const auto code = valueAfter(line, blockPrefixes()[b].longCode))
            return BlockStart{b, true, *code};
    }
    return std::nullopt;
}

class Reader {
public:
    explicit Reader(AdvRead &out) : out_(out), s_(out.store) {}

    bool read(QStringView text)
    {
        splitLines(text);
        return readHeader() && readGameLine() && readBlocks();
    }

private:
    void splitLines(QStringView text)
    {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            const qsizetype next = end < 0 ? text.size() : end + 1;
            if (end < 0)
                end = text.size();
            else if (end > start && text.at(end - 1) == QLatin1Char('\r'))
                --end;
            lines_.push_back(text.mid(start, end - start));
            start = next;
        }
        // An editor may leave empty lines after the last one; the writer never writes one.
        while (!lines_.empty() && lines_.back().isEmpty())
            lines_.pop_back();
    }

    bool fail(qsizetype index, const QString &reason)
    {
        out_.line = int(index + 1);
        out_.reason = reason;
        if (index >= qsizetype(lines_.size()))
            out_.reason += QStringLiteral(" (the file ends before it)");
        return false;
    }

    // The line at index, when the file has it and it holds only characters a value may hold;
    // otherwise the refusal is made and nullopt returned. expected() says what the line should
    // be; it is worded only for a refusal.
    template <class Expected>
    std::optional<QStringView> line(qsizetype index, const Expected &expected)
    {
        if (index >= qsizetype(lines_.size())) {
            fail(index, expected());
            return std::nullopt;
        }
        const QStringView text = lines_[std::size_t(index)];
        const auto bad = std::find_if(text.begin(), text.end(), [](QChar ch) { return !canEncode(ch); });
        if (bad == text.end())
            return text;
        const qsizetype column = bad - text.begin() + 1;
        // Decoding took each byte to one character, so the character's code is the byte's.
        const uint byte = bad->unicode();
        const QString hex = QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
        if (byte == kEndOfFileMark)
            fail(index, QStringLiteral("column %1 holds an end-of-file mark (byte 0x1A) before the end of the file")
                            .arg(column));
        else if (byte >= 0x80)
            fail(index, QStringLiteral("column %1 holds byte %2, which is no character of the code page windows-1252")
                            .arg(column)
                            .arg(hex));
        else
            fail(index, QStringLiteral("column %1 holds a control character (byte %2)").arg(column).arg(hex));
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
        const std::optional<QStringView> name = valueOn(0, kHeaderName, [] {
            return QStringLiteral("expected the header %1 and the game name").arg(quoted(kHeaderName));
        });
        if (!name)
            return false;
        s_.GameName = name->toString();

        for (qsizetype i = 0; i < qsizetype(kHeaderRest.size()); ++i) {
            const QStringView wanted = kHeaderRest[std::size_t(i)];
            const auto expected = [wanted] { return QStringLiteral("expected the header line %1").arg(quoted(wanted)); };
            const std::optional<QStringView> rest = valueOn(i + 1, wanted, expected);
            if (!rest)
                return false;
            if (!rest->isEmpty())
                return fail(i + 1, expected());
        }
        return true;
    }

    bool readGameLine()
    {
        const qsizetype index = kHeaderLines;
        const auto expected = [] { return QStringLiteral("expected the game line, 'Game 0', 'Game 1' or 'Game 2'"); };
        const std::optional<QStringView> text = line(index, expected);
        if (!text)
            return false;
        // "Game 0" alone is the line of an empty rate whose blank an editor stripped.
        const auto opens = [&](QStringView opening) { return valueAfter(*text, opening).has_value(); };
        QStringView rest = text->mid(kGame0.size());
        if (opens(kGame0)) {
            s_.GameType = kGameType0.toString();
            s_.GameRate = rest.toString();
            return true;
        }
        const bool type1 = opens(kGame1);
        if (!type1 && !opens(kGame2))
            return fail(index, expected());

        s_.GameType = (type1 ? kGameType1 : kGameType2).toString();
        const QString noThrottleWord = QStringLiteral("expected 'THR' after the game rate");
        if (type1) {
            // Ten pieces at single blanks: the rate, THR, the step count and seven more. A value
            // with a blank in it would make one more piece, and which value it belongs to cannot
            // be told.
            const QList<QStringView> pieces = rest.split(QLatin1Char(' '));
            const qsizetype most = 3 + qsizetype(kType1AfterSteps.size());
            if (pieces.size() > most)
                return fail(index, QStringLiteral("the type 1 game line holds %1 pieces where it has room for %2 "
                                                  "(the rate, THR, the two step counts and the six codes); "
                                                  "a value with a blank in it cannot be told from the next one")
                                       .arg(pieces.size())
                                       .arg(most));
            if (pieces.size() < 2 || pieces[1] != kThrottleWord)
                return fail(index, noThrottleWord);
            s_.GameRate = pieces[0].toString();
            s_.ThrottleSteps = pieces.value(2).toString();
            for (std::size_t i = 0; i < kType1AfterSteps.size(); ++i)
                s_.*kType1AfterSteps[i] = pieces.value(qsizetype(3 + i)).toString();
            return true;
        }
        // Type 2: the rate, THR, the two step counts, and the sequence as the rest of the line.
        s_.GameRate = nextPiece(rest).toString();
        if (nextPiece(rest) != kThrottleWord)
            return fail(index, noThrottleWord);
        s_.ThrottleSteps = nextPiece(rest).toString();
        s_.ABSteps = nextPiece(rest).toString();
        s_.ThrottleSequence = rest.toString();
        return true;
    }

    bool readBlocks()
    {
        static const QString middlePrefix = markPrefix(kMiddleMark);
        static const QString downPrefix = markPrefix(kDownMark);
        const auto expectedBlock = [] {
            return QStringLiteral("expected the first line of a control's block, a label such as 'BTN HU' or "
                                  "'BTN 1  /U' and the code from column 12");
        };
        std::array<qsizetype, kControlCount> firstLine{};
        qsizetype i = kHeaderLines + 1;
        while (i < qsizetype(lines_.size())) {
            const std::optional<QStringView> text = line(i, expectedBlock);
            if (!text)
                return false;
            const std::optional<BlockStart> start = blockStart(*text);
            if (!start)
                return fail(i, expectedBlock());
            const std::size_t b = start->block;
            const Block &block = kBlocks[b];
            const QStringView label = start->longForm ? block.longLabel : block.shortLabel;
            if (firstLine[b] != 0)
                return fail(i, QStringLiteral("%1 appears a second time (first on line %2); a control has one "
                                              "block")
                                   .arg(shownLabel(label))
                                   .arg(firstLine[b]));
            // A code of blanks alone loses them to an editor that strips blanks; what was there
            // cannot be known, and an empty code is no control the writer writes.
            if (start->code.isEmpty())
                return fail(i, QStringLiteral("expected the code of %1 from column 12").arg(shownLabel(label)));
            firstLine[b] = i + 1;

            const auto remark = [&](qsizetype at, QStringView of) {
                return valueOn(at, remarkPrefix(), [of] {
                    return QStringLiteral("expected the remark line of %1, 'Rem' and the remark from column 12")
                        .arg(shownLabel(of));
                });
            };
            const auto mark = [&](qsizetype at, QStringView prefix, const char *position, QStringView markText) {
                return valueOn(at, prefix, [=] {
                    return QStringLiteral("expected the %1 line of %2, '%3' in columns 8 and 9 and the code from "
                                          "column 12")
                        .arg(QLatin1String(position), shownLabel(label), markText);
                });
            };
            RockerSet r;
            r.Up = start->code.toString();
            std::optional<QStringView> value = remark(i + 1, label);
            if (!value)
                return false;
            r.UpRemark = value->toString();
            if (!start->longForm) {
                r.Mid = r.Down = r.Up;
                r.MidRemark = r.DownRemark = r.UpRemark;
                i += 2;
            } else {
                if (!(value = mark(i + 2, middlePrefix, "Middle", kMiddleMark)))
                    return false;
                r.Mid = value->toString();
                if (!(value = remark(i + 3, kMiddleMark)))
                    return false;
                r.MidRemark = value->toString();
                if (!(value = mark(i + 4, downPrefix, "Down", kDownMark)))
                    return false;
                r.Down = value->toString();
                if (!(value = remark(i + 5, kDownMark)))
                    return false;
                r.DownRemark = value->toString();
                i += 6;
            }
            *s_.rockerSet(block.key) = std::move(r);
        }
        return true;
    }

    AdvRead &out_;
    ProgrammingStore &s_;
    std::vector<QStringView> lines_;
};

}  // namespace

QString AdvRead::message() const
{
    const QString why = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason;
    return QStringLiteral("The file %1 could not be opened!\r\n%2").arg(fileName, why);
}

AdvRead readADV(QByteArrayView bytes, const QString &fileName)
{
    AdvRead out;
    out.fileName = fileName;
    // Old DOS editors end a file with one end-of-file byte.
    if (bytes.endsWith(char(kEndOfFileMark)))
        bytes.chop(1);
    const QString text = decode(bytes);
    out.ok = Reader(out).read(text);
    if (!out.ok)
        out.store = ProgrammingStore{};
    return out;
}

AdvRead readADVFile(const QString &path)
{
    const QFileInfo info(path);
    AdvRead out;
    out.fileName = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    const auto refuse = [&out](const QString &reason) {
        out.reason = reason;
        return out;
    };
    if (info.isDir())
        return refuse(qt_error_string(EISDIR));
    // A pipe or a device could keep the program waiting for bytes that never come.
    if (info.exists() && !info.isFile())
        return refuse(QStringLiteral("It is not a regular file."));
    const QString tooLarge = QStringLiteral("The file is larger than %1 MiB.").arg(kMaxADVFileSize >> 20);
    if (info.size() > kMaxADVFileSize)
        return refuse(tooLarge);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // One byte more than the limit, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(kMaxADVFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (bytes.size() > kMaxADVFileSize)
        return refuse(tooLarge);
    return readADV(bytes, out.fileName);
}

ProgrammingStore carriedFields(const ProgrammingStore &s)
{
    ProgrammingStore c;
    c.GameName = s.GameName;
    c.GameRate = s.GameRate;
    const bool type1 = s.GameType == kGameType1;
    const bool type2 = !type1 && s.GameType == kGameType2;
    c.GameType = (type1 ? kGameType1 : type2 ? kGameType2 : kGameType0).toString();
    if (type1 || type2) {
        c.ThrottleSteps = s.ThrottleSteps;
        c.ABSteps = s.ABSteps;
    }
    if (type1) {
        for (QString ProgrammingStore::*value : kType1AfterSteps)
            c.*value = s.*value;
    }
    if (type2)
        c.ThrottleSequence = s.ThrottleSequence;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const RockerSet &r = s.Rockers[i];
        if (r.Up.isEmpty())
            continue;
        RockerSet &to = c.Rockers[i];
        to = r;
        if (isShortForm(r))
            to.MidRemark = to.DownRemark = to.UpRemark;
    }
    return c;
}

}  // namespace padrune::adv
