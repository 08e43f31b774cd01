// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_settings.h"

#include <QDir>
#include <QSettings>

namespace padrune::platform {

QString UserSettings::tooLargeText(const QString &path)
{
    return QStringLiteral("%1 is larger than settings can be (%2 KiB at most)")
        .arg(QDir::toNativeSeparators(path))
        .arg(kMaxFileSize / 1024);
}

void UserSettings::take(std::unique_ptr<QSettings> settings)
{
    settings_ = std::move(settings);
    // QSettings writes such a file over with what the program stores; the user hears so, and
    // not that it could not be written.
    if (settings_->status() == QSettings::FormatError)
        notice_ = QStringLiteral(
                      "the settings file %1 could not be read (it is no settings file); the recent games "
                      "start empty and are written over it")
                      .arg(QDir::toNativeSeparators(settings_->fileName()));
}

QVariant UserSettings::value(const QString &key) const
{
    return settings_ ? settings_->value(key) : QVariant();
}

bool UserSettings::write(const QString &key, const QVariant &value)
{
    // QSettings keeps the first trouble it met as its status: a file it could not read would
    // pass for one that cannot be written. Taken up anew, the settings say how the write goes.
    if (settings_->status() == QSettings::FormatError) {
        auto fresh = std::make_unique<QSettings>(settings_->fileName(), settings_->format());
        settings_ = std::move(fresh);
    }
    settings_->setValue(key, value);
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        problem_ = path_.isEmpty()
                       ? QStringLiteral("the settings cannot be written to the registry")
                       : QStringLiteral("the settings cannot be written to %1").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    problem_.clear();
    return true;
}

}  // namespace padrune::platform
