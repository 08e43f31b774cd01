// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_menu.h"

#include "games/recent_games.h"
#include "games/recovery.h"
#include "store/programming_store.h"
#include "ui/editor_menu_bar.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace padrune {

namespace {

// Positions of the top-level menus: each entry's menu field holds one of these, and
// buildEditorMenuBar uses it as an index into kTopMenus and its own menus array, so the order here
// must match the rows of kTopMenus.
enum MenuIndex { File, Edit, WCS, FCS, Hat, Help };

// Each row gives a top menu's caption, where & marks the access key, and its object name; they are
// added to the bar in this order.
constexpr std::array<TopMenu, 6> kTopMenus{{
    {u"&File", u"mnuFile"},
    {u"&Edit", u"mnuEdit"},
    {u"&WCS", u"mnuWCS"},
    {u"F&CS", u"mnuFCS"},
    {u"&Hat", u"mnuHat"},
    {u"&Help", u"mnuHelp"},
}};

using C = MenuCommand;

// The manual's section on the games kept for recovery.
constexpr QStringView kRecoverTopic = u"if-you-lose-your-work";

// Sized by its rows: a row more or less cannot leave a default entry behind.
constexpr auto kEntries = std::to_array<MenuEntry>({
    {File, u"&New", u"mnuNew", u"mnuNew", C::New},
    {File, u"&Open\u2026", u"mnuOpen", u"mnuOpen", C::Open, {}, false, Qt::CTRL | Qt::Key_O},
    {File, u"&Recover Unsaved Game", u"mnuRecover", u"mnuRecover", C::RecoverMenu, {}, false, {}, 0, kRecoverTopic},
    {File, {}, u"mnuRecover1", u"mnuRecover1", C::RecoverGame, {}, false, {}, 1, kRecoverTopic},
    {File, {}, u"mnuRecover2", u"mnuRecover2", C::RecoverGame, {}, false, {}, 2, kRecoverTopic},
    {File, {}, u"mnuRecover3", u"mnuRecover3", C::RecoverGame, {}, false, {}, 3, kRecoverTopic},
    {File, {}, u"mnuRecover4", u"mnuRecover4", C::RecoverGame, {}, false, {}, 4, kRecoverTopic},
    {File, {}, u"mnuRecover5", u"mnuRecover5", C::RecoverGame, {}, false, {}, 5, kRecoverTopic},
    {File, {}, u"mnuRecover6", u"mnuRecover6", C::RecoverGame, {}, false, {}, 6, kRecoverTopic},
    {File, {}, u"mnuRecover7", u"mnuRecover7", C::RecoverGame, {}, false, {}, 7, kRecoverTopic},
    {File, {}, u"mnuRecover8", u"mnuRecover8", C::RecoverGame, {}, false, {}, 8, kRecoverTopic},
    // No Ctrl+S: in these windows Save is the editors' own button (Alt+S), which stores a
    // control; the two must not be mistaken for each other.
    {File, u"Save &Game", u"mnuSaveGame", u"mnuSaveGame", C::SaveGame},
    {File, u"Save Game &As\u2026", u"mnuSaveGameAs", u"mnuSaveGameAs", C::SaveGameAs},
    {File, u"&Create ADV File", u"mnuCreate", u"mnuCreate", C::Create},
    {File, u"&Print Card…", u"mnuPrintCard", u"mnuPrintCard", C::PrintCard, {}, false, Qt::CTRL | Qt::Key_P},
    {File, u"Print Pre&view", u"mnuPrintPreview", u"mnuPrintPreview", C::PrintPreview},
    {File, u"&Export Card as PDF…", u"mnuExportCard", u"mnuExportCard", C::ExportCard},
    // "P" is Print Card's; "i" is free in the menu.
    {File, u"Export Card as P&icture…", u"mnuExportCardPicture", u"mnuExportCardPicture", C::ExportCardPicture},
    {File, u"Export &Kneeboard…", u"mnuExportKneeboard", u"mnuExportKneeboard", C::ExportKneeboard},
    {File, u"Export as &Spreadsheet…", u"mnuExportSpreadsheet", u"mnuExportSpreadsheet", C::ExportSpreadsheet},
    {File, u"Overvie&w", u"mnuOverview", u"mnuOverview", C::Overview, {}, false, Qt::Key_F2},
    {File, u"Co&mpare With\u2026", u"mnuCompareWith", u"mnuCompareWith", C::CompareWith},
    // "C" is Create's; "t" is free in the menu.
    {File, u"All Con&trols", u"mnuAllControls", u"mnuAllControls", C::AllControls, {}, false, Qt::Key_F3},
    {File, {}, u"mnuFileLine", u"mnuFileLine", C::Separator},
    {File, {}, u"mnuRecent1", u"mnuRecent1", C::RecentGame, {}, false, {}, 1},
    {File, {}, u"mnuRecent2", u"mnuRecent2", C::RecentGame, {}, false, {}, 2},
    {File, {}, u"mnuRecent3", u"mnuRecent3", C::RecentGame, {}, false, {}, 3},
    {File, {}, u"mnuRecent4", u"mnuRecent4", C::RecentGame, {}, false, {}, 4},
    {File, {}, u"mnuRecentLine", u"mnuRecentLine", C::RecentGamesLine},
    {File, u"E&xit", u"mnuExit", u"mnuExit", C::Exit},
    // The entries act on the game; in a box, its own keys (Ctrl+Z, Ctrl+C...) act on its text.
    {Edit, u"&Undo", u"mnuUndo", u"mnuUndo", C::Undo, {}, false, Qt::CTRL | Qt::Key_Z},
    {Edit, u"&Redo", u"mnuRedo", u"mnuRedo", C::Redo, {}, false, Qt::CTRL | Qt::Key_Y},
    {Edit, {}, u"mnuEditLine", u"mnuEditLine", C::Separator},
    {Edit, u"&Copy Control", u"mnuCopyControl", u"mnuCopyControl", C::CopyControl, {}, true},
    {Edit, u"&Paste Control", u"mnuPasteControl", u"mnuPasteControl", C::PasteControl, {}, true},
    {Edit, u"S&wap With", u"mnuSwapWith", u"mnuSwapWith", C::SwapMenu, {}, true},
    {Edit, {}, u"mnuSwapWCS1", u"mnuSwapWCS1", C::SwapWith, ControlId::WCS1},
    {Edit, {}, u"mnuSwapWCS2", u"mnuSwapWCS2", C::SwapWith, ControlId::WCS2},
    {Edit, {}, u"mnuSwapWCS3", u"mnuSwapWCS3", C::SwapWith, ControlId::WCS3},
    {Edit, {}, u"mnuSwapWCS4", u"mnuSwapWCS4", C::SwapWith, ControlId::WCS4},
    {Edit, {}, u"mnuSwapWCS5", u"mnuSwapWCS5", C::SwapWith, ControlId::WCS5},
    {Edit, {}, u"mnuSwapWCS6", u"mnuSwapWCS6", C::SwapWith, ControlId::WCS6},
    {Edit, {}, u"mnuSwapFCSTop", u"mnuSwapFCSTop", C::SwapWith, ControlId::FCSTop},
    {Edit, {}, u"mnuSwapFCSMid", u"mnuSwapFCSMid", C::SwapWith, ControlId::FCSMid},
    {Edit, {}, u"mnuSwapFCSBottom", u"mnuSwapFCSBottom", C::SwapWith, ControlId::FCSBottom},
    {Edit, {}, u"mnuSwapHatUp", u"mnuSwapHatUp", C::SwapWith, ControlId::HatUp},
    {Edit, {}, u"mnuSwapHatDown", u"mnuSwapHatDown", C::SwapWith, ControlId::HatDown},
    {Edit, {}, u"mnuSwapHatLeft", u"mnuSwapHatLeft", C::SwapWith, ControlId::HatLeft},
    {Edit, {}, u"mnuSwapHatRight", u"mnuSwapHatRight", C::SwapWith, ControlId::HatRight},
    {Edit, u"C&lear Control", u"mnuClearControl", u"mnuClearControl", C::ClearControl, {}, true},
    {Edit, {}, u"mnuEditCardLine", u"mnuEditCardLine", C::Separator},
    {Edit, u"Cop&y Card", u"mnuCopyCard", u"mnuCopyCard", C::CopyCard},
    {WCS, {}, u"mnuButton1", u"mnuWCSButton1", C::SelectControl, ControlId::WCS1},
    {WCS, {}, u"mnuButton2", u"mnuWCSButton2", C::SelectControl, ControlId::WCS2},
    {WCS, {}, u"mnuButton3", u"mnuWCSButton3", C::SelectControl, ControlId::WCS3},
    {WCS, {}, u"mnuButton4", u"mnuWCSButton4", C::SelectControl, ControlId::WCS4},
    {WCS, {}, u"mnuButton5", u"mnuWCSButton5", C::SelectControl, ControlId::WCS5},
    {WCS, {}, u"mnuButton6", u"mnuWCSButton6", C::SelectControl, ControlId::WCS6},
    {WCS, {}, u"mnuWCSLine", u"mnWCSLine", C::Separator},
    {WCS, u"WCS &Throttle", u"mnuWCSThrottle", u"mnuWCSThrottle", C::WCSThrottle, {}, true},
    {FCS, {}, u"mnuFCSTopButton", u"mnuFCSTopButton", C::SelectControl, ControlId::FCSTop},
    {FCS, {}, u"mnuFCSMidButton", u"mnuFCSMidButton", C::SelectControl, ControlId::FCSMid},
    {FCS, {}, u"mnuFCSBottomButton", u"mnuFCSBottomButton", C::SelectControl, ControlId::FCSBottom},
    {Hat, {}, u"mnuHatUp", u"mnuHatUp", C::SelectControl, ControlId::HatUp},
    {Hat, {}, u"mnuHatDown", u"mnuHatDown", C::SelectControl, ControlId::HatDown},
    {Hat, {}, u"mnuHatLeft", u"mnuHatLeft", C::SelectControl, ControlId::HatLeft},
    {Hat, {}, u"mnuHatRight", u"mnuHatRight", C::SelectControl, ControlId::HatRight},
    {Help, u"&Contents", u"mnuContents", u"mnuContents", C::Contents},
    {Help, u"&About", u"mnuAbout", u"mnuAbout", C::About},
});

// Each control is named by one entry of a command, and only the entries of the commands that
// name a control (choosing it, swapping with it) name one.
constexpr bool namesEveryControlOnce(MenuCommand command)
{
    // One flag per control, indexed by indexOf; it is set when an entry of the asked command names
    // that control.
    std::array<bool, kControlCount> named{};
    // Every entry is checked on each call, not only those of the asked command, so both
    // static_asserts below also check that no other command carries a control.
    for (const MenuEntry &entry : kEntries) {
        const bool namesOne = entry.command == C::SelectControl || entry.command == C::SwapWith;
        // A SelectControl or SwapWith entry without a control, or any other entry with one, fails
        // the check at once.
        if (namesOne != entry.control.has_value())
            return false;
        if (entry.command != command)
            continue;
        // A second entry of the same command naming the same control fails the check.
        if (named[indexOf(*entry.control)])
            return false;
        named[indexOf(*entry.control)] = true;
    }
    // Every flag must be set. If the WCS6 row were dropped from the WCS menu, its flag would stay
    // false and the static_assert would stop the build.
    return std::all_of(named.begin(), named.end(), [](bool s) { return s; });
}
// Checked at compile time, so a wrong kEntries table cannot build.
static_assert(namesEveryControlOnce(C::SelectControl));
static_assert(namesEveryControlOnce(C::SwapWith));

// One entry for each game the recovery keeps.
static_assert(std::count_if(kEntries.begin(), kEntries.end(), [](const MenuEntry &entry) {
                  // showRecoverableGames shows game i in the entry whose recentGame is i, so the
                  // number of these rows must equal the number of games the recovery keeps.
                  return entry.command == C::RecoverGame;
              }) == RecoveryFolder::kKeptGames);

// The caption line's prefix, before the game name, when a control is chosen on each editor;
// the blanks before the hyphen differ from control to control and between the editors.
struct CaptionPrefix {
    // The control this row is for; captionPrefix never reads it and relies on the row's position
    // instead.
    ControlId control;
    // The prefix used when the editor is Editor::Buttons; onThrottle is used for the other editor.
    QStringView onWCS;
    QStringView onThrottle;
};

// Row i must belong to the control whose indexOf is i, because captionPrefix reads the row by that
// index.
constexpr std::array<CaptionPrefix, kControlCount> kCaptionPrefixes{{
    {ControlId::WCS1, u"WCS Button 1 - ", u"WCS Button 1  - "},
    {ControlId::WCS2, u"WCS Button 2 - ", u"WCS Button 2  - "},
    {ControlId::WCS3, u"WCS Button 3 - ", u"WCS Button 3  - "},
    {ControlId::WCS4, u"WCS Button 4 - ", u"WCS Button 4  - "},
    {ControlId::WCS5, u"WCS Button 5 - ", u"WCS Button 5  - "},
    {ControlId::WCS6, u"WCS Button 6 - ", u"WCS Button 6  - "},
    {ControlId::FCSTop, u"FCS Top Button  - ", u"FCS Top Button  - "},
    {ControlId::FCSMid, u"FCS Middle Button  - ", u"FCS Middle Button  - "},
    {ControlId::FCSBottom, u"FCS Bottom Button  - ", u"FCS Bottom Button  - "},
    {ControlId::HatUp, u"FCS HAT Up  - ", u"FCS HAT Up - "},
    {ControlId::HatDown, u"FCS HAT Down - ", u"FCS HAT Down - "},
    {ControlId::HatLeft, u"FCS HAT Left  - ", u"FCS HAT Left - "},
    {ControlId::HatRight, u"FCS HAT Right  - ", u"FCS HAT Right - "},
}};
// captionPrefix reads row indexOf(control) without comparing the row's control field, so this
// compile-time check must hold for that lookup to land on the matching row.
static_assert(inControlOrder(kCaptionPrefixes));

}  // namespace

// Both spans view tables with static storage, so they stay valid for the whole run.
std::span<const TopMenu> editorTopMenus()
{
    return kTopMenus;
}

std::span<const MenuEntry> editorMenuEntries()
{
    return kEntries;
}

QStringView entryName(const MenuEntry &entry, Editor editor)
{
    // Editor::Buttons takes the WCS name. The two names differ only on the WCS separator row,
    // which is "mnuWCSLine" on the button editor and "mnWCSLine" on the throttle editor.
    return editor == Editor::Buttons ? entry.nameOnWCS : entry.nameOnThrottle;
}

QStringView entryPrefix(const MenuEntry &entry, Editor editor)
{
    // An entry without a control gives an empty view, so a caller can prepend it without checking.
    return entry.control ? captionPrefix(*entry.control, editor) : QStringView();
}

QStringView captionPrefix(ControlId control, Editor editor)
{
    // No bounds check: indexOf must map each ControlId into 0..kControlCount-1.
    const CaptionPrefix &prefix = kCaptionPrefixes[indexOf(control)];
    return editor == Editor::Buttons ? prefix.onWCS : prefix.onThrottle;
}

QStringView entryCaption(const MenuEntry &entry)
{
    // Control entries have an empty caption in kEntries; their text comes from the control's
    // menuCaption instead.
    if (entry.control)
        return controlInfo(*entry.control).menuCaption;
    return entry.caption;
}

QMenuBar *buildEditorMenuBar(QWidget *window, Editor editor, const std::function<void(const MenuEntry &)> &handler)
{
    // The bar is created with window as its parent.
    auto *bar = new ui::EditorMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Filled in kTopMenus order, so menus[File] and the other MenuIndex values pick the matching
    // menu.
    std::array<QMenu *, kTopMenus.size()> menus{};
    for (std::size_t i = 0; i < kTopMenus.size(); ++i) {
        menus[i] = bar->addMenu(kTopMenus[i].caption.toString());
        menus[i]->setObjectName(kTopMenus[i].name.toString());
    }
    // The games kept for recovery, and the controls to swap with, go into the submenu of the
    // entry before them.
    QMenu *recoverMenu = nullptr;
    // Both stay null until their submenu row is reached, so the RecoverGame and SwapWith rows must
    // come after that row in kEntries. Placed earlier, they would land directly in their top menu.
    QMenu *swapMenu = nullptr;
    for (const MenuEntry &entry : kEntries) {
        QMenu *menu = menus[static_cast<std::size_t>(entry.menu)];
        if (entry.command == MenuCommand::RecoverGame && recoverMenu)
            menu = recoverMenu;
        if (entry.command == MenuCommand::SwapWith && swapMenu)
            menu = swapMenu;
        // Separators and the recent-games line both become separator actions, which have no
        // caption.
        const bool line = entry.command == MenuCommand::Separator || entry.command == MenuCommand::RecentGamesLine;
        const bool submenu = entry.command == MenuCommand::RecoverMenu || entry.command == MenuCommand::SwapMenu;
        QAction *action = nullptr;
        if (submenu) {
            // The submenu's title is taken from the entry's caption, just like a plain action.
            QMenu *sub = menu->addMenu(entryCaption(entry).toString());
            sub->setObjectName(entryName(entry, editor).toString());
            sub->setProperty(ui::kHelpTopicProperty, entry.helpTopic.toString());
            sub->setToolTipsVisible(true);
            // The submenu gets the bar as its event filter, as every top menu does after the loop.
            sub->installEventFilter(bar);
            (entry.command == MenuCommand::RecoverMenu ? recoverMenu : swapMenu) = sub;
            // The submenu's own action takes the name, help topic, enabled state and visibility
            // set below.
            action = sub->menuAction();
        } else {
            action = line ? menu->addSeparator() : menu->addAction(entryCaption(entry).toString());
        }
        // Separators are named too; showRecentGames finds the recent-games line by this name.
        action->setObjectName(entryName(entry, editor).toString());
        if (!entry.helpTopic.isEmpty())
            action->setProperty(ui::kHelpTopicProperty, entry.helpTopic.toString());
        // On the throttle editor these entries start greyed. showEditMenu can re-enable Copy,
        // Paste, Swap With and Clear only when its state carries a control.
        if (entry.disabledOnThrottle && editor == Editor::Throttle)
            action->setEnabled(false);
        // Key_unknown is the table's default and means the entry has no shortcut.
        if (entry.shortcut.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(entry.shortcut));
        // Redo answers to the other systems' key too.
        if (entry.command == MenuCommand::Redo)
            action->setShortcuts({QKeySequence(entry.shortcut), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        // The recent games, their line, and the recovery submenu and its rows start hidden;
        // showRecentGames and showRecoverableGames reveal them once there is something to list.
        if (entry.command == MenuCommand::RecentGame || entry.command == MenuCommand::RecentGamesLine ||
            entry.command == MenuCommand::RecoverMenu || entry.command == MenuCommand::RecoverGame)
            action->setVisible(false);
        // entry refers to an element of the static kEntries, so the captured reference stays
        // valid. The connection is tied to window and ends when window is destroyed.
        if (!line && !submenu)
            QObject::connect(action, &QAction::triggered, window, [handler, &entry] { handler(entry); });
    }
    // The filter is installed after the loop, once every menu exists.
    for (QMenu *menu : menus)
        menu->installEventFilter(bar);
    // The full path of a recent game, where the menu shortens it.
    menus[File]->setToolTipsVisible(true);
    return bar;
}

// Only actions found by object name are changed, so calling this again with a new state simply
// overwrites the previous texts, enabled states and visibility.
void showEditMenu(QMenuBar &bar, const EditMenuState &state)
{
    // An & in a step's name (a file's) is a letter of the name, not an access key.
    const auto shown = [](QString step) { return step.replace(QLatin1Char('&'), QLatin1String("&&")); };
    // Only Edit menu rows are touched; all other menus keep what the build gave them.
    for (const MenuEntry &entry : kEntries) {
        if (entry.menu != Edit)
            continue;
        // The names are alike on both editors.
        auto *action = bar.findChild<QAction *>(entryName(entry, Editor::Buttons).toString());
        // A row with no action on this bar, such as a separator found under another type, is
        // skipped.
        if (!action)
            continue;
        switch (entry.command) {
        case C::Undo:
            // For example, an undo step named "Rename A&B" becomes "&Undo Rename A&&B", which
            // displays as "Undo Rename A&B" with U as the access key. An empty step restores the
            // plain "&Undo".
            action->setText(state.undoStep.isEmpty()
                                ? entryCaption(entry).toString()
                                : QCoreApplication::translate("EditorMenu", "&Undo %1").arg(shown(state.undoStep)));
            action->setEnabled(!state.undoStep.isEmpty());
            break;
        case C::Redo:
            action->setText(state.redoStep.isEmpty()
                                ? entryCaption(entry).toString()
                                : QCoreApplication::translate("EditorMenu", "&Redo %1").arg(shown(state.redoStep)));
            action->setEnabled(!state.redoStep.isEmpty());
            break;
        case C::CopyControl:
        case C::PasteControl:
        case C::SwapMenu:
        case C::ClearControl:
            // The throttle editor passes no control, so there these entries stay greyed, just as
            // they were built.
            action->setEnabled(state.control.has_value());
            break;
        case C::SwapWith:
            // The other twelve.
            action->setText(entryCaption(entry).toString());
            // Hides only the row of the chosen control. When no control is chosen, nullopt differs
            // from each row's control, so all thirteen rows show.
            action->setVisible(entry.control != state.control);
            break;
        default:
            break;
        }
    }
}

QString keptGameCaption(const KeptGame &game)
{
    // Only the start of a long name: the menu must fit the screen. No character that draws
    // nothing sensible, and no half of a pair of UTF-16 units.
    constexpr qsizetype kShownLength = 40;
    // The name is copied, so trimming and replacing characters leave the kept game unchanged.
    QString name = game.gameName;
    if (name.size() > kShownLength) {
        // If the 40th unit starts a surrogate pair, it is cut as well. A 50-unit name then becomes
        // 39 units plus "…", and otherwise 40 units plus "…".
        name.truncate(name.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength);
        name += QChar(0x2026);
    }
    for (QChar &ch : name) {
        // Control characters, such as tabs or line breaks in the name, become U+FFFD.
        if (ch.category() == QChar::Other_Control)
            ch = QChar::ReplacementCharacter;
    }
    // This runs after the replacement, so a name made only of control characters shows as
    // replacement marks rather than "(no name)".
    if (name.isEmpty())
        name = QStringLiteral("(no name)");
    // The change time is converted to local time and written in the current locale's short format.
    QString caption =
        QStringLiteral("%1, %2").arg(name, QLocale().toString(game.changed.toLocalTime(), QLocale::ShortFormat));
    if (game.withUnsavedTyping)
        caption += QStringLiteral(", with unsaved typing");
    return caption;
}

void showRecoverableGames(QMenuBar &bar, const QList<KeptGame> &games)
{
    // The submenu has the same object name on both editors; it is shown only while at least one
    // game is kept.
    if (auto *menu = bar.findChild<QMenu *>(QStringLiteral("mnuRecover")))
        menu->menuAction()->setVisible(!games.isEmpty());
    for (const MenuEntry &entry : kEntries) {
        if (entry.command != MenuCommand::RecoverGame)
            continue;
        auto *action = bar.findChild<QAction *>(entryName(entry, Editor::Buttons).toString());
        // recentGame counts from 1. With three games, rows 1 to 3 show games 0 to 2 and rows 4 to
        // 8 are hidden.
        const qsizetype index = entry.recentGame - 1;
        if (!action)
            continue;
        // Rows beyond the list are hidden rather than removed, so a later call with more games can
        // show them again.
        action->setVisible(index < games.size());
        if (index >= games.size())
            continue;
        // An & in a game's name is a letter of the name, not an access key.
        QString caption = keptGameCaption(games.at(index));
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The row's number becomes its access key, as in "&1 <caption>".
        action->setText(QStringLiteral("&%1 %2").arg(entry.recentGame).arg(caption));
        // The tooltip shows the whole name, not the shortened caption; the submenu was built with
        // tooltips visible.
        action->setToolTip(games.at(index).gameName);
    }
}

// The recent-games line and the four recent rows are found by their Buttons names, which match the
// throttle editor's names for these rows.
void showRecentGames(QMenuBar &bar, const QStringList &files)
{
    for (const MenuEntry &entry : kEntries) {
        if (entry.command != MenuCommand::RecentGame && entry.command != MenuCommand::RecentGamesLine)
            continue;
        auto *action = bar.findChild<QAction *>(entryName(entry, Editor::Buttons).toString());
        if (!action)
            continue;
        if (entry.command == MenuCommand::RecentGamesLine) {
            // The line under the recent games shows only when at least one file is listed.
            action->setVisible(!files.isEmpty());
            continue;
        }
        const qsizetype index = entry.recentGame - 1;
        // With two files, rows 1 and 2 show and rows 3 and 4 are hidden.
        action->setVisible(index < files.size());
        if (index >= files.size())
            continue;
        // An & in a path is a letter of the path, not an access key.
        QString shown = shownPath(files.at(index));
        // Doubling every & keeps an ampersand in a path from being read as an access key.
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        action->setText(QStringLiteral("&%1 %2").arg(entry.recentGame).arg(shown));
        // The full path, with the platform's separators, appears as the tooltip;
        // buildEditorMenuBar turned on tooltips for the File menu.
        action->setToolTip(QDir::toNativeSeparators(files.at(index)));
    }
}

}  // namespace padrune
