// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace padrune::platform {

// A file name as the system's bytes, which name the file exactly even where they are no valid
// text: the bytes themselves on Linux, UTF-8 of the wide name on Windows (where every name is
// text, but the ANSI code page cannot spell every one).
QByteArray fileNameBytes(const QString &name);
QString fileNameText(const QByteArray &bytes);

// Whether two names written alike but for letter case name the same file, as on Windows.
inline constexpr Qt::CaseSensitivity kFileNameCase =
#ifdef _WIN32
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Whether the bytes name a file from the root of a drive or of the file system.
bool isAbsoluteFileName(const QByteArray &bytes);

// The name whole, from the working folder, with "." and ".." and doubled separators taken out
// (as the name's words, links are not resolved); its bytes stay the bytes they were.
QByteArray absoluteFileName(const QByteArray &bytes);

// Whether the two names are the same name to the system: byte for byte, or on Windows in any
// letter case.
bool sameFileName(const QByteArray &a, const QByteArray &b);

#ifdef _WIN32
// The text as the wide string Windows' calls take; valid as long as the text is.
inline const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}
#endif

// The program's arguments as the system's bytes for names, as fileNameBytes makes them; the
// program's own name first.
QList<QByteArray> commandLineArguments(int argc, char *argv[]);

}  // namespace padrune::platform
