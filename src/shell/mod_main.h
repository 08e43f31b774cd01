// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "buttons/frm_wcs.h"
#include "games/game_session.h"
#include "games/recent_games.h"
#include "games/recovery.h"
#include "overview/overview_window.h"
#include "table/all_controls_window.h"
#include "platform/file_name.h"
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
#include <QTimer>

#include <memory>
#include <optional>

namespace padrune {

namespace adv {
struct AdvRead;
struct LoadedFile;
}  // namespace adv

namespace platform {
class HandoverListener;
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
    // this run only. recoveryFolder: where what is in no file is kept for recovery; without one,
    // nothing is kept.
    ModMain(ui::Forms &forms, platform::SingleCopyGuard &guard, platform::UserSettings *settings = nullptr,
            const QString &recoveryFolder = QString());
    ~ModMain() override;

    // The game being edited: every change of the store is a step of its history.
    GameSession session;
    // The store, as the windows and commands read it.
    const ProgrammingStore &store;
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
    void openGame(Editor on, const QByteArray &path);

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

    // File, Recover Unsaved Game: one of the games kept for recovery, numbered from 1 as the
    // submenu lists them. When something is stored, only after Yes to the question; then the
    // store, and what was typed and not saved in the boxes, are as they were kept, and the game
    // belongs to no file.
    void recoverGame(Editor from, int number);
    // The games the submenu lists, the newest first.
    const QList<KeptGame> &keptGames() const { return keptGames_; }
    // Writes what is in no file to the programming's recovery file now, or removes that file
    // when everything is in a file; done after each change of the store, and a moment after
    // typing stops.
    void keepForRecovery();
    // The same, and back once it is on disk: for the session's end, which may end the program
    // without another word.
    void keepForRecoveryNow();
    // The folder of the games kept for recovery; none where nothing is kept.
    const RecoveryFolder *recovery() const { return recovery_.get(); }
    // How long typing has to stop before it is kept, and how long typing that goes on waits at
    // most.
    static constexpr int kTypingPauseMs = 500;
    static constexpr int kTypingLimitMs = 2000;
    // The file Save Game writes, as the system names it (its bytes, which need not be valid
    // text) and as the user reads it; empty when there is none (before the first Open or Save
    // Game As, and after New).
    QByteArray gameFileName() const { return session.fileName(); }
    QString gameFile() const { return platform::fileNameText(session.fileName()); }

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
    // File, All Controls (F3): the table of the whole game, opened or brought to the front.
    void showAllControls();
    // Edit, Copy Card (and the overview's): the card on the clipboard as a picture.
    void copyCard();
    // File, Export Kneeboard: the pages in a folder the player chooses, kept in the settings as
    // the next one offered.
    void exportKneeboardPages();
    // File, Export as Spreadsheet: the game written as a spreadsheet file (CSV) of the user's
    // choosing, whole or not at all.
    void exportSpreadsheet();
    // The table's window, once opened.
    table::AllControlsWindow *allControls() const { return allControls_; }

    // Edit, Undo and Redo: the typing in the boxes of the editor on screen first, then the
    // steps of the game. The editor on screen shows the result.
    void undo();
    void redo();
    // The name of what Undo and Redo would take back or do again; empty when there is none.
    QString undoStepName() const;
    QString redoStepName() const;
    // Edit, Copy Control, Paste Control, Swap With and Clear Control, on the control the button
    // editor shows: the clipboard's text and Padrune's own type; a paste stored as Save stores
    // what is typed, without its notices, or refused whole with a message; each change one step.
    void copyControl();
    void pasteControl();
    void swapControlWith(ControlId other);
    void clearControl();
    // The same on any control (the overview's), the button editor following where it shows it.
    void copyControl(ControlId control);
    void pasteControl(ControlId control);
    void swapControls(ControlId control, ControlId other);
    void clearControl(ControlId control);

    // Ends without the exit sequence; only a refused start does this (another copy runs, or
    // the code page's converter is missing).
    void endAtOnce();
    bool ended() const { return ended_; }
    // The status the program ends with: 0, or 1 where a file to open could not be handed to the
    // copy that runs.
    int exitStatus() const { return exitStatus_; }

    // A start while another copy runs: the file given goes to that copy, which opens it; without
    // one, false. The program then ends, having said so where the file could not be handed over.
    bool handOverToRunningCopy();

    ui::Forms &forms() const { return forms_; }
    platform::SingleCopyGuard &guard() const { return guard_; }

Q_SIGNALS:
    // The program is over; the event loop should stop.
    void programEnded();
    // LoadCurrentControl refreshed an editor from the store.
    void currentControlLoaded();
    // The programming in the store has changed (the session's changed(), passed on).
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
    void noteGameFile(const QByteArray &path);
    void showRecentGames();
    // Reads a game's file for the user: one that looks saved in UTF-8 is read so after Yes; a
    // refusal is said in a box, and nothing comes back.
    std::optional<adv::AdvRead> readGameFile(const adv::LoadedFile &file);
    // The overview follows the store, and the typing in an editor's boxes, at once.
    void watchForOverview(ui::Form &editor);
    void refreshOverview();
    // The findings the player ignores for the game: kept in the settings by the game's file, for
    // a game in no file for the run alone (the ADV file carries nothing of them).
    QStringList ignoredFindings() const;
    void ignoreFinding(const Finding &finding, bool ignore);
    // A step typed or pasted in the table: the editor on screen shows what it changed, and keeps
    // the typing of what it did not.
    void changeFromTable(const QString &step, const StoreEdit &edit);
    overview::OverviewInput overviewInput();

    // How the editors change the game: a step of the session. The Saves store what the boxes
    // hold, so the typing they report is forgotten for it, or told again when nothing was stored.
    StoreChange editorChange(Editor editor);
    // The editors' typing told to the session.
    void reportTyping(Editor editor);
    // The editor on screen shows the store again, after a step was taken back or done again.
    void showStoreInEditor();
    // The control the button editor shows, on screen; none on the throttle editor.
    std::optional<ControlId> controlInButtonEditor() const;
    // A step on the controls named that shows its result in the button editor's boxes (where it
    // shows one of them) and its summary.
    void changeControls(const QString &step, std::initializer_list<ControlId> controls,
                        const std::function<void(ProgrammingStore &)> &edit);
    // The Edit menus of both editors show the steps and the control as they are now.
    void showEditMenus();
    // The programming is about to be replaced: kept as it is, its file then one of the kept
    // games.
    void letGoOfProgramming();
    // The games kept for recovery listed anew, in both editors' menus.
    void showKeptGames();
    void showKeptGames(const QList<KeptGame> &games);
    // The editors' boxes, for the typing hooks and for recovery.
    void watchTyping(FrmThrottle &frm);
    void watchTyping(FrmWCS &frm);
    void showRecoveredGame(const RecoveryState &state);
    // Recovery could not keep the unsaved work: said once in a box, for each reason.
    void tellCannotKeep(const QString &folder, const QString &reason);

    // The handover of files from later starts: listening while this copy holds the lock, and
    // opening what arrives once no box or modal window waits for the user.
    void listenForHandovers();
    void openHandedOverFiles();
    // One of them: refused with a message where it cannot be read any more, else asked about
    // when something is stored (No to All where more wait), then opened as File, Open does.
    void openHandedOverFile(const QByteArray &path);
    static QString shownFileName(const QByteArray &path);
    // The window the user works in comes to the front.
    void comeToFront();
    // Whether the programming may be replaced by the file: asked when something is stored.
    bool mayReplaceWith(const QByteArray &path);

    ui::Forms &forms_;
    platform::SingleCopyGuard &guard_;
    // Where Export Card as PDF… last wrote; until then the working folder, REGISTER.ADV's.
    QString cardFolder_;
    // Where Export as Spreadsheet… last wrote; until then where games are opened.
    QString spreadsheetFolder_;
    RecentGames recentGames_;
    platform::UserSettings *settings_;
    QPointer<overview::OverviewWindow> overview_;
    QPointer<table::AllControlsWindow> allControls_;
    QStringList ignoredInNoFile_;
    std::unique_ptr<RecoveryFolder> recovery_;
    QList<KeptGame> keptGames_;
    QTimer typingPause_;
    QTimer typingLimit_;
    // The typing Undo took out of the boxes of the editor on screen, which Redo brings back.
    std::optional<UnsavedButtonTyping> undoneButtonTyping_;
    std::optional<UnsavedThrottleTyping> undoneThrottleTyping_;
    // The throttle typing of a recovered game that came back with typing in the button editor
    // too: not shown yet, it comes into the throttle editor's boxes the first time it shows.
    std::optional<UnsavedThrottleTyping> recoveredThrottleTyping_;
    // The caption line's prefix of the control the button editor shows, as chosen.
    QString buttonCaptionPrefix_;
    bool openedAtStart_ = false;
    QByteArray fileToOpen_;
    std::unique_ptr<platform::HandoverListener> handover_;
    QList<QByteArray> handedOver_;
    int exitStatus_ = 0;
    bool exiting_ = false;
    bool ended_ = false;
};

}  // namespace padrune
