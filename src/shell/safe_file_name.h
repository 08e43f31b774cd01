// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune {

// The game name as the name of a file with the extension (given with or without its dot), for
// a save dialog to propose: without characters that no file name may hold, never empty.
QString safeFileName(const QString &gameName, const QString &extension);

}  // namespace padrune
