// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace padrune::platform {

// The user's settings of the program, through QSettings, in the platform's usual place. What
// cannot be read is no setting; what cannot be written is kept for this run only, and problem()
// says why. Nothing here ever waits: QSettings would wait forever on a FIFO in the file's place,
// or on anything but a plain file where it puts its lock file while writing, so such a file is
// not used.
class UserSettings {
public:
    // The largest settings file that is read. Four recent games of the longest paths, every byte
    // written out as an escape, take 64 KiB; a file far larger is no settings file of Padrune's,
    // and reading it would hold the start up.
    static constexpr qint64 kMaxFileSize = 256 * 1024;

    explicit UserSettings(const QString &filePath = defaultFilePath());
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    // The value as the settings were read, or last written by this program.
    QVariant value(const QString &key) const;
    // The value as the file holds it now: another copy of the program may have written it
    // since.
    QVariant storedValue(const QString &key);
    // Stores the value and writes the settings out at once. False when they cannot be written.
    bool setValue(const QString &key, const QVariant &value);

    // Why the settings cannot be read or written; empty while they can.
    QString problem() const { return problem_; }
    // What became of a settings file that could not be read, for the user to hear once; empty
    // when there is nothing to tell.
    QString notice() const { return notice_; }
    QString filePath() const { return path_; }

    // $XDG_CONFIG_HOME/padrune/padrune.conf, by default ~/.config/padrune/padrune.conf: where
    // QSettings keeps a program's settings on Linux. On Windows empty: the registry, under
    // HKEY_CURRENT_USER\Software\Padrune\Padrune.
    static QString defaultFilePath();

    // Why a file is not read as settings: its size.
    static QString tooLargeText(const QString &path);

private:
    // Nothing but a plain file of a size settings can have, or nothing at all, at the file's
    // place and at its lock's.
    bool safeToTouch();
    // Takes the settings as QSettings read them; what it could not read is told in notice().
    void take(std::unique_ptr<QSettings> settings);
    // Writes the value out; false, with the problem, when it cannot be written.
    bool write(const QString &key, const QVariant &value);

    QString path_;
    std::unique_ptr<QSettings> settings_;
    QString problem_;
    QString notice_;
};

}  // namespace padrune::platform
