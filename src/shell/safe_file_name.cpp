// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "safe_file_name.h"

namespace padrune {

namespace {

// Well below the 255 bytes a name may have on most file systems, in UTF-8 too.
constexpr qsizetype kLongestName = 60;

bool unsafe(QChar ch)
{
    // Path separators and what Windows refuses in a name, and control characters.
    return ch.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(ch);
}

}  // namespace

QString safeFileName(const QString &gameName, const QString &extension)
{
    QString name;
    for (const QChar ch : gameName)
        name += unsafe(ch) ? QLatin1Char('_') : ch;
    name = name.left(kLongestName);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Blanks and dots at the ends: hidden files, and names Windows cuts.
    while (!name.isEmpty() && (name.front().isSpace() || name.front() == QLatin1Char('.')))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back().isSpace() || name.back() == QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    QString suffix = extension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

}  // namespace padrune
