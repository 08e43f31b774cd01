// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "detail/system_icons.h"

namespace padrune::ui {

QPixmap systemMessageIcon(QMessageBox::Icon, int)
{
    // The desktop's icon theme reaches the style, which draws the icons at any size.
    return {};
}

}  // namespace padrune::ui
