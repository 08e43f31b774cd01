// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "portable_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace padrune::platform {

QString portableFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty() || !QFileInfo(QDir(folder).filePath(QLatin1String(kPortableMarker))).isFile())
        return {};
    return folder;
}

void keepQtSettingsInPortableFolder()
{
    const QString folder = portableFolder();
    if (folder.isEmpty())
        return;
    // QSettings made without a format (as Qt's file dialog makes its own) take the default one.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder);
}

}  // namespace padrune::platform
