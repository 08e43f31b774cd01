// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The system's own words for an error number (errno), as the user's language has them.
QString systemErrorText(int error);

}  // namespace padrune::platform
