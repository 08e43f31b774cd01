// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

namespace padrune {

struct ProgrammingStore;

// How a window changes the game: one step, named for the Edit menu ("Save WCS Button 1"), made
// on the store it is handed. The game's session keeps the step when it changed anything; the
// windows never write the store themselves.
using StoreEdit = std::function<void(ProgrammingStore &)>;
using StoreChange = std::function<void(const QString &step, const StoreEdit &edit)>;

}  // namespace padrune
