// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "twips.h"

#include <QWidget>

namespace padrune::ui {

// A straight line between two points of a window, in twips. It is drawn on whole device pixels,
// at least one thick, inside the widget, at any scale of the screen: a 1-pixel pen on the edge
// of a 1-pixel widget falls between device pixels at 125 % or 150 % and is lost.
class LineControl : public QWidget {
    Q_OBJECT
public:
    LineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

    // How thick the line is drawn, in device pixels, at a device pixel ratio: one logical pixel,
    // rounded, never less than one.
    static int thickness(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint from_;  // in pixels, relative to the widget
    QPoint to_;
};

}  // namespace padrune::ui
