// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The program's executable file name without its extension.
QString executableBaseName();

// A line on standard error, after the program's name, as command-line programs say things.
void tellStandardError(const QString &text);

}  // namespace padrune::platform
