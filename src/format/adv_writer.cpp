// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adv_writer.h"

#include "format/code_page.h"
#include "format/line_shapes.h"
#include "store/programming_store.h"

#include <algorithm>

namespace padrune::adv {

namespace {

using namespace shapes;

// Builds the file in one buffer; lines are appended in place, never copied.
class AdvText {
public:
    explicit AdvText(qsizetype sizeHint) { text_.reserve(sizeHint); }

    // A control character in a value becomes "?", like a character the code page lacks, so
    // that the only line ends are the ones endLine() writes.
    AdvText &put(QStringView s)
    {
        if (std::none_of(s.begin(), s.end(), isControl)) {
            text_.append(s);
            return *this;
        }
        for (const QChar ch : s)
            text_.append(isControl(ch) ? QChar(u'?') : ch);
        return *this;
    }
    AdvText &put(QChar ch)
    {
        text_.append(ch);
        return *this;
    }
    void endLine() { text_.append(kCrLf); }
    QString take() { return std::move(text_); }

private:
    QString text_;
};

void writeGameLine(AdvText &out, const ProgrammingStore &s)
{
    const GameLine &line = gameLineOf(s.GameType);
    out.put(kGameWord).put(kBlank).put(line.number);
    for (const GamePiece &piece : line.pieces)
        out.put(kBlank).put(piece.field ? QStringView(s.*piece.field) : piece.word);
    out.endLine();
}

void writeBlock(AdvText &out, ControlId control, const RockerSet &r)
{
    const WrittenForm form = writtenFormOf(r);
    for (const BlockLine &line : formOf(form))
        out.put(openingOf(line, control, form)).put(r.*line.field).endLine();
}

qsizetype sizeHint(const ProgrammingStore &s)
{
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
    for (const HeaderLine &line : kHeader) {
        out.put(line.text);
        if (line.field)
            out.put(s.*line.field);
        out.endLine();
    }
    writeGameLine(out, s);
    for (const ControlId control : kBlockOrder)
        writeBlock(out, control, s.rocker(control));
    return out.take();
}

}  // namespace padrune::adv
