// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QString>

#include <optional>

class QMimeData;

namespace padrune {

// Padrune's own clipboard type of a control: its six texts exactly, blanks and empty texts kept.
inline constexpr auto kControlMimeType = "application/x-padrune-control";

// A control's six texts for the clipboard: as text, one line a position, "Up<TAB>CODE<TAB>REMARK"
// (so that a spreadsheet takes it), and in Padrune's own type.
QMimeData *controlMimeData(const RockerSet &texts);

// What a paste gives: the six texts as typed into the boxes (Save's rule is the caller's), or
// why nothing is pasted, naming the position and the field.
struct ControlPaste {
    std::optional<RockerSet> texts;
    QString refusal;
};

// Reads Padrune's own type, else text: the lines copied, or one to three lines of
// "CODE<TAB>REMARK" for Up, Middle and Down in that order (a line of a code alone has no
// remark). A text that a box could not take (too long, a line break inside a field, a
// character the file cannot carry) is refused whole.
ControlPaste readControlPaste(const QMimeData &data);

}  // namespace padrune
