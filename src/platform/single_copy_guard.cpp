// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "single_copy_guard.h"

#include "platform/process.h"

namespace padrune::platform {

// Either system: a guard that cannot work lets the program start, and says why.
bool SingleCopyGuard::startUnguarded(const QString &why)
{
    problem_ = why;
    tellStandardError(QStringLiteral("starting without the check for another running copy: ") + problem_);
    return true;
}

}  // namespace padrune::platform
