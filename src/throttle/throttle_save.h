// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune {

struct ProgrammingStore;
class FrmThrottle;

namespace ui {
class Dialogs;
}

// Save of the throttle editor: checks the boxes that the stored game type needs and stores
// each group of values whole or not at all, exactly as typed.
void saveThrottle(ProgrammingStore &store, FrmThrottle &frm, ui::Dialogs &dialogs);

}  // namespace padrune
