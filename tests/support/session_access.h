// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "games/game_session.h"

namespace padrune::test {

// A test's or benchmark's set-up: the session's store written straight, as no user can, with no
// step and no signal.
struct SessionAccess {
    static ProgrammingStore &store(GameSession &session) { return session.store_; }
};

}  // namespace padrune::test
