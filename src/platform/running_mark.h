// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#ifdef _WIN32
#include "platform/unique_handle.h"
#endif

namespace padrune::platform {

// Shows installers that the program runs, for as long as the object lives. On Windows the named
// mutexes Local\Padrune (this session's) and Global\Padrune (every session's), which the
// installer and the uninstaller look for before they touch the program's files, which Windows
// keeps while it runs; nothing elsewhere. A name that cannot be made is left out: the program
// runs all the same.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark &) = delete;
    RunningMark &operator=(const RunningMark &) = delete;

private:
#ifdef _WIN32
    UniqueHandle local_;
    UniqueHandle global_;
#endif
};

}  // namespace padrune::platform
