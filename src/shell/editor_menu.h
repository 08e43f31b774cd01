// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QKeyCombination>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

class QMenuBar;
class QWidget;

namespace padrune {

struct KeptGame;

enum class Editor { Throttle, Buttons };

enum class MenuCommand {
    New,
    Open,
    SaveGame,
    SaveGameAs,
    Create,
    PrintCard,
    PrintPreview,
    ExportCard,
    Overview,
    CompareWith,
    AllControls,
    ExportSpreadsheet,
    ExportCardPicture,
    ExportKneeboard,
    CopyCard,
    RecentGame,
    // The submenu of the games kept for recovery, and one of those games.
    RecoverMenu,
    RecoverGame,
    Exit,
    // Edit: the steps of the game, and the control in the button editor.
    Undo,
    Redo,
    CopyControl,
    PasteControl,
    // The submenu of the controls to swap with, and one of them.
    SwapMenu,
    SwapWith,
    ClearControl,
    SelectControl,
    WCSThrottle,
    Contents,
    About,
    Separator,
    // The line below the recent games, shown with them.
    RecentGamesLine
};

// One entry of the menu bar that both editors carry.
struct MenuEntry {
    int menu;             // index into the top-level menus
    QStringView caption;  // empty for a control entry: its caption is the control-key table's
    QStringView nameOnWCS;
    QStringView nameOnThrottle;
    MenuCommand command;
    std::optional<ControlId> control = {};  // the control a SelectControl or SwapWith entry names
    bool disabledOnThrottle = false;
    QKeyCombination shortcut = Qt::Key_unknown;  // none
    int recentGame = 0;                          // a RecentGame or RecoverGame entry's place in its list, from 1
    // The topic of the help that F1 opens while the entry is chosen in its open menu; none: F1
    // does nothing there.
    QStringView helpTopic = {};
};

struct TopMenu {
    QStringView caption;
    QStringView name;
};

std::span<const TopMenu> editorTopMenus();
std::span<const MenuEntry> editorMenuEntries();

QStringView entryName(const MenuEntry &entry, Editor editor);
QStringView entryCaption(const MenuEntry &entry);
QStringView entryPrefix(const MenuEntry &entry, Editor editor);
// The caption line's prefix of a control chosen on an editor, before the game name.
QStringView captionPrefix(ControlId control, Editor editor);

// Builds the whole menu bar for one editor; every chosen entry goes to the handler. The
// recent games are hidden until showRecentGames lists some.
QMenuBar *buildEditorMenuBar(QWidget *window, Editor editor, const std::function<void(const MenuEntry &)> &handler);

// Lists the files, the newest first, in the bar's File menu as "&1 <path>" and so on; the
// entries beyond them and, when there are none, the line below them are hidden.
void showRecentGames(QMenuBar &bar, const QStringList &files);

// Lists the games kept for recovery in the File menu's "Recover Unsaved Game" as "&1 <game>,
// <when it was changed>" and whether unsaved typing comes with it; the submenu is hidden while
// there are none.
void showRecoverableGames(QMenuBar &bar, const QList<KeptGame> &games);
// A kept game as the program names it to the user.
QString keptGameCaption(const KeptGame &game);

// What the Edit menu shows: the names of the steps Undo and Redo would take (empty: none, the
// entry greyed), and the control the button editor shows (none on the throttle editor), which
// Copy, Paste, Swap With and Clear act on and the swap submenu leaves out.
struct EditMenuState {
    QString undoStep;
    QString redoStep;
    std::optional<ControlId> control;
};
void showEditMenu(QMenuBar &bar, const EditMenuState &state);

}  // namespace padrune
