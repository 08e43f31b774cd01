// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

namespace padrune::ui {

// Window and control geometry is given in twips (1/1440 inch). Every conversion goes through
// toPixels, which uses the screen's logical DPI so that layout scales with the fonts.
int toPixels(int twips);

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

QRect toPixels(const TwipsRect &rect);
QSize toPixels(int widthTwips, int heightTwips);

}  // namespace padrune::ui
