// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recent_games.h"

#include "platform/file_name.h"
#include "platform/process.h"
#include "platform/user_settings.h"

#include <QDir>
#include <QFileInfo>

namespace padrune {

namespace {

const QString kKey = QStringLiteral("recentGames");

QString cleaned(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Removes every entry for the file, however its letters are cased where that names the same.
qsizetype removeFile(QStringList &files, const QString &file)
{
    return files.removeIf([&file](const QString &entry) { return entry.compare(file, platform::kFileNameCase) == 0; });
}

}  // namespace

// Whatever the settings hold, by an older version, another copy or by hand: absolute paths only,
// each once, at most kMaxFiles.
QStringList RecentGames::storedFiles(const QVariant &stored)
{
    QStringList files;
    for (const QString &entry : stored.toStringList()) {
        if (files.size() == kMaxFiles)
            break;
        if (entry.isEmpty() || !QDir::isAbsolutePath(entry))
            continue;
        const QString path = QDir::cleanPath(entry);
        if (!files.contains(path, platform::kFileNameCase))
            files.append(path);
    }
    return files;
}

RecentGames::RecentGames(platform::UserSettings *settings) : settings_(settings)
{
    if (!settings_)
        return;
    // Said once: settings that cannot be used leave the list to this run alone.
    if (!settings_->problem().isEmpty()) {
        told_ = true;
        platform::tellStandardError(settings_->problem() +
                                    QStringLiteral("; the recent games are kept for this run only"));
    } else if (!settings_->notice().isEmpty()) {
        platform::tellStandardError(settings_->notice());
    }
    files_ = storedFiles(settings_->value(kKey));
}

QString RecentGames::lastFolder() const
{
    return files_.isEmpty() ? QString() : QFileInfo(files_.front()).absolutePath();
}

void RecentGames::add(const QString &path)
{
    const QString file = cleaned(path);
    takeOthersChanges();
    removeFile(files_, file);
    files_.prepend(file);
    while (files_.size() > kMaxFiles)
        files_.removeLast();
    save();
}

void RecentGames::remove(const QString &path)
{
    takeOthersChanges();
    if (removeFile(files_, cleaned(path)) > 0)
        save();
}

void RecentGames::takeOthersChanges()
{
    // Another copy of the program (where the single-copy lock cannot be used) may have written
    // the list since; it is taken as the file has it now, and changed from there. While the
    // settings cannot be written, the list of this run is the one there is.
    if (settings_ && settings_->problem().isEmpty())
        files_ = storedFiles(settings_->storedValue(kKey));
}

void RecentGames::save()
{
    if (!settings_)
        return;
    // The list still serves this run; the user hears once why the next will not have it.
    if (!settings_->setValue(kKey, files_) && !told_) {
        told_ = true;
        platform::tellStandardError(settings_->problem() +
                                    QStringLiteral("; the recent games are kept for this run only"));
    }
}

QString shownPath(const QString &path, int maxLength)
{
    QString text = QDir::toNativeSeparators(path);
    for (QChar &ch : text) {
        if (ch.category() == QChar::Other_Control)
            ch = QChar::ReplacementCharacter;
    }
    if (text.size() <= maxLength)
        return text;
    const QChar ellipsis(0x2026);
    // Never half of a character made of two UTF-16 units.
    const auto head = [&text](qsizetype n) {
        return n > 0 && text.at(n - 1).isHighSurrogate() ? text.left(n - 1) : text.left(n);
    };
    const auto tail = [&text](qsizetype n) {
        return n > 0 && text.at(text.size() - n).isLowSurrogate() ? text.right(n - 1) : text.right(n);
    };
    const qsizetype nameLength = QFileInfo(path).fileName().size();
    // The start of the folder, the ellipsis, then the separator and the file name whole; a file
    // name too long for that is shortened in its own middle.
    const qsizetype keepOfFolder = maxLength - 1 - (nameLength + 1);
    if (keepOfFolder >= 8)
        return head(keepOfFolder) + ellipsis + tail(nameLength + 1);
    const qsizetype half = (maxLength - 1) / 2;
    return head(half) + ellipsis + tail(maxLength - 1 - half);
}

}  // namespace padrune
