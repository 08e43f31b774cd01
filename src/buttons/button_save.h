// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune {

struct ProgrammingStore;
enum class ControlId;
class FrmWCS;

namespace ui {
class Dialogs;
}

// Save of the button editor: insists on an Up code, fills an empty Middle or Down position
// from Up (code and remark) after saying so, stores the six texts exactly as typed and shows
// the remarks in the control's summary row. Always ends with the focus in the Up code box.
void saveButton(ProgrammingStore &store, FrmWCS &frm, ui::Dialogs &dialogs);

// What Save says of a control without an Up code: its group's wording.
QString upCodeRefusal(ControlId control);

}  // namespace padrune
