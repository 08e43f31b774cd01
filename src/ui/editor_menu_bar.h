// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMenuBar>

namespace padrune::ui {

// The property of a menu entry, and of a submenu, that names its help topic: F1 in an open menu
// of the bar shows the help there.
inline constexpr const char *kHelpTopicProperty = "helpTopic";

// The menu bar of a window as Windows users know it: the title the keyboard is on drawn
// highlighted in menu mode, F10 in and out of menu mode, a shared access key that opens the
// first of its menus and then moves on, F1 in an open menu at the entry's help topic.
class EditorMenuBar : public QMenuBar {
public:
    explicit EditorMenuBar(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QMenu *shownMenu() const;
    void toggleMenuMode();
    void enterMenuMode();
    void leaveMenuMode();
    QList<QAction *> menusWithKey(const QKeySequence &key) const;
    QAction *nextAfter(QAction *current, const QList<QAction *> &menus) const;
    void openMenu(QAction *menu);
    void moveOnTo(QAction *target);
};

}  // namespace padrune::ui
