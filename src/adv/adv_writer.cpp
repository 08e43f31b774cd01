// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_writer.h"

#include "adv/adv_format.h"
#include "adv/code_page.h"
#include "store/programming_store.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace padrune {
namespace adv {

namespace {

using namespace format;

// Builds the file in one buffer; lines are appended in place, never copied.
class AdvText {
public:
    // The buffer is reserved once from sizeHint(), so appending lines rarely has to grow it.
    explicit AdvText(qsizetype sizeHint) { text_.reserve(sizeHint); }

    // A control character in a value becomes "?", like a character the code page lacks, so
    // that the only line ends are the ones endLine() writes.
    AdvText &put(QStringView s)
    {
        // Most values hold no control character, so they are appended whole. Only a value that
        // holds one is copied character by character to put "?" in its place.
        if (std::none_of(s.begin(), s.end(), isControl)) {
            text_.append(s);
            return *this;
        }
        for (const QChar ch : s)
            text_.append(isControl(ch) ? QChar(u'?') : ch);
        return *this;
    }
    // Blanks up to the column, so that the next character stands in it.
    AdvText &fillTo(qsizetype column)
    {
        // The length is counted from the start of the current line, and columns count from 1. For
        // example, "Rem " is 4 long, so fillTo(12) appends 7 blanks and the value starts in column
        // 12. A line already at or past the column gets no blank.
        const qsizetype length = text_.size() - lineStart_;
        if (length < column - 1)
            text_.append(QString(column - 1 - length, QLatin1Char(' ')));
        return *this;
    }
    void endLine()
    {
        text_.append(kCrLf);
        // Later fillTo() calls measure from here, so the mark lines of a long block start their
        // blanks at column 1.
        lineStart_ = text_.size();
    }
    void line(QStringView s)
    {
        put(s).endLine();
    }
    // Moves the buffer out, so it must be the last call on the object.
    QString take() { return std::move(text_); }

private:
    QString text_;
    qsizetype lineStart_ = 0;
};

void writeGameLine(AdvText &out, const ProgrammingStore &s)
{
    // Any game type other than type 1 or type 2 is written as a type 0 line. Values are joined by
    // single blanks, and the reader splits a type 1 line at every blank. A type 2 line ends with
    // the sequence because the reader takes the rest of the line as the sequence.
    if (s.GameType == kGameType1) {
        out.put(kGame1).put(s.GameRate).put(u" ").put(kThrottleWord).put(u" ").put(s.ThrottleSteps);
        for (QString ProgrammingStore::*value : kType1AfterSteps)
            out.put(u" ").put(s.*value);
    } else if (s.GameType == kGameType2) {
        out.put(kGame2).put(s.GameRate).put(u" ").put(kThrottleWord).put(u" ").put(s.ThrottleSteps);
        out.put(u" ").put(s.ABSteps).put(u" ").put(s.ThrottleSequence);
    } else {
        out.put(kGame0).put(s.GameRate);
    }
    out.endLine();
}

void writeRemark(AdvText &out, QStringView remark)
{
    out.put(kRemark).fillTo(kValueColumn).put(remark).endLine();
}

void writeBlock(AdvText &out, const Block &block, const RockerSet &r)
{
    // A control with an empty Up code gets no block at all, since the reader refuses a block whose
    // code is empty.
    if (r.Up.isEmpty())
        return;
    // The short form writes only the Up remark; on reading it back, the Mid and Down remarks
    // become copies of it.
    if (isShortForm(r)) {
        out.put(block.shortLabel).fillTo(kValueColumn).put(r.Up).endLine();
        writeRemark(out, r.UpRemark);
        return;
    }
    out.put(block.longLabel).fillTo(kValueColumn).put(r.Up).endLine();
    writeRemark(out, r.UpRemark);
    // The mark "/M" stands in columns 8 and 9, and the code starts in column 12, which is the
    // layout the reader's mark prefix expects.
    out.fillTo(kMarkColumn).put(kMiddleMark).fillTo(kValueColumn).put(r.Mid).endLine();
    writeRemark(out, r.MidRemark);
    out.fillTo(kMarkColumn).put(kDownMark).fillTo(kValueColumn).put(r.Down).endLine();
    writeRemark(out, r.DownRemark);
}

qsizetype sizeHint(const ProgrammingStore &s)
{
    // This is only an estimate for the reserve: 512 for the header and game-line text, plus 16 for
    // each of up to six lines per control, plus the value lengths. A low guess only means the
    // buffer grows.
    qsizetype size = 512 + s.GameName.size() + s.GameRate.size() + s.ThrottleSteps.size() + s.ABSteps.size() +
                     s.ThrottleSequence.size();
    for (const RockerSet &r : s.Rockers)
        size += 6 * 16 + r.Up.size() + r.Mid.size() + r.Down.size() + r.UpRemark.size() + r.MidRemark.size() +
                r.DownRemark.size();
    return size;
}

}  // namespace

QString formatADV(const ProgrammingStore &s)
{
    AdvText out(sizeHint(s));
    out.put(kHeaderName).put(s.GameName).endLine();
    for (const QStringView line : kHeaderRest)
        out.line(line);
    writeGameLine(out, s);
    // Blocks follow the fixed order of kBlocks and are looked up by key, whatever the order of the
    // store's own array.
    for (const Block &block : kBlocks)
        writeBlock(out, block, *s.rockerSet(block.key));
    return out.take();
}

ReadResult readLines(const QString &fileName)
{
    ReadResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.reason = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.ok = false;
        result.reason = file.errorString();
        return result;
    }
    // The refusal names the code page when the bytes cannot be decoded.
    const std::optional<QString> decoded = tryDecode(bytes);
    if (!decoded) {
        result.ok = false;
        result.reason = QStringLiteral("The text cannot be converted from the code page %1.")
                            .arg(QLatin1String(kCodePageName));
        return result;
    }
    const QString &text = *decoded;
    // A line ends at CR LF, or at a lone CR or LF; the end of the last line needs none.
    qsizetype start = 0;
    // CR LF counts as one line end, and a lone CR or LF each ends a line. For example,
    // "a\r\nb\rc\n" gives "a", "b" and "c". A final line without an end is added after the loop,
    // and an empty file gives no lines.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        result.lines.append(text.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        result.lines.append(text.mid(start));
    return result;
}

}  // namespace adv

adv::FileResult WriteADVFile(const ProgrammingStore &store, const QString &fileName)
{
    // When the text cannot be encoded, the function returns before replaceFile(), so nothing is
    // written.
    const std::optional<QByteArray> bytes = adv::tryEncode(adv::formatADV(store));
    if (!bytes)
        return {false, QStringLiteral("The text cannot be converted to the code page %1.")
                           .arg(QLatin1String(adv::kCodePageName))};
    return adv::replaceFile(fileName, *bytes);
}

}  // namespace padrune
