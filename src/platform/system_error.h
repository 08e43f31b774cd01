// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The system's own words for an error number (errno), as the user's language has them.
QString systemErrorText(int error);

#ifdef _WIN32
// Windows' own words for an error code (GetLastError()), without the closing full stop, as the
// words for an errno have none.
QString windowsErrorText(unsigned long error);

// Why something failed, as a whole sentence the user can act on: for what users meet with
// files (a file another program holds open, access denied, a read-only or full disk, a folder
// or network path gone, a path too long) what to do about it; for any other error Windows' own
// words.
QString windowsErrorReason(unsigned long error);
#endif

}  // namespace padrune::platform
