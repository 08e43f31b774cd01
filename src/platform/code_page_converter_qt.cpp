// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "code_page_converter.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace padrune::platform {

bool hasCodePage(const char *name)
{
    // Both directions must be available; a code page that only encodes or only decodes counts as
    // missing.
    return QStringEncoder(name).isValid() && QStringDecoder(name).isValid();
}

std::optional<QByteArray> encodeToCodePage(const char *name, QStringView text)
{
    // Stateless: nothing from earlier calls carries into this one.
    QStringEncoder encoder(name, QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    // On any error the whole result is dropped, never partial bytes.
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

std::optional<QString> decodeFromCodePage(const char *name, QByteArrayView bytes)
{
    QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    // As in encoding, an error drops the whole text.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace padrune::platform
