// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixels.h"

#include "ui/line_control.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace padrune::test {

namespace {

// Turns an sRGB component 0–255 into linear light: 0 gives 0, 255 gives 1, and values up to about
// 10 are scaled linearly by 1/12.92 instead of the power curve.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    // Relative luminance of the linear channels, green weighing most: white gives 1, black 0.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Where each control's text stands, in the control's own coordinates: inside its frame or
// bevel, beside an option button's indicator, along a frame's caption.
QList<QRect> textAreas(QWidget &control)
{
    const QRect all = control.rect();
    // A label with a picture or no text yields no area, so nothing of it is measured.
    if (auto *label = qobject_cast<QLabel *>(&control))
        return label->text().isEmpty() || !label->pixmap().isNull() ? QList<QRect>()
                                                                    : QList<QRect>{label->contentsRect()};
    // The fixed insets keep the box's frame, and below the push button's bevel, out of the
    // measured area.
    if (auto *box = qobject_cast<QLineEdit *>(&control))
        return box->text().isEmpty() ? QList<QRect>() : QList<QRect>{all.adjusted(3, 3, -3, -3)};
    if (qobject_cast<QPushButton *>(&control))
        return {all.adjusted(4, 4, -4, -4)};
    if (auto *option = qobject_cast<QRadioButton *>(&control)) {
        // The text starts after the indicator and the space beside it.
        const int indicator = control.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                              control.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        return {all.adjusted(indicator + 1, 1, -1, -1)};
    }
    if (auto *frame = qobject_cast<QGroupBox *>(&control)) {
        // Only the caption: its text width plus 8, at most the frame's width, one line plus 2
        // high, at the frame's top left.
        const int width = frame->fontMetrics().horizontalAdvance(frame->title()) + 8;
        return {QRect(0, 0, std::min(width, all.width()), frame->fontMetrics().height() + 2)};
    }
    if (auto *list = qobject_cast<QListWidget *>(&control))
        return list->count() == 0 ? QList<QRect>() : QList<QRect>{list->viewport()->geometry().adjusted(1, 1, -1, -1)};
    if (auto *bar = qobject_cast<QMenuBar *>(&control)) {
        QList<QRect> titles;
        // One area per visible menu title that has text.
        for (QAction *title : bar->actions()) {
            if (title->isVisible() && !title->text().isEmpty())
                titles.append(bar->actionGeometry(title).adjusted(2, 2, -2, -2));
        }
        return titles;
    }
    return {};
}

TextContrast measure(const QImage &picture, const QRect &area, const QString &name)
{
    // A ratio of 1 is a colour against itself, so an area where nothing stands out keeps an
    // invalid text colour and ratio 1.
    TextContrast result{name, {}, {}, 1};
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty())
        return result;
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The background is the most frequent colour; on a tie the one QHash reaches first wins.
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    result.background = QColor::fromRgb(background);
    // The text's colour: the one that stands out most, among those that fill a few pixels at
    // least (a glyph's stem does; a stray dot of a frame does not).
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Colours under three pixels are skipped.
        if (it.value() < 3)
            continue;
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), result.background);
        // Strictly greater, so the background itself, at ratio 1, never becomes the text colour.
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.text = QColor::fromRgb(it.key());
        }
    }
    return result;
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, each plus 0.05, so the order of a and b does not matter; black on white
    // gives 1.05 / 0.05 = 21, the highest, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> textContrasts(const QWidget &window, const QImage &picture, QPoint origin)
{
    // Widget coordinates are logical; the ratio scales them to the picture's pixels, while origin
    // is already in picture pixels.
    const qreal ratio = picture.devicePixelRatio();
    std::vector<TextContrast> found;
    // findChildren searches the whole tree, so controls inside frames are measured too; those
    // hidden within the window are skipped.
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&window))
            continue;
        for (const QRect &area : textAreas(*control)) {
            const QRect onWindow(control->mapTo(&window, area.topLeft()), area.size());
            // For an area at (10,20) of 50x10, origin (100,0) and ratio 2: (120,40) of 100x20,
            // then a pixel off each side gives (121,41) of 98x18, dropping edges that smoothing
            // blurs.
            const QRect onPicture =
                QRectF(QPointF(origin) + QPointF(onWindow.topLeft()) * ratio, QSizeF(onWindow.size()) * ratio)
                    .toAlignedRect()
                    .adjusted(1, 1, -1, -1);
            found.push_back(
                measure(picture, onPicture, window.objectName() + QLatin1Char('.') + control->objectName()));
        }
    }
    return found;
}

ScreenPicture onScreen(const QWidget &window)
{
    QScreen *screen = window.screen();
    const QImage picture = screen->grabWindow(0).toImage();
    // The picture is in the screen's device pixels.
    const qreal ratio = picture.devicePixelRatio();
    // The window's top left against the screen's, in device pixels: a window at (300,200) on a
    // screen at (0,0) with ratio 1.5 gives (450,300).
    return {picture, (window.mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft()) * ratio};
}

::testing::AssertionResult everyLineDrawn(const QWidget &window, const QImage &picture, QPoint origin)
{
    const qreal ratio = picture.devicePixelRatio();
    // A pixel counts as drawn when its grey level is below 96.
    const auto dark = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 96; };
    int lines = 0;
    for (const ui::LineControl *line : window.findChildren<ui::LineControl *>()) {
        if (!line->isVisibleTo(&window))
            continue;
        ++lines;
        const QString name = window.objectName() + QLatin1Char('.') + line->objectName();
        // The widget on the picture; the line's ends, which stand inside it.
        const QPointF topLeft = QPointF(origin) + QPointF(line->mapTo(&window, QPoint(0, 0))) * ratio;
        const QRect widget = QRectF(topLeft, QSizeF(line->size()) * ratio).toAlignedRect().intersected(picture.rect());
        const QPointF a = topLeft + QPointF(line->from()) * ratio;
        const QPointF b = topLeft + QPointF(line->to()) * ratio;
        // Ends of equal y make a horizontal line; any other line is handled as vertical.
        const bool across = qFuzzyCompare(a.y(), b.y());
        // Its whole length, but a pixel at either end where rounding may shorten it.
        const int from = int(std::ceil(std::min(across ? a.x() : a.y(), across ? b.x() : b.y()))) + 1;
        const int to = int(std::floor(std::max(across ? a.x() : a.y(), across ? b.x() : b.y()))) - 2;
        int whole = 0;
        // Rows run across the line, over the widget's whole span in that direction.
        const int firstRow = across ? widget.top() : widget.left();
        const int lastRow = across ? widget.bottom() : widget.right();
        // A row counts only if every pixel from from to to is dark; one such row is enough.
        for (int row = firstRow; row <= lastRow; ++row) {
            bool all = true;
            for (int along = from; along <= to && all; ++along)
                all = across ? dark(along, row) : dark(row, along);
            whole += all ? 1 : 0;
        }
        if (whole == 0)
            return ::testing::AssertionFailure()
                   << name.toStdString() << " is not on the picture: no whole row of device pixels in the widget "
                   << widget.x() << "," << widget.y() << " " << widget.width() << "x" << widget.height()
                   << " at a device pixel ratio of " << ratio;
        // Nothing of it beside the widget.
        for (const int row : {firstRow - 1, lastRow + 1}) {
            if (row < 0 || row >= (across ? picture.height() : picture.width()))
                continue;
            int darkPixels = 0;
            for (int along = from; along <= to; ++along)
                darkPixels += (across ? dark(along, row) : dark(row, along)) ? 1 : 0;
            // For from 11 and to 48 the limit is 18, so 19 dark pixels fail.
            if (darkPixels > (to - from) / 2)
                return ::testing::AssertionFailure() << name.toStdString() << " runs outside its widget";
        }
    }
    // A window with no visible line fails, so a check cannot pass on nothing.
    if (lines == 0)
        return ::testing::AssertionFailure() << window.objectName().toStdString() << " has no lines";
    return ::testing::AssertionSuccess();
}

}  // namespace padrune::test
