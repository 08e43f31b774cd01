// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recent_games.h"

#include "platform/file_name.h"
#include "platform/process.h"
#include "platform/user_settings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace padrune {

namespace {

const QString kKey = QStringLiteral("recentGames");

// Removes every entry for the file, however its letters are cased where that names the same.
qsizetype removeFile(QList<QByteArray> &files, const QByteArray &file)
{
    return files.removeIf([&file](const QByteArray &entry) { return platform::sameFileName(entry, file); });
}

// One entry as the settings keep it: as text where the name is text (as readable as ever in the
// file), else as its bytes, which QSettings writes out as @ByteArray(...).
QVariant storedEntry(const QByteArray &file)
{
    const QString text = platform::fileNameText(file);
    return platform::fileNameBytes(text) == file ? QVariant(text) : QVariant(file);
}

// The name an entry holds, cleaned; empty for anything that is no absolute name.
QByteArray entryName(const QVariant &entry)
{
    QByteArray name;
    if (entry.typeId() == QMetaType::QString)
        name = platform::fileNameBytes(QDir::cleanPath(entry.toString()));
    else if (entry.typeId() == QMetaType::QByteArray)
        name = entry.toByteArray();
    if (name.isEmpty() || !platform::isAbsoluteFileName(name))
        return {};
    return entry.typeId() == QMetaType::QString ? name : platform::absoluteFileName(name);
}

}  // namespace

// Whatever the settings hold, by an older version, another copy or by hand: absolute paths only,
// each once, at most kMaxFiles.
QList<QByteArray> RecentGames::storedFiles(const QVariant &stored)
{
    QVariantList entries;
    if (stored.typeId() == QMetaType::QVariantList)
        entries = stored.toList();
    else if (stored.typeId() == QMetaType::QStringList)
        for (const QString &entry : stored.toStringList())
            entries.append(entry);
    else
        entries.append(stored);
    QList<QByteArray> files;
    for (const QVariant &entry : entries) {
        if (files.size() == kMaxFiles)
            break;
        const QByteArray path = entryName(entry);
        if (!path.isEmpty() && !std::any_of(files.begin(), files.end(), [&path](const QByteArray &file) {
                return platform::sameFileName(file, path);
            }))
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

QStringList RecentGames::files() const
{
    QStringList texts;
    for (const QByteArray &file : files_)
        texts.append(platform::fileNameText(file));
    return texts;
}

QString RecentGames::lastFolder() const
{
    return files_.isEmpty() ? QString() : QFileInfo(platform::fileNameText(files_.front())).absolutePath();
}

void RecentGames::add(const QString &path)
{
    add(platform::fileNameBytes(path));
}

void RecentGames::add(const QByteArray &path)
{
    const QByteArray file = platform::absoluteFileName(path);
    takeOthersChanges();
    removeFile(files_, file);
    files_.prepend(file);
    while (files_.size() > kMaxFiles)
        files_.removeLast();
    save();
}

void RecentGames::remove(const QByteArray &path)
{
    takeOthersChanges();
    if (removeFile(files_, platform::absoluteFileName(path)) > 0)
        save();
}

void RecentGames::remove(const QString &path)
{
    remove(platform::fileNameBytes(path));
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
    QVariantList stored;
    for (const QByteArray &file : files_)
        stored.append(storedEntry(file));
    // The list still serves this run; the user hears once why the next will not have it.
    if (!settings_->setValue(kKey, stored) && !told_) {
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
