#include "code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

namespace padrune::adv {

namespace {

constexpr auto kCodePage = "windows-1252";
constexpr char16_t kReplacement = u'?';

// Which UTF-16 units the code page holds: the characters its 256 bytes decode to, as Qt's own
// codec says, so no code page table is written by hand.
const std::vector<bool> &encodable()
{
    static const std::vector<bool> table = [] {
        std::vector<bool> holds(0x10000, false);
        QStringDecoder decoder(kCodePage, QStringDecoder::Flag::Stateless);
        Q_ASSERT_X(decoder.isValid(), "code_page", "Qt lacks the windows-1252 codec");
        for (int byte = 0; byte < 256; ++byte) {
            const char raw = static_cast<char>(byte);
            const QString ch = decoder.decode(QByteArrayView(&raw, 1));
            if (ch.size() == 1 && ch.at(0) != QChar::ReplacementCharacter)
                holds[ch.at(0).unicode()] = true;
        }
        return holds;
    }();
    return table;
}

bool inCodePage(QChar ch)
{
    return encodable()[ch.unicode()];
}

// The text with one "?" for each character (each code point) the code page lacks.
QString withReplacements(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (inCodePage(ch)) {
            out.append(ch);
            continue;
        }
        out.append(QChar(kReplacement));
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

}  // namespace

bool canEncode(QChar ch)
{
    return inCodePage(ch) && !isControl(ch);
}

QByteArray encode(QStringView text)
{
    // The encoder would put its own substitute byte (SUB, a control character) for a missing
    // character; those are replaced first, and only when there are any.
    QStringEncoder encoder(kCodePage, QStringEncoder::Flag::Stateless);
    if (std::all_of(text.begin(), text.end(), inCodePage))
        return encoder.encode(text);
    return encoder.encode(withReplacements(text));
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace padrune::adv
