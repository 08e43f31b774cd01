// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace padrune::ui {

namespace {

// The renditions made at build time, beside the 1x one.
constexpr int kLargestScale = 3;

QString rendition(const QString &resource, int scale)
{
    if (scale == 1)
        return resource;
    QString name = resource;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.insert(dot < 0 ? name.size() : dot, QStringLiteral("@%1x").arg(scale));
}

// A picture is an image to a screen reader, named by what it shows (its accessible name).
QAccessibleInterface *pictureAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(Picture::staticMetaObject.className())) {
        if (auto *picture = qobject_cast<Picture *>(object))
            return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

Picture::Picture(QWidget *parent, const QString &name, const TwipsRect &rect, const QString &pngResource)
    : QWidget(parent), resource_(pngResource)
{
    // The factory is installed once per process, when the first Picture is built, through a
    // function-local static.
    static const bool accessibleAsImages = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsImages);
    setObjectName(name);
    setGeometry(toPixels(rect));
}

bool Picture::isValid() const
{
    // A picture is valid only when every rendition from 1x to kLargestScale can be read, so one
    // missing file makes it invalid.
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        if (!QImageReader(rendition(resource_, scale)).canRead())
            return false;
    }
    return true;
}

QString Picture::renditionFor(const QSize &devicePixels) const
{
    // Scale N covers the base size times N. With a 40x20 base and a 70x30 area, scale 1 falls
    // short and scale 2 gives 80x40, which covers it, so "@2x" is chosen.
    const QSize base = QImageReader(resource_).size();
    // The loop stops before kLargestScale. When no smaller scale covers the area, the largest
    // rendition is used even if it is still smaller.
    for (int scale = 1; scale < kLargestScale; ++scale) {
        if (base.width() * scale >= devicePixels.width() && base.height() * scale >= devicePixels.height())
            return rendition(resource_, scale);
    }
    return rendition(resource_, kLargestScale);
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // An area of 100x50 logical pixels at ratio 1.5 is 150x75 device pixels.
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    // Scaled once per size, not at every paint.
    if (scaled_.size() != devicePixels) {
        // QPixmap::size is in pixels, not logical units, so it compares directly with
        // devicePixels; a change of widget size or of screen ratio rebuilds the pixmap.
        const QImage image(renditionFor(devicePixels));
        scaled_ = QPixmap::fromImage(image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // With the ratio set, the painter places the device-sized pixmap over the widget's logical
        // area instead of drawing it ratio times larger.
        scaled_.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, scaled_);
}

QIcon iconFromFolder(const QString &resourceFolder)
{
    QIcon icon;
    const QDir folder(resourceFolder);
    // Each PNG file in the folder becomes one size of the icon; a folder without PNG files gives
    // an empty icon.
    for (const QString &file : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(folder.filePath(file));
    return icon;
}

}  // namespace padrune::ui
