// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "overview/overview_scene.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace padrune::overview {

class OverviewCanvas;

// One place to choose on the overview, over its box of remarks: what the keyboard moves
// between and a screen reader reads (a button, named after the control, its remarks and
// findings as its description). The canvas paints it.
class ChoiceButton : public QAbstractButton {
public:
    ChoiceButton(OverviewCanvas &canvas, int index);
    int index() const { return index_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    OverviewCanvas &canvas_;
    int index_;
};

// What the keyboard or the context menu asks of a control on the overview, as the editors' Edit
// menu does: the control's programming copied, pasted, swapped with another's or cleared, or a
// step of the game taken back or done again.
struct OverviewEdit {
    enum class Kind { Copy, Paste, SwapWith, Clear, Undo, Redo, CopyCard } kind;
    ControlId control = ControlId::WCS1;
    ControlId other = ControlId::WCS1;  // SwapWith's
};

// The scene drawn to fit the widget, the card's proportions kept. A click on a control (on the
// drawing or its box) or on the throttle chooses it; so do Return and Space on the one the
// keyboard is on, which the arrow keys and Tab move.
class OverviewCanvas : public QWidget {
public:
    explicit OverviewCanvas(QWidget *parent);

    void setScene(OverviewScene scene);
    const OverviewScene &scene() const { return scene_; }
    void setChooseHandler(std::function<void(const KeyTarget &)> handler) { chooseHandler_ = std::move(handler); }
    void setEditHandler(std::function<void(const OverviewEdit &)> handler) { editHandler_ = std::move(handler); }

    // The button of a control or of the throttle.
    ChoiceButton *buttonOf(const KeyTarget &target) const;
    // Where a point of the card lands in the widget, and back.
    QTransform cardToWidget() const;

    void choose(int index);
    // The keys of the Edit menu on a place: true when they asked for something.
    bool editByKey(int index, const QKeyEvent &event);
    // The context menu of a control's place, at a point of the screen.
    void showEditMenu(int index, const QPoint &at);
    // The keyboard to the first place in reading order, unless it is on one already.
    void focusFirst();
    // Moves the keyboard from the button to the nearest one in the direction of the arrow key.
    void moveFocus(const ChoiceButton &from, int key);
    int focusedIndex() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void placeButtons();

    OverviewScene scene_;
    std::vector<ChoiceButton *> buttons_;
    std::function<void(const OverviewEdit &)> editHandler_;
    std::function<void(const KeyTarget &)> chooseHandler_;
};

}  // namespace padrune::overview
