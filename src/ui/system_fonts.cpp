// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_fonts.h"

#include <QApplication>
#include <QFont>

namespace padrune::ui {

void useFacesOfSystemFonts(const std::function<QString(const QString &)> &faceOf)
{
    // The classes Qt gives the system's fonts to, the application's first.
    for (const char *className :
         {static_cast<const char *>(nullptr), "QMenuBar", "QMenu", "QMessageBox", "QTipLabel"}) {
        QFont font = className ? QApplication::font(className) : QApplication::font();
        const QString face = faceOf(font.family());
        if (face.isEmpty() || face.compare(font.family(), Qt::CaseInsensitive) == 0)
            continue;
        font.setFamilies({face, font.family()});
        QApplication::setFont(font, className);
    }
}

}  // namespace padrune::ui
