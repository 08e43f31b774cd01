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
#endif

}  // namespace padrune::platform
