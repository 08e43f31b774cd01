// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The folder where the program keeps the user's data of its own: the application data folder
// the system gives it, or, for a portable program (see portable_folder.h), the program's own
// folder.
QString userDataFolder();

}  // namespace padrune::platform
