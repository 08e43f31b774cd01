// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The folder where the program keeps what is the user's own and no setting: the games kept for
// recovery. ~/.local/share/padrune on Linux ($XDG_DATA_HOME/padrune), %LOCALAPPDATA%\Padrune on
// Windows, where the single-copy lock lies too. Named here alone, so that a copy of the program
// that keeps its data elsewhere (beside itself) changes only this.
QString userDataFolder();

// Makes the folder, and the folders it lies in, where missing, as the user's alone (mode 0700
// on POSIX; on Windows a folder below the user's own profile is the user's). A folder found in
// place is used only when it is a folder of the user's own, not a link. Empty when it can be
// used; otherwise why not.
QString makePrivateFolder(const QString &path);

// Whether a folder found in place may be trusted as the user's own: empty when it may, or when
// there is none yet; otherwise why not.
QString untrustedFolder(const QString &path);

}  // namespace padrune::platform
