#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

namespace padrune::adv {

// The ADV file is 8-bit text in the Windows ANSI code page (windows-1252). The editors take
// only characters that this code page holds; any other character that still reaches the
// writer (the game name comes from the input box too) is written as one "?", as Windows does.

// Whether the code page holds the character. Surrogates never pass: a character outside the
// Basic Multilingual Plane has no byte.
bool canEncode(QChar ch);

// One byte per character; "?" for each character (each code point) the code page lacks.
QByteArray encode(QStringView text);

// Each byte to its character.
QString decode(QByteArrayView bytes);

}  // namespace padrune::adv
