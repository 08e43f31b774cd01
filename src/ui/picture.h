// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "twips.h"

#include <QWidget>

class QSvgRenderer;

namespace padrune::ui {

// A picture stretched to fill its area, drawn from an SVG resource.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &svgResource);

    bool isValid() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer_;
};

// The program's window icon, rendered from an SVG resource at the usual sizes.
QIcon iconFromSvg(const QString &svgResource);

}  // namespace padrune::ui
