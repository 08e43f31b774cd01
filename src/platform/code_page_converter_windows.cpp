// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "code_page_converter.h"

#include <QString>

#include <climits>

#include <windows.h>

namespace padrune::platform {

namespace {

// The Windows code page a name stands for ("windows-1252": 1252), where the system has it.
std::optional<UINT> codePage(const char *name)
{
    // The prefix is matched in any letter case, so "Windows-1252" is found as well; a name without
    // it has no code page here.
    const QLatin1String spelled(name);
    const QLatin1String prefix("windows-");
    if (!spelled.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // What follows the prefix must be a whole decimal number: "windows-" alone or "windows-12x"
    // leaves ok false.
    const uint number = spelled.mid(prefix.size()).toString().toUInt(&ok);
    // IsValidCodePage also refuses a number the system has no table for.
    if (!ok || !::IsValidCodePage(number))
        return std::nullopt;
    return number;
}

}  // namespace

bool hasCodePage(const char *name)
{
    return codePage(name).has_value();
}

std::optional<QByteArray> encodeToCodePage(const char *name, QStringView text)
{
    const std::optional<UINT> page = codePage(name);
    // The Windows calls take an int length, so a longer input is refused rather than cut.
    if (!page || text.size() > INT_MAX)
        return std::nullopt;
    // Answered here without asking Windows, so that empty text gives an empty result and not a
    // failure.
    if (text.isEmpty())
        return QByteArray();
    // QChar units are UTF-16, as Windows' 16-bit wchar_t is.
    const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
    // No best fit: without the flag Windows would write "A" for "Ā", a byte the user never typed.
    const int size =
        ::WideCharToMultiByte(*page, WC_NO_BEST_FIT_CHARS, units, int(text.size()), nullptr, 0, nullptr, nullptr);
    // The first call, with no output buffer, only counts the bytes needed; zero means the call
    // failed.
    if (size <= 0)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    // A second call that writes another count than the first one counted is taken as failure.
    if (::WideCharToMultiByte(*page, WC_NO_BEST_FIT_CHARS, units, int(text.size()), bytes.data(), size, nullptr,
                              nullptr) != size)
        return std::nullopt;
    return bytes;
}

std::optional<QString> decodeFromCodePage(const char *name, QByteArrayView bytes)
{
    const std::optional<UINT> page = codePage(name);
    if (!page || bytes.size() > INT_MAX)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    // MB_ERR_INVALID_CHARS makes a byte with no meaning in the code page fail the call, so the
    // result is nullopt rather than text with replacement characters.
    const int size = ::MultiByteToWideChar(*page, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    // size counts UTF-16 units, which is what QString holds.
    QString text(size, Qt::Uninitialized);
    if (::MultiByteToWideChar(*page, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                              reinterpret_cast<wchar_t *>(text.data()), size) != size)
        return std::nullopt;
    return text;
}

}  // namespace padrune::platform
