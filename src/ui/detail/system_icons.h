// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>
#include <QPixmap>

namespace padrune::ui {

// The system's own picture of a message box's icon, drawn at the size asked for, in device
// pixels; null where the system has none to give (then the style's icon serves). Windows keeps
// its message icons at several sizes; the style's icon holds only its 32-pixel one there.
QPixmap systemMessageIcon(QMessageBox::Icon icon, int devicePixels);

}  // namespace padrune::ui
