// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acting_as.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace padrune::test {

#ifdef _WIN32

ActingAs::ActingAs(uid_t, gid_t, Ids)
{
    why_ = QStringLiteral("acting as another user by its user id is POSIX; Windows has none");
}

ActingAs::~ActingAs() = default;

uid_t nobodyUid()
{
    return 65534;
}

gid_t nobodyGid()
{
    return 65534;
}

#else

ActingAs::ActingAs(uid_t uid, gid_t gid, Ids ids)
{
    if (geteuid() != 0) {
        why_ = QStringLiteral("needs root to act as another user (CI runs as root)");
        return;
    }
    // The group first: once the user is no longer root, it could not be changed. The saved ids
    // stay root's, the way back.
    const uid_t realUid = ids == Ids::RealToo ? uid : uid_t(-1);
    const gid_t realGid = ids == Ids::RealToo ? gid : gid_t(-1);
    if (::setresgid(realGid, gid, 0) != 0 || ::setresuid(realUid, uid, 0) != 0) {
        why_ = QStringLiteral("cannot act as another user: ") + QString::fromLocal8Bit(std::strerror(errno));
        [[maybe_unused]] const bool back = ::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0;
        return;
    }
    active_ = true;
}

ActingAs::~ActingAs()
{
    if (!active_)
        return;
    [[maybe_unused]] const bool back = ::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0;
}

uid_t nobodyUid()
{
    const passwd *user = ::getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}

gid_t nobodyGid()
{
    const group *g = ::getgrnam("nogroup");
    return g ? g->gr_gid : 65534;
}

#endif

}  // namespace padrune::test
