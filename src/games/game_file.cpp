// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_file.h"

#include "format/adv_file.h"
#include "games/safe_file_name.h"
#include "platform/file_name.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace padrune {

namespace {

// Example: "Falcon 4.0" has the extension "0", with no letter, so it gives false; ".profile" has
// its dot at 0; "a.b-c" fails on the dash.
bool hasExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A leading dot starts a hidden name, not an extension.
    if (dot <= 0)
        return false;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    if (extension.isEmpty() || extension.size() > 4)
        return false;
    bool letter = false;
    for (const QChar ch : extension) {
        if (!ch.isLetterOrNumber())
            return false;
        letter = letter || ch.isLetter();
    }
    return letter;
}

// The path made absolute and shown as text with the system's separators, for the message.
QString shown(const QByteArray &path)
{
    return QDir::toNativeSeparators(platform::fileNameText(platform::absoluteFileName(path)));
}

}  // namespace

QString withGameFileExtension(const QString &path)
{
    // Only the file name is checked, so a dot in a folder name never counts as an extension.
    if (hasExtension(QFileInfo(path).fileName()))
        return path;
    return path + QLatin1Char('.') + QLatin1String(kGameFileExtension);
}

bool writeGameFile(const ProgrammingStore &store, ui::Dialogs &dialogs, const QByteArray &path)
{
    const platform::FileResult written = WriteADVFile(store, path);
    if (!written.ok)
        dialogs.messageBox(QStringLiteral("The file %1 could not be saved!\r\n%2").arg(shown(path), written.reason),
                           ui::MessageIcon::Critical);
    return written.ok;
}

QString writeGameFileAs(const ProgrammingStore &store, ui::Dialogs &dialogs, const QString &folder)
{
    QString offered = QDir(folder).filePath(safeFileName(store.GameName, QLatin1String(kGameFileExtension)));
    // Repeats until the user cancels, or a path may be written; after a No the dialog offers the
    // path with its extension added.
    for (;;) {
        const QString chosen =
            dialogs.saveFileName(QStringLiteral("Save Game As"), offered, QString::fromLatin1(kGameFileFilters));
        if (chosen.isEmpty())
            return {};
        const QString path = withGameFileExtension(chosen);
        if (!mayReplace(dialogs, path)) {
            offered = path;
            continue;
        }
        // A failed write has already been reported by writeGameFile, so only the empty text is
        // returned.
        return writeGameFile(store, dialogs, platform::fileNameBytes(path)) ? path : QString();
    }
}

bool mayReplace(ui::Dialogs &dialogs, const QString &path)
{
    // A folder at the path gives true without asking; the write then fails and its message says
    // why.
    const QFileInfo info(path);
    // A folder in the way is not replaced: the write says so.
    return !info.exists() || info.isDir() ||
           dialogs.questionBox(QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(info.fileName()));
}

}  // namespace padrune
