// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "portable_folder.h"

namespace padrune::platform {

QString portableFolder()
{
    return {};
}

void keepQtSettingsInPortableFolder()
{}

}  // namespace padrune::platform
