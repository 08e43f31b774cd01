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
    explicit UserSettings(const QString &filePath = defaultFilePath());
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    QVariant value(const QString &key) const;
    // Stores the value and writes the settings out at once. False when they cannot be written.
    bool setValue(const QString &key, const QVariant &value);

    // Why the settings cannot be read or written; empty while they can.
    QString problem() const { return problem_; }
    QString filePath() const { return path_; }

    // $XDG_CONFIG_HOME/padrune/padrune.conf, by default ~/.config/padrune/padrune.conf: where
    // QSettings keeps a program's settings on Linux. On Windows empty: the registry, under
    // HKEY_CURRENT_USER\Software\Padrune\Padrune; for a portable program (portable_folder.h)
    // padrune.ini beside it.
    static QString defaultFilePath();

private:
    // Nothing but a plain file, or nothing at all, at the file's place and at its lock's.
    bool safeToTouch();

    QString path_;
    std::unique_ptr<QSettings> settings_;
    QString problem_;
};

}  // namespace padrune::platform
