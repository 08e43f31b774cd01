// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check_command.h"

#include "format/adv_file.h"
#include "format/adv_reader.h"
#include "format/code_page.h"
#include "format/csv_game.h"
#include "format/finding_lines.h"
#include "format/line_shapes.h"
#include "platform/file_name.h"
#include "platform/process.h"
#include "shell/card_commands.h"
#include "store/check.h"
#include "store/compare.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace padrune {

namespace {

// "-" among the files names standard input; what is said about it names it as compilers do.
constexpr QByteArrayView kStandardInput = "-";
constexpr QStringView kStandardInputShown = u"<stdin>";

// The bytes a file saved in UTF-8 may begin with, which mark it so.
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// The length of the valid UTF-8 character that starts at bytes[at]; 0 where none does.
qsizetype utf8Length(QByteArrayView bytes, qsizetype at)
{
    const quint8 lead = quint8(bytes[at]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        const quint8 next = quint8(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

// A file name as what is said about it names it: as it is, unless it holds a control character
// (which could move a terminal's cursor, colour it or split the FILE:LINE form) or bytes that are
// no UTF-8 (which would show as replacement characters, naming no file). Such a name is written
// as a shell takes it back, $'...' with those bytes escaped, as ls --quoting-style=shell-escape
// writes it: $'\377name.adv'.
QString printedFileName(const QByteArray &bytes)
{
    QString escaped;
    bool ordinary = true;
    const auto octal = [&escaped](char byte) {
        escaped += QStringLiteral("\\%1").arg(uint(quint8(byte)), 3, 8, QLatin1Char('0'));
    };
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8Length(bytes, at);
        if (length == 0) {
            ordinary = false;
            octal(bytes[at++]);
            continue;
        }
        const QString character = QString::fromUtf8(bytes.sliced(at, length));
        const char32_t code = character.toUcs4().value(0);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            ordinary = false;
            static constexpr char kLetters[] = "abtnvfr";  // from \a, 7, to \r, 13
            if (code >= 7 && code <= 13)
                escaped.append(QLatin1Char('\\')).append(QLatin1Char(kLetters[code - 7]));
            else
                for (qsizetype i = 0; i < length; ++i)
                    octal(bytes[at + i]);
        } else if (code == U'\'' || code == U'\\') {
            escaped.append(QLatin1Char('\\')).append(character);
        } else {
            escaped += character;
        }
        at += length;
    }
    return ordinary ? platform::fileNameText(bytes) : QStringLiteral("$'") + escaped + QLatin1Char('\'');
}

// A file read for the command line.
struct ReadFile {
    QString name;   // as it was given, for the card's title and the pages' names; empty for standard input
    QString shown;  // as what is said about it names it
    adv::AdvRead read;
    // Where it looks saved in UTF-8: a character UTF-8 reads otherwise, after the byte order mark
    // where it begins with one.
    bool utf8 = false;
    bool byteOrderMark = false;
    std::optional<adv::Utf8Sign> sign;
};

// "FILE:LINE:COLUMN: warning: text", without the column, or the line, where there is none.
QString diagnostic(const QString &file, int line, int column, QStringView kind, const QString &text)
{
    QString where = file;
    if (line > 0) {
        where += QLatin1Char(':') + QString::number(line);
        if (column > 0)
            where += QLatin1Char(':') + QString::number(column);
    }
    return QStringLiteral("%1: %2: %3\n").arg(where, kind, text);
}

// The ids of what ends a command on files with status 2, as the check's findings have theirs:
// a file the system would not give (gone, no regular file, too large), a file the reader
// refused, a file that could not be written.
constexpr QStringView kUnreadable = u"unreadable";
constexpr QStringView kRefused = u"refused";
constexpr QStringView kUnwritable = u"unwritable";

// "FILE:LINE:COLUMN: error: reason [id]", on one line whatever lines the reason has.
QString refusal(const QString &file, int line, int column, QStringView id, const QString &reason)
{
    return diagnostic(
        file, line, column, u"error",
        QString(reason).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + QStringLiteral(" [%1]").arg(id));
}

adv::LoadedFile loadStandardInput()
{
    adv::LoadedFile loaded;
    platform::FileRead read = platform::readStandardInput(adv::kMaxADVFileSize);
    switch (read.outcome) {
    case platform::FileRead::Outcome::Read:
        loaded.ok = true;
        loaded.bytes = std::move(read.bytes);
        break;
    case platform::FileRead::Outcome::TooLarge:
        loaded.reason = adv::tooLargeReason();
        break;
    case platform::FileRead::Outcome::Failed:
        loaded.reason = read.reason;
        break;
    }
    return loaded;
}

// Reads the files of one command line, standard input once however often "-" names it: read
// again, it would be found at its end.
class FileReader {
public:
    // Reads the file in the code page, as the program reads a file whose reader says No to
    // UTF-8, a byte order mark passed over; a refusal is said as refusal() says it.
    ReadFile read(const QByteArray &path, QString &refused)
    {
        ReadFile file;
        const bool standardInput = path == kStandardInput;
        file.name = standardInput ? QString() : platform::fileNameText(path);
        file.shown = standardInput ? kStandardInputShown.toString() : printedFileName(path);
        if (standardInput && !standardInput_)
            standardInput_ = loadStandardInput();
        const adv::LoadedFile loaded = standardInput ? *standardInput_ : adv::loadADVFile(path);
        if (!loaded.ok) {
            refused = refusal(file.shown, 0, 0, kUnreadable, loaded.reason);
            return file;
        }
        QByteArrayView bytes = loaded.bytes;
        file.sign = adv::utf8Sign(bytes);
        file.utf8 = file.sign.has_value();
        // The mark is no character of the file: what follows it is read, and looked at, as any
        // other file saved in UTF-8 is.
        if (file.utf8 && bytes.startsWith(kByteOrderMark)) {
            file.byteOrderMark = true;
            bytes = bytes.sliced(kByteOrderMark.size());
            file.sign = adv::utf8Sign(bytes);
        }
        file.read = adv::readADV(bytes, file.shown);
        if (!file.read.ok)
            refused =
                refusal(file.shown, file.read.line, adv::refusalColumn(file.read, bytes), kRefused, file.read.reason);
        return file;
    }

private:
    std::optional<adv::LoadedFile> standardInput_;
};

// The id of the warning about a file that looks saved in UTF-8: the file's, not the check's.
constexpr QStringView kLooksUtf8 = u"looks-utf-8";

// The warning about a file that looks saved in UTF-8, on the line that shows it: the byte order
// mark's, else the first character UTF-8 reads otherwise. Said without the mark itself, which
// shows as nothing.
QString utf8Warning(const ReadFile &file)
{
    const QString codePage = QLatin1String(adv::kCodePageName);
    if (!file.byteOrderMark)
        return diagnostic(file.shown, file.sign->line, int(file.sign->column), u"warning",
                          QStringLiteral("the file looks saved in UTF-8, where programming files are in the code "
                                         "page %1: \"%2\" in UTF-8 reads \"%3\" here; Padrune asks which to read "
                                         "when it opens the file [%4]")
                              .arg(codePage, file.sign->asUtf8, file.sign->asCodePage, kLooksUtf8));
    const QString after = file.sign ? QStringLiteral(", and \"%1\" in UTF-8 on line %2 reads \"%3\"")
                                          .arg(file.sign->asUtf8)
                                          .arg(file.sign->line)
                                          .arg(file.sign->asCodePage)
                                    : QString();
    return diagnostic(file.shown, 1, 1, u"warning",
                      QStringLiteral("the file begins with a UTF-8 byte order mark, so it looks saved in UTF-8, "
                                     "where programming files are in the code page %1: the mark is passed over "
                                     "here%2; Padrune asks which to read when it opens the file [%3]")
                          .arg(codePage, after, kLooksUtf8));
}

}  // namespace

QStringList checkIds()
{
    QStringList ids;
    // Every id the check has, however many: the ids run from 0 without a gap, and past the last
    // one findingIdName names none.
    for (int id = 0; !findingIdName(FindingId(id)).isEmpty(); ++id)
        ids.append(findingIdName(FindingId(id)).toString());
    ids.append(kLooksUtf8.toString());
    return ids;
}

FileAnswer checkFiles(const QList<QByteArray> &files, const QStringList &ignored)
{
    FileAnswer answer;
    bool unreadable = false;
    bool findings = false;
    FileReader reader;
    for (const QByteArray &path : files) {
        QString refused;
        const ReadFile file = reader.read(path, refused);
        if (file.utf8 && !ignored.contains(kLooksUtf8)) {
            answer.output += utf8Warning(file);
            findings = true;
        }
        // Said where --diff says it: a file that cannot be checked is no finding.
        if (!refused.isEmpty()) {
            answer.error += refused;
            unreadable = true;
            continue;
        }
        // Errors and warnings only: what is worth knowing but no mistake (controls never
        // programmed, a hint about the throttle) is the overview's.
        struct Line {
            int line;
            QString text;
        };
        std::vector<Line> lines;
        for (const Finding &f : checkProgramming(file.read.store, adv::canEncode)) {
            if (f.kind == FindingKind::Information || ignored.contains(findingIdName(f.id)))
                continue;
            const int line = adv::fileLineOf(f, file.read);
            lines.push_back({line, diagnostic(file.shown, line, 0, findingKindName(f.kind),
                                              f.sentence + QStringLiteral(" [%1]").arg(findingIdName(f.id)))});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.line < b.line; });
        for (const Line &line : lines)
            answer.output += line.text;
        findings = findings || !lines.empty();
    }
    answer.status = unreadable ? 2 : findings ? 1 : 0;
    return answer;
}

namespace {

// A value of a part as the diff lists it: "-" for the first file's, "+" for the second's, quoted.
void addLines(QString &lines, const QString &name, const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a == b)
        return;
    if (a)
        lines += QStringLiteral("-%1: %2\n").arg(name, quotedValue(*a));
    if (b)
        lines += QStringLiteral("+%1: %2\n").arg(name, quotedValue(*b));
}

QString hunk(const QString &title, const QString &lines)
{
    return lines.isEmpty() ? QString() : QStringLiteral("@@ %1 @@\n").arg(title) + lines;
}

// The game's own values: the name, the type and the throttle's values its game line carries.
QString gameHunk(const ProgrammingStore &a, const ProgrammingStore &b)
{
    QString lines;
    addLines(lines, gameNameField(), a.GameName, b.GameName);
    addLines(lines, gameTypeField(), adv::shapes::gameLineOf(a.GameType).number.toString(),
             adv::shapes::gameLineOf(b.GameType).number.toString());
    for (const ValueCompared &v : compareThrottleValues(a, b))
        addLines(lines, v.value->name.toString(), v.mine, v.theirs);
    return hunk(QStringLiteral("Game"), lines);
}

// A control's values as the files carry them: one code and remark for every position in the
// short form, unless the other file tells the positions apart.
QString controlHunk(ControlId control, const RockerSet &a, const RockerSet &b)
{
    const ControlCompared compared = compareControl(a, b);
    QString lines;
    const auto side = [](bool written, const QString &value) {
        return written ? std::optional<QString>(value) : std::nullopt;
    };
    for (const PositionCompared &row : compared.rows) {
        addLines(lines, codeField(row.position, compared.byPosition), side(compared.mineWritten, row.myCode),
                 side(compared.theirsWritten, row.theirCode));
        addLines(lines, remarkField(row.position, compared.byPosition), side(compared.mineWritten, row.myRemark),
                 side(compared.theirsWritten, row.theirRemark));
    }
    return hunk(controlInfo(control).rowLabel.toString(), lines);
}

}  // namespace

FileAnswer diffFiles(const QByteArray &a, const QByteArray &b)
{
    FileAnswer answer;
    bool unreadable = false;
    std::array<ReadFile, 2> files;
    FileReader reader;
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString refused;
        files[i] = reader.read(i == 0 ? a : b, refused);
        // Compared as read in the code page, as --csv prints it: the user is told.
        if (files[i].utf8)
            answer.error += utf8Warning(files[i]);
        answer.error += refused;
        unreadable = unreadable || !refused.isEmpty();
    }
    if (unreadable) {
        answer.status = 2;
        return answer;
    }
    const ProgrammingStore &x = files[0].read.store;
    const ProgrammingStore &y = files[1].read.store;
    QString hunks = gameHunk(x, y);
    // In the order of the file's blocks.
    for (const ControlId control : adv::shapes::kBlockOrder)
        hunks += controlHunk(control, x.rocker(control), y.rocker(control));
    if (hunks.isEmpty())
        return answer;
    answer.status = 1;
    answer.output = QStringLiteral("--- %1\n+++ %2\n").arg(files[0].shown, files[1].shown) + hunks;
    return answer;
}

namespace {

// Reads the one game a command makes something of (--csv, --card, --kneeboard), as --check reads
// it, in the code page all the same: the warning of a file that looks saved in UTF-8 and a
// refusal go into the answer, which then ends with 2.
std::optional<ReadFile> readOneGame(const QByteArray &path, FileAnswer &answer)
{
    QString refused;
    ReadFile file = FileReader().read(path, refused);
    if (file.utf8)
        answer.error = utf8Warning(file);
    if (!refused.isEmpty()) {
        answer.status = 2;
        answer.error += refused;
        return std::nullopt;
    }
    return file;
}

}  // namespace

FileAnswer csvOfFile(const QByteArray &path)
{
    FileAnswer answer;
    if (const std::optional<ReadFile> file = readOneGame(path, answer))
        answer.outputBytes = adv::formatCSV(file->read.store);
    return answer;
}

namespace {

// Reads the file for --card and --kneeboard as --csv reads it, then writes what draw() makes of
// it; a failure to write said as a refusal of what was to be written.
FileAnswer drawFile(const QByteArray &path, const QByteArray &out,
                    const std::function<std::optional<QString>(const ReadFile &, const QString &)> &draw)
{
    FileAnswer answer;
    const std::optional<ReadFile> file = readOneGame(path, answer);
    if (!file)
        return answer;
    const QString target = platform::fileNameText(out);
    if (const std::optional<QString> failure = draw(*file, target)) {
        answer.status = 2;
        answer.error += refusal(printedFileName(out), 0, 0, kUnwritable, *failure);
    }
    return answer;
}

}  // namespace

FileAnswer cardOfFile(const QByteArray &path, const QByteArray &out, int dpi)
{
    return drawFile(path, out, [dpi](const ReadFile &file, const QString &target) {
        // A file the program writes for a script: a link there was put by someone else.
        constexpr platform::LinkAtPath kRefuse = platform::LinkAtPath::Refuse;
        if (target.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return writeCardPicture(file.read.store, file.name, target, dpi, kRefuse);
        return writeCardPdf(file.read.store, file.name, target, kRefuse);
    });
}

FileAnswer kneeboardOfFile(const QByteArray &path, const QByteArray &folder, QSize size, bool night)
{
    return drawFile(path, folder, [size, night](const ReadFile &file, const QString &target) {
        return writeKneeboard(file.read.store, file.name, target, size, !night, night, platform::LinkAtPath::Refuse);
    });
}

}  // namespace padrune
