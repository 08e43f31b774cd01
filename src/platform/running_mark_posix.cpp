// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "running_mark.h"

namespace padrune::platform {

// A package manager replaces the files of a running program without harm.
RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

}  // namespace padrune::platform
