// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "safe_file_name.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <array>

namespace padrune {

namespace {

constexpr QChar kReplacement = u'_';

bool forbiddenOnWindows(char32_t c)
{
    return c == U'<' || c == U'>' || c == U':' || c == U'"' || c == U'/' || c == U'\\' || c == U'|' || c == U'?' ||
           c == U'*';
}

// C0, DEL and C1.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

QString withoutUnsafeCharacters(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        if (ch.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            out.append(ch);
            out.append(name.at(++i));
        } else if (ch.isSurrogate() || isControl(ch.unicode()) || forbiddenOnWindows(ch.unicode())) {
            out.append(kReplacement);
        } else {
            out.append(ch);
        }
    }
    return out;
}

bool isBlankOrDot(QChar ch)
{
    return ch == u'.' || ch.isSpace();
}

QString trimmed(QString name)
{
    qsizetype start = 0;
    while (start < name.size() && isBlankOrDot(name.at(start)))
        ++start;
    qsizetype end = name.size();
    while (end > start && isBlankOrDot(name.at(end - 1)))
        --end;
    return name.mid(start, end - start);
}

// The longest start of the name that fits both limits, cut where one character as the user
// sees it (a letter with its accents, an emoji with its modifiers) ends and the next begins.
QString cutToFit(const QString &name, int maxLength, int maxBytes)
{
    if (name.size() <= maxLength && name.toUtf8().size() <= maxBytes)
        return name;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    qsizetype bytes = 0;
    qsizetype from = 0;
    for (qsizetype to = boundaries.toNextBoundary(); to > 0; to = boundaries.toNextBoundary()) {
        bytes += QStringView(name).mid(from, to - from).toUtf8().size();
        if (to > maxLength || bytes > maxBytes)
            break;
        fits = to;
        from = to;
    }
    return name.left(fits);
}

// Windows takes these names for devices, also with an extension after them and blanks before
// that extension.
bool isReservedOnWindows(const QString &name)
{
    static const std::array<QStringView, 6> kPlain{u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    QStringView stem = QStringView(name).left(name.indexOf(u'.'));
    while (!stem.isEmpty() && stem.back().isSpace())
        stem.chop(1);
    for (QStringView reserved : kPlain) {
        if (stem.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (stem.size() != 4)
        return false;
    const QStringView port = stem.left(3);
    const QChar number = stem.at(3);
    // Windows counts the superscript digits 1, 2 and 3 as port numbers too.
    return (port.compare(u"COM", Qt::CaseInsensitive) == 0 || port.compare(u"LPT", Qt::CaseInsensitive) == 0) &&
           ((number >= u'0' && number <= u'9') || number == u'\u00b9' || number == u'\u00b2' || number == u'\u00b3');
}

}  // namespace

QString safeFileName(const QString &gameName, const QString &extension)
{
    QString suffix = extension;
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        suffix.prepend(u'.');

    // One character kept free for the mark of a reserved name.
    const int maxLength = kMaxSafeNameLength - int(suffix.size()) - 1;
    const int maxBytes = kMaxSafeNameBytes - int(suffix.toUtf8().size()) - 1;
    QString name = trimmed(cutToFit(trimmed(withoutUnsafeCharacters(gameName)), maxLength, maxBytes));
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    if (isReservedOnWindows(name)) {
        qsizetype stemEnd = name.indexOf(u'.');
        if (stemEnd < 0)
            stemEnd = name.size();
        while (stemEnd > 0 && name.at(stemEnd - 1).isSpace())
            --stemEnd;
        name.insert(stemEnd, kReplacement);
    }
    return name + suffix;
}

}  // namespace padrune
