// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The face the system's own font mapper draws for a family name: the family itself where it is
// installed; for an alias, the face it stands for (Windows' "MS Shell Dlg": "Microsoft Sans
// Serif"); for a family that is missing, the nearest the system has (under Wine "Liberation
// Sans"). Empty on Linux, whose font configuration Qt follows itself.
QString systemFontFace(const QString &family);

}  // namespace padrune::platform
