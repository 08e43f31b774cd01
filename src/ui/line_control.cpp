// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_control.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace padrune::ui {

namespace {

// The widget reaches this far beyond the line on every side: at a fractional scale a widget
// one pixel tall may hold no whole device pixel at all.
constexpr int kMargin = 2;

// A line is a separator to a screen reader, not an unnamed part of the window.
QAccessibleInterface *lineAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(LineControl::staticMetaObject.className())) {
        if (auto *line = qobject_cast<LineControl *>(object))
            return new QAccessibleWidget(line, QAccessible::Separator);
    }
    return nullptr;
}

}  // namespace

LineControl::LineControl(QWidget *parent, const QString &name, int x1, int y1, int x2, int y2) : QWidget(parent)
{
    static const bool accessibleAsSeparators = [] {
        QAccessible::installFactory(lineAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsSeparators);

    setObjectName(name);
    const QPoint a(toPixels(x1), toPixels(y1));
    const QPoint b(toPixels(x2), toPixels(y2));
    QRect box = QRect(a, b).normalized().adjusted(-kMargin, -kMargin, kMargin + 1, kMargin + 1);
    // A line along the window's edge stays inside the window.
    if (parent && !parent->rect().isEmpty())
        box &= parent->rect();
    setGeometry(box);
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int LineControl::thickness(qreal devicePixelRatio)
{
    return std::max(1, qRound(devicePixelRatio));
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn in device pixels: where the widget and the line fall on the device, whole pixels.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF inside = toDevice.mapRect(QRectF(rect()));
    const int left = int(std::ceil(inside.left()));
    const int top = int(std::ceil(inside.top()));
    const int right = int(std::floor(inside.right()));  // one past the last whole pixel
    const int bottom = int(std::floor(inside.bottom()));
    const int thick = thickness(painter.device()->devicePixelRatio());
    // The line's first pixel row (or column) where its logical position falls, kept inside.
    const auto start = [thick](qreal at, int low, int high) {
        return std::clamp(int(std::floor(at)), low, std::max(low, high - thick));
    };
    const QPointF a = toDevice.map(QPointF(from_));
    const QPointF b = toDevice.map(QPointF(to_));
    const auto along = [](qreal p, qreal q, int low, int high) {
        return std::pair(std::clamp(qRound(std::min(p, q)), low, high), std::clamp(qRound(std::max(p, q)), low, high));
    };

    painter.setWorldTransform(QTransform());
    const QTransform deviceToPainter = painter.deviceTransform().inverted();
    painter.setWorldTransform(deviceToPainter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    if (qFuzzyCompare(a.y(), b.y())) {
        const auto [x1, x2] = along(a.x(), b.x(), left, right);
        painter.drawRect(QRect(x1, start(a.y(), top, bottom), std::max(1, x2 - x1), thick));
    } else if (qFuzzyCompare(a.x(), b.x())) {
        const auto [y1, y2] = along(a.y(), b.y(), top, bottom);
        painter.drawRect(QRect(start(a.x(), left, right), y1, thick, std::max(1, y2 - y1)));
    } else {
        painter.setPen(QPen(palette().color(QPalette::WindowText), thick));
        painter.drawLine(a, b);
    }
}

}  // namespace padrune::ui
