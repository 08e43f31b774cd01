// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

class QWidget;

namespace padrune::ui {
class LineControl;
}

// What the windows look like on a picture of the screen, pixel by pixel.
namespace padrune::test {

// Where the window's top left corner lies on a picture of the screen now, and the picture.
struct ScreenPicture {
    QImage picture;
    QPoint origin;
};
ScreenPicture onScreen(const QWidget &window);

// The contrast of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// How a control's text reads on a picture of the screen: its background is the colour most of
// its text area has, its text the colour there that stands out most from it.
struct TextContrast {
    QString control;  // window.control
    QColor text;
    QColor background;
    double ratio = 1;
};

// The text of every visible control of the window that shows text (labels, boxes with text,
// buttons, option buttons, frame captions, lists, the menu bar's titles), measured on a
// picture of the screen. origin: where the window's top left corner lies on the picture, in
// its pixels; the picture has the window's device pixel ratio.
std::vector<TextContrast> textContrasts(const QWidget &window, const QImage &picture, QPoint origin);

// Every divider line of the window is on the picture, whole: along its whole length at least one
// row (or column) of device pixels in the line's colour, all of them inside the line's widget.
::testing::AssertionResult everyLineDrawn(const QWidget &window, const QImage &picture, QPoint origin);

}  // namespace padrune::test
