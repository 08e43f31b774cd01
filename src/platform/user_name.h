// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <sys/types.h>

namespace padrune::platform {

// The user's name, as the system's user database has it; the number where it has none. Safe on
// any thread: the database is read into a buffer of the caller's own, so a name another part of
// the program holds from getpwuid() stays as it was.
QString userName(uid_t uid);

}  // namespace padrune::platform
