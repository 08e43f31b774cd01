// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune {

struct ProgrammingStore;
struct RockerSet;
enum class ControlId;
class FrmWCS;

// Puts the stored codes and remarks of a button control into the button editor's six boxes
// and refills the remark summary with the control's group. Neither shows nor hides the
// window, and leaves its caption line alone.
void loadButtonControl(const ProgrammingStore &store, FrmWCS &frm, ControlId control);

// Fill the whole remark summary with one group: its remarks (never its codes) and row labels.
// The WCS group has six rows, so row 7 is hidden; its boxes keep their text.
void ShowWCSRemarks(const ProgrammingStore &store, FrmWCS &frm);
void ShowFCSRemarks(const ProgrammingStore &store, FrmWCS &frm);

// One row of the summary: the control's three remarks, never its codes.
void showRowRemarks(FrmWCS &frm, int row, const RockerSet &control);

}  // namespace padrune
