// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

namespace padrune::ui {

// The background of every window, label and text box.
inline const QColor kLightGrey(192, 192, 192);

// The colours of the program's own windows, whole: their light grey with text, box, button,
// selection, disabled and placeholder colours that read on it at 4.5 : 1 or more. A window
// that kept its grey but took the desktop theme's text colours would be unreadable under a
// dark theme (light grey text on light grey). Qt's own dialogs, the message boxes, the menus
// that drop down and the help window are the system's and follow its theme instead.
QPalette windowPalette();

}  // namespace padrune::ui
