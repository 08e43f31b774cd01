// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune {

struct ProgrammingStore;
class FrmADV;

namespace ui {
class Dialogs;
template <class T>
class FormSlot;
}  // namespace ui

// The Create command of both editors: write the file, say so, then show the viewer modally
// over the editor, listing the bytes just written. A write that fails is reported instead, and
// the store and the editors stay as they were.
void createADVFile(const ProgrammingStore &store, ui::Dialogs &dialogs, ui::FormSlot<FrmADV> &viewer);

}  // namespace padrune
