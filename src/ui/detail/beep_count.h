// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune::ui {

// How many beeps the program has given so far. The offscreen platform makes no sound, so
// tests count instead of listening.
int beepCount();

}  // namespace padrune::ui
