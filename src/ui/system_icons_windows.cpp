// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "detail/system_icons.h"

#include <QImage>

// windows.h first: commctrl.h builds on its types.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace padrune::ui {

QPixmap systemMessageIcon(QMessageBox::Icon icon, int devicePixels)
{
    LPCWSTR name = nullptr;
    switch (icon) {
    case QMessageBox::Critical:
        name = IDI_ERROR;
        break;
    case QMessageBox::Warning:
        name = IDI_WARNING;
        break;
    case QMessageBox::Question:
        name = IDI_QUESTION;
        break;
    case QMessageBox::Information:
        name = IDI_INFORMATION;
        break;
    case QMessageBox::NoIcon:
        return {};
    }
    // Scaled down from the largest picture Windows keeps, never up from a small one.
    HICON handle = nullptr;
    if (FAILED(LoadIconWithScaleDown(nullptr, name, devicePixels, devicePixels, &handle)) || !handle)
        return {};
    const QImage image = QImage::fromHICON(handle);
    DestroyIcon(handle);
    return QPixmap::fromImage(image);
}

}  // namespace padrune::ui
