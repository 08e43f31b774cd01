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

// Empty when nothing is at the path or a plain file (also through a link); otherwise why it
// cannot be used.
QString notAPlainFile(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), systemErrorText(errno));
    }
    if (S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("%1 is not a plain file").arg(QDir::toNativeSeparators(path));
}

}  // namespace

UserSettings::UserSettings(const QString &filePath) : path_(filePath)
{
    if (safeToTouch())
        settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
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

QVariant UserSettings::value(const QString &key) const
{
    return settings_ ? settings_->value(key) : QVariant();
}

bool UserSettings::setValue(const QString &key, const QVariant &value)
{
    // Looked at again: a lock left in the way meanwhile would keep the write waiting.
    if (!settings_ || !safeToTouch())
        return false;
    settings_->setValue(key, value);
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        problem_ = QStringLiteral("the settings cannot be written to %1").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    problem_.clear();
    return true;
}

}  // namespace padrune::platform
