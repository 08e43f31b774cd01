// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_name.h"

#include <QByteArray>

#include <cerrno>

#include <pwd.h>
#include <unistd.h>

namespace padrune::platform {

QString userName(uid_t uid)
{
    // The system's idea of a large enough buffer, where it has one; a user database that holds
    // longer entries (a directory service's) says so with ERANGE, and the buffer grows.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(suggested > 0 ? qsizetype(suggested) : 1024, '\0');
    // No entry is anywhere near this large: beyond it, something else is wrong.
    constexpr qsizetype kLargest = qsizetype(1) << 20;
    for (;;) {
        passwd entry{};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found);
        if (error == 0 && found)
            return QString::fromLocal8Bit(found->pw_name);
        if (error == EINTR)
            continue;
        if (error != ERANGE || buffer.size() >= kLargest)
            return QString::number(uid);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace padrune::platform
