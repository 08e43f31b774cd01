// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_face.h"

namespace padrune::platform {

QString systemFontFace(const QString &)
{
    return {};
}

}  // namespace padrune::platform
