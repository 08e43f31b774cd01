// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace padrune::ui {

namespace {

qreal logicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInch();
    // With no primary screen the conversion assumes 96 logical dots per inch.
    return 96.0;
}

}  // namespace

int toPixels(int twips)
{
    // Rounded to the nearest pixel: 1575 twips at 96 DPI gives 1575 × 96 / 1440 = 105; at 120 DPI,
    // 131.25 rounds to 131.
    return qRound(twips * logicalDpi() / 1440.0);
}

QRect toPixels(const TwipsRect &rect)
{
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

QSize toPixels(int widthTwips, int heightTwips)
{
    return {toPixels(widthTwips), toPixels(heightTwips)};
}

}  // namespace padrune::ui
