// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace padrune::ui {

Picture::Picture(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &svgResource)
    : QWidget(parent), renderer_(new QSvgRenderer(svgResource, this))
{
    setObjectName(name);
    setGeometry(toPixels(rect));
    renderer_->setAspectRatioMode(Qt::IgnoreAspectRatio);
}

bool Picture::isValid() const
{
    return renderer_->isValid();
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    renderer_->render(&painter, QRectF(rect()));
}

QIcon iconFromSvg(const QString &svgResource)
{
    QSvgRenderer renderer(svgResource);
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace padrune::ui
