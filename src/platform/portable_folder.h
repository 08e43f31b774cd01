// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The name of the file that makes the program portable, beside it.
inline constexpr auto kPortableMarker = "portable";

// Where a portable program keeps what it keeps of the user's: its own folder, when a file named
// "portable" lies beside the executable (the Windows zip has one, the installer never installs
// it), so that the folder may live on a USB stick and carry its settings along; empty otherwise,
// and always on Linux, whose packages install the program for the whole system.
QString portableFolder();

// For a portable program, before anything keeps a setting: what Qt keeps for the program of
// its own accord (its file dialogs' last folder and history, in the registry on Windows) goes
// to an INI file in the program's folder too. Nothing otherwise.
void keepQtSettingsInPortableFolder();

}  // namespace padrune::platform
