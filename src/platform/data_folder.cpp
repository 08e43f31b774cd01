// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_folder.h"

#include "portable_folder.h"

#include <QStandardPaths>

namespace padrune::platform {

QString userDataFolder()
{
    if (const QString portable = portableFolder(); !portable.isEmpty())
        return portable;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace padrune::platform
