#include "adv_writer.h"

#include "adv/code_page.h"
#include "store/programming_store.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace padrune {
namespace adv {

namespace {

constexpr QStringView kCrLf = u"\r\n";
constexpr qsizetype kValueColumn = 12;
constexpr qsizetype kMarkColumn = 8;

struct Block {
    QStringView key;
    QStringView shortLabel;
    QStringView longLabel;
};

// Block order of the file and the labels that open each block.
constexpr std::array<Block, kControlCount> kBlocks{{
    {u"HatUp", u"BTN HU", u"BTN HU /U"},
    {u"HatDown", u"BTN HD", u"BTN HD /U"},
    {u"HatLeft", u"BTN HL ", u"BTN HL /U"},
    {u"HatRight", u"BTN HR", u"BTN HR /U"},
    {u"FCSTop", u"BTN UB", u"BTN UB /U"},
    {u"FCSMid", u"BTN MB", u"BTN MB /U"},
    {u"FCSBottom", u"BTN LB", u"BTN LB /U"},
    {u"WCS1", u"BTN 1  ", u"BTN 1  /U"},
    {u"WCS2", u"BTN 2  ", u"BTN 2  /U"},
    {u"WCS3", u"BTN 3  ", u"BTN 3  /U"},
    {u"WCS4", u"BTN 4  ", u"BTN 4  /U"},
    {u"WCS5", u"BTN 5  ", u"BTN 5  /U"},
    {u"WCS6", u"BTN 6  ", u"BTN 6  /U"},
}};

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
    // Blanks up to the column, so that the next character stands in it.
    AdvText &fillTo(qsizetype column)
    {
        const qsizetype length = text_.size() - lineStart_;
        if (length < column - 1)
            text_.append(QString(column - 1 - length, QLatin1Char(' ')));
        return *this;
    }
    void endLine()
    {
        text_.append(kCrLf);
        lineStart_ = text_.size();
    }
    void line(QStringView s)
    {
        put(s).endLine();
    }
    QString take() { return std::move(text_); }

private:
    QString text_;
    qsizetype lineStart_ = 0;
};

void writeGameLine(AdvText &out, const ProgrammingStore &s)
{
    if (s.GameType == kGameType1) {
        out.put(u"Game 1 ").put(s.GameRate).put(u" THR ").put(s.ThrottleSteps);
        for (const QString *value : {&s.ABSteps, &s.IncThrottle, &s.DecThrottle, &s.ABEntry, &s.ABExit, &s.IncAB,
                                     &s.DecAB})
            out.put(u" ").put(*value);
    } else if (s.GameType == kGameType2) {
        out.put(u"Game 2 ").put(s.GameRate).put(u" THR ").put(s.ThrottleSteps);
        out.put(u" ").put(s.ABSteps).put(u" ").put(s.ThrottleSequence);
    } else {
        out.put(u"Game 0 ").put(s.GameRate);
    }
    out.endLine();
}

void writeRemark(AdvText &out, QStringView remark)
{
    out.put(u"Rem ").fillTo(kValueColumn).put(remark).endLine();
}

void writeBlock(AdvText &out, const Block &block, const RockerSet &r)
{
    if (r.Up.isEmpty())
        return;
    if (r.Mid == r.Up && r.Down == r.Up) {
        out.put(block.shortLabel).fillTo(kValueColumn).put(r.Up).endLine();
        writeRemark(out, r.UpRemark);
        return;
    }
    out.put(block.longLabel).fillTo(kValueColumn).put(r.Up).endLine();
    writeRemark(out, r.UpRemark);
    out.fillTo(kMarkColumn).put(u"/M").fillTo(kValueColumn).put(r.Mid).endLine();
    writeRemark(out, r.MidRemark);
    out.fillTo(kMarkColumn).put(u"/D").fillTo(kValueColumn).put(r.Down).endLine();
    writeRemark(out, r.DownRemark);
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
    out.put(u"Rem This ADV file was created for the program: ").put(s.GameName).endLine();
    out.line(u"Rem ");
    out.line(u"Rem This program was created with the help of Padrune For Windows 95!  ");
    out.line(u"Rem ");
    out.line(u"Rem");
    out.line(u"Rem");
    writeGameLine(out, s);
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
    const std::optional<QByteArray> bytes = adv::tryEncode(adv::formatADV(store));
    if (!bytes)
        return {false, QStringLiteral("The text cannot be converted to the code page %1.")
                           .arg(QLatin1String(adv::kCodePageName))};
    return adv::replaceFile(fileName, *bytes);
}

}  // namespace padrune
