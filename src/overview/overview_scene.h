// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/card_layout.h"
#include "store/check.h"
#include "store/programming_store.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QPainter;

// The overview: the throttle and the stick as the reference card draws them, each control's
// remarks and codes beside it, the check's findings marked on them; and, to compare, another
// game beside this one. Laid out in card units (twips) and painted on any device, no windows.
namespace padrune::overview {

// What the overview shows.
struct OverviewInput {
    // The programming with the unsaved typing of the editor on screen in its place.
    ProgrammingStore shown;
    // Which controls, and whether the throttle, show typing that is not saved.
    std::array<bool, kControlCount> unsaved{};
    bool throttleUnsaved = false;
    // What the editor on screen edits: a control, the throttle, or nothing.
    KeyTarget editing;
    // Another game to show beside this one, read only, and the name of its file.
    std::optional<ProgrammingStore> other;
    QString otherName;
    // The findings the player said are intended, for this game (findingKey()).
    QStringList ignored;

    friend bool operator==(const OverviewInput &, const OverviewInput &) = default;
};

// One place to choose on the overview: a control or the throttle, with what a screen reader
// says of it.
struct Choice {
    KeyTarget target;
    QRectF callout;                    // its box of remarks (the throttle's: the box of its settings)
    QPainterPath drawing;              // its part of the drawing
    QString name;                      // "FCS Hat Up", "WCS Throttle"
    QString description;               // its remarks and codes, then its findings
    std::optional<FindingKind> worst;  // its worst finding, if any
};

struct OverviewScene {
    card::CardLayout layout;
    std::vector<Finding> findings;
    // The findings ignored for this game: listed apart, marked nowhere.
    std::vector<Finding> ignored;
    // The places to choose, in reading order: the throttle's panel, then the stick's, each
    // column from the top; the throttle's settings after its left column.
    std::vector<Choice> choices;
    // Compared: the values of this game and the other, by control and position, that differ.
    bool comparing = false;
    struct Cell {
        QRectF rect;
        QString remark;
        QString code;
        bool differs = false;        // either of its values
        bool remarkDiffers = false;  // each value on its own: only what differs is marked
        bool codeDiffers = false;
        bool notWritten = false;  // the game leaves the control out: "(none)"
    };
    std::vector<Cell> cells;
    struct Label {
        QRectF rect;
        QString text;
        bool differs = false;
        bool heading = false;
    };
    std::vector<Label> labels;  // the rows of the throttle's settings, and the positions, when compared
    std::array<bool, kControlCount> unsaved{};
    bool throttleUnsaved = false;
    KeyTarget editing;
};


// The scene of the input: its card (without date and foot), its findings and the places to choose.
OverviewScene buildScene(const OverviewInput &input);

// The whole of the scene as one area: the card's size in card units.
QRectF sceneRect();

// Paints the scene with the painter in card units; focused: the index of the choice the
// keyboard is on, -1 for none.
void paintScene(QPainter &painter, const OverviewScene &scene, int focused);

// The choice at a point in card units: on a control of the drawing or its box, on the throttle
// or the box of its settings; -1 for none.
int choiceAt(const OverviewScene &scene, const QPointF &point);

}  // namespace padrune::overview
