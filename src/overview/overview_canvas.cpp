// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_canvas.h"

#include "card/card.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>
#include <optional>

namespace padrune::overview {

// Each button keeps a reference to its canvas and its index into the scene's choices. A click,
// whether by mouse, Return, Enter or Space, goes through the canvas's choose, which focuses the
// button and calls the choose handler.
ChoiceButton::ChoiceButton(OverviewCanvas &canvas, int index) : QAbstractButton(&canvas), canvas_(canvas), index_(index)
{
    // StrongFocus lets both Tab and a click put the keyboard on the button, so the arrow keys and
    // the edit keys reach keyPressEvent below.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { canvas_.choose(index_); });
}

// With nothing painted here, the button adds no pixels of its own, and only the canvas's drawing
// shows where it lies.
void ChoiceButton::paintEvent(QPaintEvent *)
{
    // The canvas draws the box, the focus among it.
}

void ChoiceButton::keyPressEvent(QKeyEvent *event)
{
    // The edit keys are tried first. Copy, Paste, Undo, Redo and Delete are then taken as edits
    // and never reach the button's own key handling.
    if (canvas_.editByKey(index_, *event))
        return;
    // Return and Enter click, as Space does in the base class. The arrows move by position on the
    // card, not by tab order.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        canvas_.moveFocus(*this, event->key());
        return;
    default:
        break;
    }
    // Any other key, Space included, takes the button's usual path.
    QAbstractButton::keyPressEvent(event);
}

void ChoiceButton::contextMenuEvent(QContextMenuEvent *event)
{
    // The focus moves before the menu opens, so the ring is painted on the place the menu is about
    // while the menu is shown.
    setFocus(Qt::PopupFocusReason);
    canvas_.showEditMenu(index_, event->globalPos());
}

void ChoiceButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // The focus ring is painted by the canvas from focusedIndex, not by the button, so the whole
    // canvas is repainted when a button gains the keyboard.
    canvas_.update();
}

void ChoiceButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    // Repainting here also takes the ring off the place the keyboard left.
    canvas_.update();
}

OverviewCanvas::OverviewCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewCanvas"));
    // Mouse tracking sends mouseMoveEvent without a button held, which the pointing cursor over
    // places needs.
    setMouseTracking(true);
    // paintEvent fills the whole widget white itself, so Qt need not clear it before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 280);
}

void OverviewCanvas::setScene(OverviewScene scene)
{
    scene_ = std::move(scene);
    // The places to choose are the same in every scene, in the same order.
    if (buttons_.empty()) {
        QWidget *previous = nullptr;
        for (int i = 0; i < int(scene_.choices.size()); ++i) {
            auto *button = new ChoiceButton(*this, i);
            const KeyTarget &target = scene_.choices[std::size_t(i)].target;
            const ControlId *control = std::get_if<ControlId>(&target);
            // The object name is the control's key, or the throttle's key for the one place whose
            // target is not a control.
            button->setObjectName(control ? controlInfo(*control).key.toString() : kThrottleKey.toString());
            // Tab runs from button to button in the order of the scene's choices, which the scene
            // sorts into reading order.
            if (previous)
                setTabOrder(previous, button);
            previous = button;
            buttons_.push_back(button);
        }
    }
    for (ChoiceButton *button : buttons_) {
        const Choice &c = scene_.choices[std::size_t(button->index())];
        // Said again only when it changed: a screen reader is told of every change.
        if (button->accessibleName() != c.name)
            button->setAccessibleName(c.name);
        if (button->accessibleDescription() != c.description) {
            button->setAccessibleDescription(c.description);
            button->setToolTip(c.description);
        }
    }
    // The geometry follows the new scene's boxes, which grow taller when two games are compared.
    placeButtons();
    update();
}

ChoiceButton *OverviewCanvas::buttonOf(const KeyTarget &target) const
{
    // The first button whose choice has the target wins. Before the first scene, or for a target
    // no choice has, the result is nullptr.
    for (ChoiceButton *button : buttons_) {
        if (scene_.choices[std::size_t(button->index())].target == target)
            return button;
    }
    return nullptr;
}

QTransform OverviewCanvas::cardToWidget() const
{
    // A margin round the drawing in any shape of the window, so that nothing touches an edge
    // and the focus frame of a box at the edge is whole.
    const qreal margin = qMax<qreal>(6, fontMetrics().height() / 2.0);
    // For example, with a font 16 pixels high the margin is 8, so a 400 by 280 widget leaves 384
    // by 264 for the card.
    const QSizeF inside = QSizeF(size()) - QSizeF(2 * margin, 2 * margin);
    // expandedTo keeps the size at least 1 by 1 when the widget is smaller than twice the margin,
    // so the card is never fitted into an empty or negative size.
    return card::cardToPage(inside.expandedTo(QSizeF(1, 1))) * QTransform::fromTranslate(margin, margin);
}

void OverviewCanvas::placeButtons()
{
    // Each button lies over its callout box, mapped into widget pixels and rounded out to whole
    // pixels by toAlignedRect.
    const QTransform t = cardToWidget();
    for (ChoiceButton *button : buttons_)
        button->setGeometry(t.mapRect(scene_.choices[std::size_t(button->index())].callout).toAlignedRect());
}

void OverviewCanvas::choose(int index)
{
    // The -1 that choiceAt gives for a point on no place ends here and does nothing.
    if (index < 0 || index >= int(scene_.choices.size()))
        return;
    // buttons_[index] is choice index's button because setScene makes them in that order; buttons_
    // is empty before the first scene.
    if (QWidget *button = buttons_.empty() ? nullptr : buttons_[std::size_t(index)])
        button->setFocus(Qt::OtherFocusReason);
    if (chooseHandler_)
        chooseHandler_(scene_.choices[std::size_t(index)].target);
}

bool OverviewCanvas::editByKey(int index, const QKeyEvent &event)
{
    using Kind = OverviewEdit::Kind;
    // control stays null for the throttle and for an index outside the choices.
    const ControlId *control = index >= 0 && index < int(scene_.choices.size())
                                   ? std::get_if<ControlId>(&scene_.choices[std::size_t(index)].target)
                                   : nullptr;
    // Ctrl+Y is taken for Redo besides whatever the platform's Redo sequence is.
    const bool ctrlY = event.key() == Qt::Key_Y && event.modifiers() == Qt::ControlModifier;
    std::optional<Kind> kind;
    // Undo and Redo are tested before the control edits, so they work on the throttle's place too.
    // There the control sent is WCS1, as in OverviewEdit's defaults.
    if (event.matches(QKeySequence::Undo))
        kind = Kind::Undo;
    else if (event.matches(QKeySequence::Redo) || ctrlY)
        kind = Kind::Redo;
    else if (control && event.matches(QKeySequence::Copy))
        kind = Kind::Copy;
    else if (control && event.matches(QKeySequence::Paste))
        kind = Kind::Paste;
    else if (control && event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier)
        kind = Kind::Clear;
    if (!kind)
        return false;
    // The key counts as used even with no handler set, so it is not passed on to the button.
    if (editHandler_)
        editHandler_({*kind, control ? *control : ControlId::WCS1, ControlId::WCS1});
    return true;
}

void OverviewCanvas::showEditMenu(int index, const QPoint &at)
{
    if (index < 0 || index >= int(scene_.choices.size()))
        return;
    const ControlId *control = std::get_if<ControlId>(&scene_.choices[std::size_t(index)].target);
    // The throttle's place shows no menu.
    if (!control)
        return;
    using Kind = OverviewEdit::Kind;
    const ControlId chosen = *control;
    QMenu menu(this);
    const auto add = [&](QMenu &to, const QString &caption, Kind kind, ControlId other = ControlId::WCS1) {
        QAction *action = to.addAction(caption);
        // Each action holds its kind, the chosen control and the other control by value, and sends
        // them to the edit handler when triggered.
        connect(action, &QAction::triggered, this, [this, kind, chosen, other] {
            if (editHandler_)
                editHandler_({kind, chosen, other});
        });
        return action;
    };
    add(menu, QCoreApplication::translate("OverviewCanvas", "&Copy Control"), Kind::Copy)
        ->setShortcut(QKeySequence::Copy);
    add(menu, QCoreApplication::translate("OverviewCanvas", "&Paste Control"), Kind::Paste)
        ->setShortcut(QKeySequence::Paste);
    QMenu *swap = menu.addMenu(QCoreApplication::translate("OverviewCanvas", "S&wap With"));
    // The Swap With submenu gets one entry per control in kControlKeys order, the chosen control
    // left out.
    for (const ControlKeyInfo &info : kControlKeys) {
        if (info.control != chosen)
            add(*swap, info.menuCaption.toString(), Kind::SwapWith, info.control);
    }
    add(menu, QCoreApplication::translate("OverviewCanvas", "C&lear Control"), Kind::Clear)
        ->setShortcut(QKeySequence(Qt::Key_Delete));
    menu.addSeparator();
    // The whole card, as a picture another program takes.
    add(menu, QCoreApplication::translate("OverviewCanvas", "Cop&y Card"), Kind::CopyCard);
    // exec blocks until an action is chosen or the menu is dismissed; the menu and its actions go
    // when the function returns.
    menu.exec(at);
}

void OverviewCanvas::focusFirst()
{
    // When the keyboard is already on a place, it stays there.
    if (focusedIndex() < 0 && !buttons_.empty())
        buttons_.front()->setFocus(Qt::OtherFocusReason);
}

int OverviewCanvas::focusedIndex() const
{
    for (const ChoiceButton *button : buttons_) {
        if (button->hasFocus())
            return button->index();
    }
    return -1;
}

void OverviewCanvas::moveFocus(const ChoiceButton &from, int key)
{
    // The nearest box in the direction of the key, reckoning across as twice as far as along it.
    const QPointF start = scene_.choices[std::size_t(from.index())].callout.center();
    ChoiceButton *best = nullptr;
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (ChoiceButton *button : buttons_) {
        if (button == &from)
            continue;
        const QPointF d = scene_.choices[std::size_t(button->index())].callout.center() - start;
        qreal along = 0;
        qreal across = 0;
        switch (key) {
        case Qt::Key_Left:
            along = -d.x();
            across = d.y();
            break;
        case Qt::Key_Right:
            along = d.x();
            across = d.y();
            break;
        case Qt::Key_Up:
            along = -d.y();
            across = d.x();
            break;
        // Down falls to the default.
        default:
            along = d.y();
            across = d.x();
            break;
        }
        // Boxes level with or behind the start are skipped. When none lies ahead, the focus stays
        // where it is.
        if (along <= 0)
            continue;
        const qreal score = along + 2 * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best)
        best->setFocus(Qt::OtherFocusReason);
}

void OverviewCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The white is filled before the transform is set, so it covers the margin round the card too.
    painter.fillRect(rect(), Qt::white);
    painter.setWorldTransform(cardToWidget());
    // The focused index is passed so the scene paints the keyboard's ring on that place.
    paintScene(painter, scene_, focusedIndex());
}

void OverviewCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card-to-widget transform depends on the size, so the buttons are placed again.
    placeButtons();
}

void OverviewCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The click is mapped back into card coordinates, where the scene's boxes and drawings lie.
    choose(choiceAt(scene_, cardToWidget().inverted().map(event->position())));
}

void OverviewCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = choiceAt(scene_, cardToWidget().inverted().map(QPointF(event->pos())));
    // A right-click off every place opens no menu.
    if (index < 0)
        return;
    if (QWidget *button = buttons_.empty() ? nullptr : buttons_[std::size_t(index)])
        button->setFocus(Qt::PopupFocusReason);
    showEditMenu(index, event->globalPos());
}

void OverviewCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The pointing hand shows over exactly the points a click would choose.
    const bool onChoice = choiceAt(scene_, cardToWidget().inverted().map(event->position())) >= 0;
    setCursor(onChoice ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

}  // namespace padrune::overview
