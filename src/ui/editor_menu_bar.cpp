// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_menu_bar.h"

#include "ui/form.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStyleOptionMenuItem>

namespace padrune::ui {

namespace {

// Windows shows the title the keyboard is on in the highlight colours, its menu open or not:
// after Alt or F10, or Escape out of a menu, the bar is in menu mode and letters go to it. Some
// styles (Fusion among them) mark a title only while its menu is open, which leaves menu mode
// invisible, so that typed letters seem to vanish or open menus unasked.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuBarItem || !item || !(item->state & State_Selected)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->fillRect(item->rect, item->palette.brush(QPalette::Highlight));
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
            flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, item->rect, flags, item->palette, item->state & State_Enabled, item->text,
                              QPalette::HighlightedText);
    }
};

}  // namespace

// Two menus of the bar share an access key ("&Hat" and "&Help"). Qt takes turns between such
// menus from one press of Alt and the key to the next, even across windows; as on Windows,
// Alt and the key always opens the first of them, and the key alone while the bar is in menu
// mode moves on to the next one. F10 enters menu mode as Alt alone does, and leaves it again.
EditorMenuBar::EditorMenuBar(QWidget *window) : QMenuBar(window)
{
    // The system's menu font, not the window's bold one, which the bar would inherit.
    QFont menuFont = QApplication::font(this);
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(menuFont);

    // The application's style, with the title in menu mode drawn. The bar owns it.
    auto *barStyle = new MenuBarStyle(QApplication::style()->name());
    barStyle->setParent(this);
    setStyle(barStyle);

    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    connect(f10, &QShortcut::activated, this, &EditorMenuBar::toggleMenuMode);
}

// F1 in one of the bar's open menus: the help at the topic of the entry chosen there, or of
// the menu itself; the menus close, as they do when the help opens from a window's F1.
bool EditorMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return QMenuBar::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QMenuBar::eventFilter(watched, event);
    QString topic = menu->activeAction() ? menu->activeAction()->property(kHelpTopicProperty).toString() : QString();
    if (topic.isEmpty())
        topic = menu->property(kHelpTopicProperty).toString();
    auto *form = qobject_cast<ui::Form *>(window());
    if (topic.isEmpty() || !form)
        return QMenuBar::eventFilter(watched, event);
    for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
        open->close();
    form->forms().showHelpTopic(topic);
    return true;
}

bool EditorMenuBar::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
        const QList<QAction *> menus = menusWithKey(key);
        if (menus.size() > 1) {
            openMenu(menus.first());
            return true;
        }
    }
    return QMenuBar::event(event);
}

// Reaches the bar while it is in menu mode, also from its open menu when no entry of that
// menu has the key.
void EditorMenuBar::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // F10 in an open menu, which hands the bar what it does not use itself.
    if (event->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        leaveMenuMode();
        event->accept();
        return;
    }
    QAction *current = activeAction();
    if (current && (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier) && event->text().size() == 1) {
        const QList<QAction *> menus = menusWithKey(QKeySequence::mnemonic(QLatin1Char('&') + event->text()));
        if (menus.size() > 1) {
            moveOnTo(nextAfter(current, menus));
            event->accept();
            return;
        }
    }
    QMenuBar::keyPressEvent(event);
}

QMenu *EditorMenuBar::shownMenu() const
{
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return open && actions().contains(open->menuAction()) ? open : nullptr;
}

void EditorMenuBar::toggleMenuMode()
{
    if (activeAction() || shownMenu())
        leaveMenuMode();
    else
        enterMenuMode();
}

// Qt enters menu mode when Alt is pressed and let go with no other key between, which the
// bar watches for on its window; F10 takes that same way in, so that Escape, the arrow keys
// and the letters work as after Alt, and the keyboard goes back where it was. The events
// carry the modifiers as the keyboard reports them, from before the key (Qt adds or removes
// the key's own modifier).
void EditorMenuBar::enterMenuMode()
{
    QWidget *target = window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &release);
}

// As Escape does, once for an open menu (back to its highlighted title), once for the bar.
void EditorMenuBar::leaveMenuMode()
{
    if (QMenu *open = shownMenu()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(open, &escape);
    }
    if (activeAction()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QMenuBar::keyPressEvent(&escape);
    }
}

QList<QAction *> EditorMenuBar::menusWithKey(const QKeySequence &key) const
{
    QList<QAction *> found;
    if (key.isEmpty())
        return found;
    for (QAction *action : actions()) {
        if (action->isVisible() && action->isEnabled() && QKeySequence::mnemonic(action->text()) == key)
            found.append(action);
    }
    return found;
}

// The first of the menus after the current one, in the bar's order, round to the start.
QAction *EditorMenuBar::nextAfter(QAction *current, const QList<QAction *> &menus) const
{
    const QList<QAction *> all = actions();
    const qsizetype from = all.indexOf(current);
    for (qsizetype step = 1; step <= all.size(); ++step) {
        QAction *candidate = all.at((from + step) % all.size());
        if (menus.contains(candidate))
            return candidate;
    }
    return menus.first();
}

// Opens the menu with its first entry chosen, as its access key does.
void EditorMenuBar::openMenu(QAction *menu)
{
    setActiveAction(menu);
    if (QMenu *popup = menu->menu()) {
        for (QAction *entry : popup->actions()) {
            if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled()) {
                popup->setActiveAction(entry);
                break;
            }
        }
    }
}

// Moves as the arrow keys do, so the bar stays in its state: an open menu opens the next
// one, a highlighted title highlights the next one.
void EditorMenuBar::moveOnTo(QAction *target)
{
    for (qsizetype i = 0; i < actions().size() && activeAction() != target; ++i) {
        QKeyEvent right(QEvent::KeyPress, isRightToLeft() ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QMenuBar::keyPressEvent(&right);
    }
}

}  // namespace padrune::ui
