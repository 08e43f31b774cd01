// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "detail/system_icons.h"

#include <QImage>

#include <windows.h>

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
    // The system's own icon at that size: Windows keeps its message icons at several sizes and
    // takes the nearest (LoadIcon gives the 32-pixel one alone). Not shared, so it is ours to
    // destroy.
    auto *handle = static_cast<HICON>(LoadImageW(nullptr, name, IMAGE_ICON, devicePixels, devicePixels, 0));
    if (!handle)
        return {};
    const QImage image = QImage::fromHICON(handle);
    DestroyIcon(handle);
    return QPixmap::fromImage(image);
}

}  // namespace padrune::ui
