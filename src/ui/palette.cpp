// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "palette.h"

namespace padrune::ui {

QPalette windowPalette()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The darkest grey that still tells disabled and placeholder text from black text while
    // reading at 4.6 : 1 on the light grey.
    const QColor dimText(77, 77, 77);

    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? dimText : black;
        p.setColor(group, QPalette::Window, kLightGrey);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Button, kLightGrey);
        p.setColor(group, QPalette::ButtonText, text);
        // Lists and option buttons on white; the text boxes take the light grey themselves.
        p.setColor(group, QPalette::Base, disabled ? kLightGrey : white);
        p.setColor(group, QPalette::AlternateBase, QColor(232, 232, 232));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, dimText);
        p.setColor(group, QPalette::BrightText, white);
        // The edges of a raised or sunken control, lightest to darkest.
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(group, QPalette::Dark, QColor(128, 128, 128));
        p.setColor(group, QPalette::Shadow, black);
        p.setColor(group, QPalette::Highlight, disabled ? dimText : QColor(0, 0, 128));
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::Link, QColor(0, 0, 192));
        p.setColor(group, QPalette::LinkVisited, QColor(96, 0, 128));
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, black);
    }
    return p;
}

}  // namespace padrune::ui
