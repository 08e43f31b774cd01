// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/file_name.h"
#include "user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <windows.h>

namespace padrune::platform {

namespace {

const QString kOrganization = QStringLiteral("Padrune");
const QString kProgram = QStringLiteral("Padrune");

// Opening the registry's settings makes their key; a program that only starts and ends leaves
// nothing behind, so the key is opened once it is there or something is to be written.
bool registryKeyExists()
{
    const QString name = QStringLiteral("Software\\%1\\%2").arg(kOrganization, kProgram);
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, wide(name), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

std::unique_ptr<QSettings> openSettings(const QString &path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kProgram);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace

// Windows programs keep their settings in the registry, under the user's own key, where no
// other user can put anything in their way; an empty path means there.
UserSettings::UserSettings(const QString &filePath) : path_(filePath)
{
    if (!path_.isEmpty() ? safeToTouch() : registryKeyExists())
        take(openSettings(path_));
}

UserSettings::~UserSettings() = default;

QString UserSettings::defaultFilePath()
{
    return {};
}

// A settings file named by the caller: nothing, or a plain file of a size settings can have.
bool UserSettings::safeToTouch()
{
    const QFileInfo file(path_);
    if (!file.exists())
        return true;
    if (!file.isFile())
        problem_ =
            QStringLiteral("the settings cannot be used: %1 is not a plain file").arg(QDir::toNativeSeparators(path_));
    else if (file.size() > kMaxFileSize)
        problem_ = QStringLiteral("the settings cannot be used: ") + tooLargeText(path_);
    else
        return true;
    return false;
}

QVariant UserSettings::storedValue(const QString &key)
{
    if (settings_ && (path_.isEmpty() || safeToTouch()))
        settings_->sync();
    return value(key);
}

bool UserSettings::setValue(const QString &key, const QVariant &value)
{
    if (!path_.isEmpty() && (!settings_ || !safeToTouch()))
        return false;
    if (!settings_)
        take(openSettings(path_));
    return write(key, value);
}

}  // namespace padrune::platform
