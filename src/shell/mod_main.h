// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "buttons/frm_wcs.h"
#include "games/recent_games.h"
#include "overview/overview_window.h"
#include "shell/create_command.h"
#include "shell/editor_menu.h"
#include "shell/frm_about.h"
#include "shell/frm_adv.h"
#include "shell/frm_intro.h"
#include "store/programming_store.h"
#include "throttle/frm_throttle.h"
#include "ui/dialogs.h"
#include "ui/form_slot.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace padrune {

namespace adv {
struct AdvRead;
struct LoadedFile;
}  // namespace adv

namespace platform {
class SingleCopyGuard;
class UserSettings;
}  // namespace platform

namespace ui {
class Forms;
}

inline constexpr auto kApplicationTitle = "Padrune for Windows95";
inline constexpr auto kInputBoxTitle = "Padrune for Windows 95";
inline constexpr auto kGameNamePrompt = "Please Enter the name of the game that you are playing.";

// The program's real boxes: under its title, taking the characters the file can hold, and in
// the name box no more than the file can carry of a game name.
ui::QtDialogs programBoxes();

// One run of the program: the programming store, the five windows and the procedures that
// work across them. Each run (and each test) has its own.
class ModMain : public QObject {
    Q_OBJECT
public:
    // settings: where the recent games are kept from one run to the next; without them, for
    // this run only.
    ModMain(ui::Forms &forms, platform::SingleCopyGuard &guard, platform::UserSettings *settings = nullptr);
    ~ModMain() override;

    ProgrammingStore store;
    ui::FormSlot<FrmIntro> frmIntro;
    ui::FormSlot<FrmThrottle> frmThrottle;
    ui::FormSlot<FrmWCS> frmWCS;
    ui::FormSlot<FrmADV> frmADV;
    ui::FormSlot<FrmAbout> frmAbout;

    // Program start: loads the intro window (the single-copy guard first), then reads the
    // programming file when one is given (see openFile), then shows the intro window. False
    // when the program ended at once (another copy is running, or no file could be written).
    // fileToOpen: the system's bytes for the name, which need not be valid text.
    bool start(const QByteArray &fileToOpen = QByteArray());
    bool start(const QString &fileToOpen);

    // Reads the ADV file at path into the store and makes the folder the file really lies in the
    // working folder, so that Create writes REGISTER.ADV beside it; the file becomes the one Save
    // Game writes and the first of the recent games. A file saved in UTF-8 is recognised, and
    // the user asked whether to read it so. A file that cannot be read is reported and changes
    // nothing: not the store, not a window, not the working folder. True when the store now
    // holds the file.
    bool openFile(const QByteArray &path);
    bool openFile(const QString &path);

    // A file dropped on an editor, or chosen by Open or from the recent games: when something
    // is stored, only after Yes to the question; then its programming replaces the store and
    // the throttle editor shows it, as after New, with the name from the file.
    void openGame(Editor on, const QString &path);

    // File, Open: the file dialog, in the folder of the last file opened or saved.
    void open(Editor from);
    // File, Save Game: the store written again to the file last opened or saved, without a
    // question; without one, Save Game As.
    void saveGame();
    // File, Save Game As: the store written to a file the user names.
    void saveGameAs();
    // One of the recent games of the File menu, numbered from 1. A file that has gone is taken
    // off the list, with a message.
    void openRecentGame(Editor from, int number);

    const RecentGames &recentGames() const { return recentGames_; }
    // The file Save Game writes; empty when there is none (before the first Open or Save Game
    // As, and after New).
    QString gameFile() const { return gameFile_; }

    void Continue();

    // The throttle editor's layouts, on the window whether shown or hidden; the first touch
    // creates it.
    void LayoutType0();
    void LayoutType1();
    void LayoutType2();
    void ShowAllThrottleFields();

    // Puts the stored values of the control named by CurrentControl into its editor; does
    // nothing for a text that names no control.
    void LoadCurrentControl();

    // A selection entry of either editor: make the control current, load it, and set the
    // button editor's caption line; from the throttle editor, switch to the button editor.
    void SelectControl(Editor from, ControlId control, QStringView captionPrefix);
    // "WCS Throttle" on the button editor: back to the throttle editor with its stored values.
    void mnuWCSThrottle_Click();

    // The Click of mnuNew (File, New) on either editor: a new game, from an emptied store.
    void mnuNew_Click(Editor from);

    void ShowHelpContents();
    void QuitHelp();
    void ExitProgram();

    // File, Overview (F2): the window of the whole game, opened or brought to the front.
    void showOverview();
    // File, Compare With: a game's file read and shown beside this one in the overview.
    void compareWith();
    // The overview window, once opened.
    overview::OverviewWindow *overview() const { return overview_; }
    // A control (or the throttle) chosen in the overview: as its menu entry on the editor in
    // view does, and that editor to the front.
    void chooseFromOverview(const KeyTarget &target);

    // Says that the store has changed (Save, New, an open, a recovery): storeChanged() follows.
    void noteStoreChanged();

    // Ends without the exit sequence; only a refused start does this (another copy runs, or
    // the code page's converter is missing).
    void endAtOnce();
    bool ended() const { return ended_; }

    ui::Forms &forms() const { return forms_; }
    platform::SingleCopyGuard &guard() const { return guard_; }

Q_SIGNALS:
    // The program is over; the event loop should stop.
    void programEnded();
    // LoadCurrentControl refreshed an editor from the store.
    void currentControlLoaded();
    // The programming in the store has changed.
    void storeChanged();

private:
    void attachMenu(ui::Form &form, Editor editor);
    void menuCommand(Editor editor, const MenuEntry &entry);
    QString askGameName(const QString &offered = QString());
    // The throttle editor from the store of an opened file: its layout with its option button
    // chosen, and every box filled, the six type 1 codes and the hidden boxes included.
    void showOpenedThrottleSettings();
    // Hands a help command to the engine through the throttle editor's dialog control.
    void helpRequest(int command);
    // Where the file dialogs start: the folder of the last file opened or saved, else the
    // working folder.
    QString fileDialogFolder() const;
    // The file just opened or saved: Save Game's from now on, and the first recent game.
    void noteGameFile(const QString &path);
    void showRecentGames();
    // Reads a game's file for the user: one that looks saved in UTF-8 is read so after Yes; a
    // refusal is said in a box, and nothing comes back.
    std::optional<adv::AdvRead> readGameFile(const adv::LoadedFile &file);
    // The overview follows the store, and the typing in an editor's boxes, at once.
    void watchForOverview(ui::Form &editor);
    void refreshOverview();
    overview::OverviewInput overviewInput();

    ui::Forms &forms_;
    platform::SingleCopyGuard &guard_;
    // Where Export Card as PDF… last wrote; until then the working folder, REGISTER.ADV's.
    QString cardFolder_;
    RecentGames recentGames_;
    platform::UserSettings *settings_;
    QPointer<overview::OverviewWindow> overview_;
    QString gameFile_;
    bool openedAtStart_ = false;
    bool exiting_ = false;
    bool ended_ = false;
};

}  // namespace padrune
