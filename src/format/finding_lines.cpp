// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finding_lines.h"

#include "format/code_page.h"
#include "format/line_shapes.h"

#include <algorithm>

namespace padrune::adv {

namespace {

using namespace shapes;

QString RockerSet::*fieldOf(FindingSubject subject, RockerPosition position)
{
    const bool code = subject == FindingSubject::Code;
    switch (position) {
    case RockerPosition::Up:
        return code ? &RockerSet::Up : &RockerSet::UpRemark;
    case RockerPosition::Middle:
        return code ? &RockerSet::Mid : &RockerSet::MidRemark;
    case RockerPosition::Down:
        return code ? &RockerSet::Down : &RockerSet::DownRemark;
    }
    return nullptr;
}

// The row of the field in its control's block, counted from the block's first line.
int rowOf(QString RockerSet::*field, WrittenForm form)
{
    // The short form carries the Up values for the lower positions.
    if (form == WrittenForm::Short) {
        for (const Copy &copy : kShortFormCopies) {
            if (copy.to == field)
                field = copy.from;
        }
    }
    const std::span<const BlockLine> rows = formOf(form);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].field == field)
            return int(row);
    }
    return 0;
}

}  // namespace

int fileLineOf(const Finding &finding, const AdvRead &read)
{
    switch (finding.subject) {
    case FindingSubject::GameName:
        for (std::size_t i = 0; i < kHeader.size(); ++i) {
            if (kHeader[i].field == &ProgrammingStore::GameName)
                return int(i + 1);
        }
        return 0;
    case FindingSubject::GameLine:
        return int(kHeader.size() + 1);
    case FindingSubject::Control:
    case FindingSubject::Code:
    case FindingSubject::Remark:
        break;
    }
    const ControlId *control = std::get_if<ControlId>(&finding.control);
    if (!control)
        return 0;
    const int first = read.blockLines[indexOf(*control)];
    if (first == 0 || finding.subject == FindingSubject::Control || !finding.position)
        return first;
    return first + rowOf(fieldOf(finding.subject, *finding.position), writtenFormOf(read.store.rocker(*control)));
}

int refusalColumn(const AdvRead &read, QByteArrayView bytes)
{
    if (read.ok || read.line <= 0)
        return 0;
    // The lines as the reader takes them: an end-of-file mark at the very end is none of theirs,
    // and a line ends at LF, a CR before it taken along.
    if (bytes.endsWith(char(kEndOfFileMark)))
        bytes.chop(1);
    qsizetype start = 0;
    for (int line = 1; line < read.line; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            return 0;
        start = end + 1;
    }
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
        end = bytes.size();
    else if (end > start && bytes.at(end - 1) == '\r')
        --end;
    // One byte a character in the code page: a character's place is its byte's.
    const QString text = decode(bytes.sliced(start, end - start));
    const auto bad = std::find_if(text.begin(), text.end(), [](QChar ch) { return !canEncode(ch); });
    return bad == text.end() ? 0 : int(bad - text.begin() + 1);
}

}  // namespace padrune::adv
