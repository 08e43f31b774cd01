// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_settings.h"

#include <QSettings>

namespace padrune::platform {

// Windows programs keep their settings in the registry, under the user's own key, where no
// other user can put anything in their way; an empty path means there.
UserSettings::UserSettings(const QString &filePath) : path_(filePath)
{
    settings_ = path_.isEmpty()
                    ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                  QStringLiteral("Padrune"), QStringLiteral("Padrune"))
                    : std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

UserSettings::~UserSettings() = default;

QString UserSettings::defaultFilePath()
{
    return {};
}

bool UserSettings::safeToTouch()
{
    return true;
}

QVariant UserSettings::value(const QString &key) const
{
    return settings_->value(key);
}

bool UserSettings::setValue(const QString &key, const QVariant &value)
{
    settings_->setValue(key, value);
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        problem_ = path_.isEmpty()
                       ? QStringLiteral("the settings cannot be written to the registry")
                       : QStringLiteral("the settings cannot be written to %1").arg(path_);
        return false;
    }
    problem_.clear();
    return true;
}

}  // namespace padrune::platform
