// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_error.h"
#include "user_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>

namespace padrune::platform {

namespace {

// Empty when nothing is at the path or a plain file (also through a link) of a size settings
// can have; otherwise why it cannot be used.
QString notAPlainFile(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), systemErrorText(errno));
    }
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a plain file").arg(QDir::toNativeSeparators(path));
    if (st.st_size > UserSettings::kMaxFileSize)
        return UserSettings::tooLargeText(path);
    return {};
}

}  // namespace

UserSettings::UserSettings(const QString &filePath) : path_(filePath)
{
    if (safeToTouch())
        take(std::make_unique<QSettings>(path_, QSettings::IniFormat));
}

UserSettings::~UserSettings() = default;

QString UserSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/padrune/padrune.conf");
}

bool UserSettings::safeToTouch()
{
    for (const QString &path : {path_, path_ + QStringLiteral(".lock")}) {
        const QString why = notAPlainFile(path);
        if (!why.isEmpty()) {
            problem_ = QStringLiteral("the settings cannot be used: %1").arg(why);
            return false;
        }
    }
    return true;
}

QVariant UserSettings::storedValue(const QString &key)
{
    // Looked at again first: a lock left in the way, or a file grown too large, would keep the
    // reading waiting.
    if (settings_ && safeToTouch())
        settings_->sync();
    return value(key);
}

bool UserSettings::setValue(const QString &key, const QVariant &value)
{
    // Looked at again: a lock left in the way meanwhile would keep the write waiting.
    if (!settings_ || !safeToTouch())
        return false;
    return write(key, value);
}

}  // namespace padrune::platform
