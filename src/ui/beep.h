// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune::ui {

// The platform's beep: a box that refuses what was typed or pasted gives it, so that the user
// knows why nothing happened.
void beep();

}  // namespace padrune::ui
