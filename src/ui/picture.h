// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "twips.h"

#include <QPixmap>
#include <QWidget>

namespace padrune::ui {

// A picture stretched to fill its area. The pictures are drawn as SVG and rendered to PNG when
// the program is built, at their size on a 96 DPI screen (name.png) and at twice and three
// times that (name@2x.png, name@3x.png); the picture draws the smallest rendition that is at
// least as large as its area on the screen, so it stays sharp on a high-DPI screen. Screen readers
// meet it as an image named by its accessible name, which says what it shows.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &pngResource);

    bool isValid() const;

    // The rendition the picture draws at this size in device pixels.
    QString renditionFor(const QSize &devicePixels) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString resource_;
    QPixmap scaled_;  // the rendition, scaled to the area as last drawn
};

// The program's window icon: every PNG in the resource folder (the icon rendered at the usual
// sizes when the program was built).
QIcon iconFromFolder(const QString &resourceFolder);

}  // namespace padrune::ui
