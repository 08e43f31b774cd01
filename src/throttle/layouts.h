// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune {

struct ProgrammingStore;
class FrmThrottle;

// Lay the throttle editor out for a game type: which boxes show, which heading is bold, "100"
// in the rate box; the first three also set GameType. They work on the window whether it is
// shown or hidden and change nothing else: no other text, no label's visibility, never the
// selection of the game-type buttons.
void LayoutType0(ProgrammingStore &store, FrmThrottle &frm);
void LayoutType1(ProgrammingStore &store, FrmThrottle &frm);
void LayoutType2(ProgrammingStore &store, FrmThrottle &frm);
void ShowAllThrottleFields(ProgrammingStore &store, FrmThrottle &frm);

// Lays the throttle editor out for the stored game type and puts the stored rate, step counts
// and sequence into it; any type but "Type1" and "Type2" becomes "Type0". The six type 1 code
// boxes are left as typed.
void loadThrottleEditor(ProgrammingStore &store, FrmThrottle &frm);

}  // namespace padrune
