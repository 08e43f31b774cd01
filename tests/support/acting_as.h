// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace padrune::test {

#ifdef _WIN32
// Windows has no user ids to switch to; ActingAs says so there, for the test to skip with.
using uid_t = unsigned;
using gid_t = unsigned;
#endif

// While it lives, the process acts as another user (its effective user and group ids), so that
// the system checks permissions as it would for that user; root ignores permission bits. Only
// root can switch; active() is false elsewhere and why() says so, for the test to skip with.
class ActingAs {
public:
    // Which ids change: the effective ones, by which the system decides; or the real ones too,
    // for code that asks the system what the real user may do (access(), as Qt's QFileInfo
    // does).
    enum class Ids { Effective, RealToo };

    explicit ActingAs(uid_t uid, gid_t gid, Ids ids = Ids::Effective);
    ~ActingAs();
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool active() const { return active_; }
    QString why() const { return why_; }

private:
    bool active_ = false;
    QString why_;
};

// The user and group "nobody", the usual other user of the tests.
uid_t nobodyUid();
gid_t nobodyGid();

}  // namespace padrune::test
