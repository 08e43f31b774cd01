// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

namespace padrune::card {

// A mark drawn on a device beside its controls: a button's number, a rocker position.
struct DrawingMark {
    QRectF rect;
    QStringView text;
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<ControlId> control = {};  // the control it stands on: light on it when it is programmed
};

// A drawing of one device, in card units (twips) at its place on the card: paths only, so it
// stays sharp on any page and needs no picture file.
struct Drawing {
    QPainterPath body;     // the device's outline, filled light
    QPainterPath details;  // panels and parts drawn a shade darker
    QPainterPath lines;    // grooves, slots and ribs
    // The controls of the device, by control; others have no path.
    std::array<std::optional<QPainterPath>, kControlCount> controls;
    // Where a leader from the left or right of the drawing meets each control.
    std::array<QPointF, kControlCount> targets;
    std::vector<DrawingMark> marks;
    // Where the rocker's lever stands in each position, Up first; the kneeboard shows it there.
    std::optional<std::array<QPointF, 3>> rocker;
    QRectF caption;  // under the drawing: the device's name
    QStringView captionText;
};

// The WCS throttle: the lever's grip with buttons 1 to 6, the base with the rocker switch.
const Drawing &throttleDrawing();
// The FCS stick: the hat with its four directions, the top, middle and bottom buttons.
const Drawing &stickDrawing();

}  // namespace padrune::card
