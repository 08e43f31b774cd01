// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "code_page.h"

#include "format/detail/code_page_seam.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <utility>
#include <vector>

namespace padrune::adv {

namespace {

constexpr char16_t kReplacement = u'?';

// The converter in use: the code page's, unless a test names another.
const char *converterName = kCodePageName;

// Which UTF-16 units the code page holds: the characters its 256 bytes decode to, as Qt's own
// converter says, so no code page table is written by hand. Built once per converter.
const std::vector<bool> &encodable()
{
    static std::vector<bool> holds;
    static const char *builtFor = nullptr;
    if (builtFor == converterName)
        return holds;
    builtFor = converterName;
    holds.assign(0x10000, false);
    QStringDecoder decoder(converterName, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return holds;
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        const QString ch = decoder.decode(QByteArrayView(&raw, 1));
        if (ch.size() == 1 && ch.at(0) != QChar::ReplacementCharacter)
            holds[ch.at(0).unicode()] = true;
    }
    return holds;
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

bool codePageAvailable()
{
    return QStringEncoder(converterName).isValid() && QStringDecoder(converterName).isValid();
}

bool canEncode(QChar ch)
{
    return inCodePage(ch) && !isControl(ch);
}

std::optional<QByteArray> tryEncode(QStringView text)
{
    // The encoder would put its own substitute byte (SUB, a control character) for a missing
    // character; those are replaced first, and only when there are any.
    QStringEncoder encoder(converterName, QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes;
    if (std::all_of(text.begin(), text.end(), inCodePage))
        bytes = encoder.encode(text);
    else
        bytes = encoder.encode(withReplacements(text));
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QString> tryDecode(QByteArrayView bytes)
{
    QStringDecoder decoder(converterName, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decode(QByteArrayView bytes)
{
    return tryDecode(bytes).value_or(QString());
}

namespace detail {

const char *useConverter(const char *name)
{
    return std::exchange(converterName, name);
}

}  // namespace detail

}  // namespace padrune::adv
