// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "code_page.h"

#include "format/detail/code_page_seam.h"
#include "platform/code_page_converter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace padrune::adv {

namespace {

constexpr char16_t kReplacement = u'?';

// The converter in use: the code page's, unless a test names another.
const char *converterName = kCodePageName;

// Which UTF-16 units the code page holds: the characters its 256 bytes decode to, as the
// system's own converter says, so no code page table is written by hand. Built once per
// converter.
const std::vector<bool> &encodable()
{
    static std::vector<bool> holds;
    static const char *builtFor = nullptr;
    if (builtFor == converterName)
        return holds;
    builtFor = converterName;
    holds.assign(0x10000, false);
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        const std::optional<QString> ch = platform::decodeFromCodePage(converterName, QByteArrayView(&raw, 1));
        if (ch && ch->size() == 1 && ch->at(0) != QChar::ReplacementCharacter)
            holds[ch->at(0).unicode()] = true;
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
    return platform::hasCodePage(converterName);
}

bool canEncode(QChar ch)
{
    return inCodePage(ch) && !isControl(ch);
}

std::optional<QByteArray> tryEncode(QStringView text)
{
    // Each converter would put its own byte for a missing character (Qt's a SUB, a control
    // character; Windows' a "?" per UTF-16 unit, two for one emoji); those are replaced first,
    // and only when there are any.
    if (std::all_of(text.begin(), text.end(), inCodePage))
        return platform::encodeToCodePage(converterName, text);
    return platform::encodeToCodePage(converterName, withReplacements(text));
}

std::optional<QString> tryDecode(QByteArrayView bytes)
{
    return platform::decodeFromCodePage(converterName, bytes);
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
