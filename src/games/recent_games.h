// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace padrune {

namespace platform {
class UserSettings;
}

// The files last opened or saved, the newest first, as the File menu lists them. They are kept
// in the user's settings, so that the next run lists them too; without settings (they could not
// be had, or a test) only for this run.
class RecentGames {
public:
    static constexpr int kMaxFiles = 4;

    explicit RecentGames(platform::UserSettings *settings = nullptr);

    // The files as the system names them (its bytes, which need not be valid text), and as the
    // user reads them.
    QList<QByteArray> fileNames() const { return files_; }
    QStringList files() const;
    // The folder of the newest file; empty when there is none.
    QString lastFolder() const;

    // The file goes to the top; the oldest falls off when there are more than kMaxFiles.
    void add(const QByteArray &path);
    void add(const QString &path);
    void remove(const QByteArray &path);
    void remove(const QString &path);

private:
    static QList<QByteArray> storedFiles(const QVariant &stored);
    void takeOthersChanges();
    void save();

    platform::UserSettings *settings_;
    bool told_ = false;
    QList<QByteArray> files_;
};

// The path as it is shown in the menu: the system's separators, control characters as
// U+FFFD, and shortened in the middle to at most maxLength characters, the file name kept whole
// where it fits.
QString shownPath(const QString &path, int maxLength = 60);

}  // namespace padrune
