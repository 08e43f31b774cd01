// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_face.h"
#include "platform/file_name.h"

#include <windows.h>

namespace padrune::platform {

QString systemFontFace(const QString &family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // lfFaceName holds LF_FACESIZE characters with the ending zero, which the zeroed LOGFONTW
    // supplies, so one fewer is copied.
    const QString name = family.left(LF_FACESIZE - 1);
    name.toWCharArray(wanted.lfFaceName);
    // The mapper chooses the face only when the font is selected into a device context, hence the
    // screen's.
    const HFONT font = ::CreateFontIndirectW(&wanted);
    const HDC screen = ::GetDC(nullptr);
    QString face;
    if (font && screen) {
        const HGDIOBJ before = ::SelectObject(screen, font);
        wchar_t drawn[LF_FACESIZE] = {};
        // GetTextFaceW reports the face drawn, not the family asked for.
        if (const int n = ::GetTextFaceW(screen, LF_FACESIZE, drawn); n > 0)
            face = QString::fromWCharArray(drawn);
        ::SelectObject(screen, before);
    }
    // Each handle is released only where it was made; face stays empty where a step failed.
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (font)
        ::DeleteObject(font);
    return face;
}

}  // namespace padrune::platform
