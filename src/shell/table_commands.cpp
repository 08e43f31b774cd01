// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as a table: the All Controls window, its steps shown in the editors, and the game
// exported as a spreadsheet file.

#include "buttons/load_control.h"
#include "format/csv_game.h"
#include "games/game_file.h"
#include "games/safe_file_name.h"
#include "mod_main.h"
#include "platform/replace_file.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace padrune {

// The window is built on first use and kept for later calls. Its edits go through changeFromTable,
// its choices through the same path as a choice in the overview, undo and redo to this object's,
// and a refused edit shows its reason in a critical message box.
void ModMain::showAllControls()
{
    if (!allControls_) {
        table::AllControlsHandlers handlers;
        handlers.change = [this](const QString &step, const StoreEdit &edit) { changeFromTable(step, edit); };
        handlers.choose = [this](const KeyTarget &target) { chooseFromOverview(target); };
        handlers.undo = [this] { undo(); };
        handlers.redo = [this] { redo(); };
        handlers.refuse = [this](const QString &why) {
            forms_.dialogs().messageBox(why, ui::MessageIcon::Critical);
        };
        // The handlers are moved into the window, so the local set is empty after this line and
        // must not be used again.
        allControls_ = new table::AllControlsWindow(forms_, settings_, store, std::move(handlers));
    }
    allControls_->open();
}

void ModMain::changeFromTable(const QString &step, const StoreEdit &edit)
{
    // The throttle editor counts only when no control is shown in the button editor and the
    // throttle editor is on screen; in every other case the change is made as from the button
    // editor.
    const std::optional<ControlId> shown = controlInButtonEditor();
    FrmThrottle *throttle = frmThrottle.ifLoaded();
    const bool onThrottle = !shown && throttle && throttle->isVisible();
    bool throttleChanged = false;
    // The edit runs inside editorChange for that editor under the step's name. throttleChanged is
    // set in the lambda and read after the call returns.
    editorChange(onThrottle ? Editor::Throttle : Editor::Buttons)(step, [&](ProgrammingStore &game) {
        // A copy of the game before the edit, so the shown control and the throttle values can be
        // compared afterwards.
        const ProgrammingStore before = game;
        edit(game);
        if (shown) {
            // A changed rocker reloads the whole control into the button editor. An unchanged one
            // still gets its remarks redrawn, by the WCS or FCS routine according to the control's
            // group.
            if (!(game.rocker(*shown) == before.rocker(*shown)))
                loadButtonControl(game, frmWCS.get(), *shown);
            else if (controlInfo(*shown).group == ControlGroup::WCS)
                ShowWCSRemarks(game, frmWCS.get());
            else
                ShowFCSRemarks(game, frmWCS.get());
        }
        // A change of game type counts as well, since the type decides which throttle boxes the
        // editor shows.
        throttleChanged = game.GameType != before.GameType ||
                          std::any_of(kThrottleFields.begin(), kThrottleFields.end(),
                                      [&](auto field) { return game.*field != before.*field; });
    });
    // The throttle editor on screen shows the type and values as after an open.
    if (onThrottle && throttleChanged) {
        // The editor is refilled first and its boxes then reported, so the typing it reports is
        // the newly stored state.
        showOpenedThrottleSettings();
        reportTyping(Editor::Throttle);
    }
}

void ModMain::exportSpreadsheet()
{
    // The last folder a spreadsheet was written to wins over the folder of the file dialogs.
    const QString folder = spreadsheetFolder_.isEmpty() ? fileDialogFolder() : spreadsheetFolder_;
    // A game with a file is offered under its file's base name: "/games/Ace.adv" gives "Ace", and
    // so "Ace.csv". A game with no file uses its game name.
    const QString named = gameFile().isEmpty() ? store.GameName : QFileInfo(gameFile()).completeBaseName();
    QString offered = QDir(folder).filePath(safeFileName(named, QStringLiteral("csv")));
    QString path;
    // If the user declines to replace an existing file, the dialog opens again at the path they
    // picked. An empty path means the dialog was cancelled, and nothing is written.
    for (;;) {
        path = forms_.dialogs().saveFileName(tr("Export as Spreadsheet"), offered,
                                             tr("Spreadsheet files (*.csv);;All files (*)"));
        if (path.isEmpty())
            return;
        // ".csv" is added only when the name has no suffix at all: "Ace" becomes "Ace.csv", while
        // "Ace.txt" stays as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".csv");
        if (mayReplace(forms_.dialogs(), path))
            break;
        offered = path;
    }
    const platform::FileResult written = platform::replaceFile(path, adv::formatCSV(store));
    if (!written.ok) {
        forms_.dialogs().messageBox(
            tr("The file %1 could not be saved!\r\n%2").arg(QFileInfo(path).fileName(), written.reason),
            ui::MessageIcon::Critical);
        return;
    }
    // The folder is remembered only after a successful write, and only for this run.
    spreadsheetFolder_ = QFileInfo(path).absolutePath();
}

}  // namespace padrune
