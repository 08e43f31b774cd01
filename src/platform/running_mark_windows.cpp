// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "running_mark.h"

#include <windows.h>

namespace padrune::platform {

// Not owned: the mutexes are only looked for, never waited on. A second copy opens the same
// ones, until it finds the first and ends. Global\ may be another user's already, whose
// mutex this user cannot open; that one shows the installer a copy running all the same.
RunningMark::RunningMark()
    : local_(::CreateMutexW(nullptr, FALSE, L"Local\\Padrune")),
      global_(::CreateMutexW(nullptr, FALSE, L"Global\\Padrune"))
{}

RunningMark::~RunningMark() = default;

}  // namespace padrune::platform
