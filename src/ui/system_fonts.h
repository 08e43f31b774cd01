// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

namespace padrune::ui {

// The system's own fonts that Qt takes over (the application's, the menus', the message
// boxes', the tooltips') in the face the system itself draws for them. Windows may name them
// by an alias ("MS Shell Dlg", which Wine gives every one of them) that Qt's font matching does
// not follow: it would take whatever face it finds first, under Wine a serif one. faceOf gives
// the face the system draws for a family name, or the empty text where Qt follows the system
// itself. Call it once the application object is there.
void useFacesOfSystemFonts(const std::function<QString(const QString &)> &faceOf);

}  // namespace padrune::ui
