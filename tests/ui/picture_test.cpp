// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picture.h"

#include "support/qt_printers.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace padrune::ui {
namespace {

// The intro picture's area is 6015 x 3480 twips: 401 x 232 pixels at 96 DPI.
TEST(Picture, DrawsTheSmallestRenditionThatFillsItsAreaWithoutEnlarging)
{
    QWidget parent;
    Picture picture(&parent, QStringLiteral("Image1"), {0, 0, 6015, 3480}, QStringLiteral(":/padrune/intro.png"));
    ASSERT_TRUE(picture.isValid());
    struct Case {
        QSize devicePixels;
        const char *rendition;
    };
    for (const Case &c : {
             Case{{401, 232}, ":/padrune/intro.png"}, Case{{200, 100}, ":/padrune/intro.png"},
             Case{{402, 232}, ":/padrune/intro@2x.png"},  // 1x would be enlarged
             Case{{802, 464}, ":/padrune/intro@2x.png"}, Case{{802, 465}, ":/padrune/intro@3x.png"},
             Case{{4000, 3000}, ":/padrune/intro@3x.png"},  // the largest there is
         }) {
        EXPECT_EQ(picture.renditionFor(c.devicePixels), QString::fromLatin1(c.rendition))
            << c.devicePixels.width() << "x" << c.devicePixels.height();
    }
    EXPECT_FALSE(
        Picture(&parent, QStringLiteral("none"), {0, 0, 15, 15}, QStringLiteral(":/padrune/none.png")).isValid());

    // Drawn over the whole area: no corner is left in the background colour.
    parent.setStyleSheet(QStringLiteral("background: #00ff00"));
    const QImage drawn = picture.grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(401, 232) * picture.devicePixelRatioF());
    for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - 1, drawn.height() - 1)})
        EXPECT_NE(drawn.pixelColor(corner), QColor(0, 255, 0)) << corner.x() << "," << corner.y();
}

TEST(Picture, TheIconComesAtEverySizeItWasRenderedAt)
{
    const QIcon icon = iconFromFolder(QStringLiteral(":/padrune/icon"));
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
}

}  // namespace
}  // namespace padrune::ui
