// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace padrune::adv {

// The ADV file is 8-bit text in the Windows ANSI code page (windows-1252). The editors take
// only characters that this code page holds; any other character that still reaches the
// writer (the game name comes from the input box too) is written as one "?", as Windows does.
inline constexpr auto kCodePageName = "windows-1252";

// Whether the system can convert to and from the code page: on Linux Qt's converter, which
// comes with Qt's ICU support (a Qt built without ICU lacks it); on Windows the system's own.
// Without it nothing can be written or read.
bool codePageAvailable();

// Whether a value may hold the character: the code page holds it and it is no control
// character. Every box takes only these. Surrogates never pass: a character outside the Basic
// Multilingual Plane has no byte. Without the converter, no character passes.
bool canEncode(QChar ch);

// C0 controls, DEL and the C1 controls. None belongs in a value: a line break would split the
// file's one-value-per-line shape, and the others are no text at all (U+001A ended a file once).
constexpr bool isControl(QChar ch)
{
    return ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F);
}

// One byte per character; "?" for each character (each code point) the code page lacks.
// Control characters are in the code page: the writer's own line ends pass. Nothing when the
// converter is missing or reports an error.
std::optional<QByteArray> tryEncode(QStringView text);

// Each byte to its character; nothing when the converter is missing or reports an error.
std::optional<QString> tryDecode(QByteArrayView bytes);
// The same, empty where tryDecode gives nothing; for callers that have checked the converter.
QString decode(QByteArrayView bytes);

}  // namespace padrune::adv
