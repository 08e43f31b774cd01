// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What ModMain does to keep what is in no file for recovery, and to recover it.
#include "format/adv_writer.h"
#include "mod_main.h"
#include "shell/editor_menu.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace padrune {

void ModMain::watchTyping(FrmThrottle &frm)
{
    connect(&frm, &FrmThrottle::typed, this, [this] { reportTyping(Editor::Throttle); });
}

void ModMain::watchTyping(FrmWCS &frm)
{
    connect(&frm, &FrmWCS::typed, this, [this] { reportTyping(Editor::Buttons); });
}

void ModMain::reportTyping(Editor editor)
{
    if (editor == Editor::Throttle) {
        if (const FrmThrottle *frm = frmThrottle.ifLoaded())
            session.reportThrottleTyping(frm->boxTexts());
        return;
    }
    const KeyTarget current = controlOfKey(store.CurrentControl);
    const FrmWCS *frm = frmWCS.ifLoaded();
    if (const ControlId *control = std::get_if<ControlId>(&current); control && frm)
        session.reportButtonTyping(typingOf(*control, frm->boxTexts()));
}

StoreChange ModMain::editorChange(Editor editor)
{
    // A Save puts what it stored into the boxes, or leaves them as typed where it stored nothing:
    // the typing is told anew before the step is heard of.
    return [this, editor](const QString &step, const StoreEdit &edit) {
        session.change(step, [&](ProgrammingStore &game) {
            edit(game);
            reportTyping(editor);
        });
    };
}

void ModMain::keepForRecovery()
{
    typingPause_.stop();
    typingLimit_.stop();
    if (!recovery_)
        return;
    const RecoveryState state = session.recoveryState();
    if (session.inNoFile(state))
        recovery_->keep(state);
    else
        recovery_->discard();
}

void ModMain::keepForRecoveryNow()
{
    keepForRecovery();
    if (recovery_)
        recovery_->finishWrites();
}

void ModMain::tellCannotKeep(const QString &folder, const QString &reason)
{
    forms_.dialogs().messageBox(
        tr("Padrune cannot keep your unsaved work in %1: %2. Save Game keeps it in a file "
           "of your choice.")
            .arg(QDir::toNativeSeparators(folder), reason.endsWith(QLatin1Char('.')) ? reason.chopped(1) : reason),
        ui::MessageIcon::Exclamation);
}

void ModMain::letGoOfProgramming()
{
    keepForRecovery();
    // The boxes are filled anew for the next game.
    recoveredThrottleTyping_.reset();
    session.reportButtonTyping(std::nullopt);
    session.reportThrottleTyping(std::nullopt);
    if (!recovery_ || recovery_->currentFile().isEmpty())
        return;
    recovery_->letGo();
    showKeptGames();
}

void ModMain::showKeptGames()
{
    showKeptGames(recovery_ ? recovery_->keptGames() : QList<KeptGame>());
}

void ModMain::showKeptGames(const QList<KeptGame> &games)
{
    keptGames_ = games;
    for (ui::Form *editor :
         {static_cast<ui::Form *>(frmThrottle.ifLoaded()), static_cast<ui::Form *>(frmWCS.ifLoaded())}) {
        if (QMenuBar *bar = editor ? editor->findChild<QMenuBar *>() : nullptr)
            padrune::showRecoverableGames(*bar, keptGames_);
    }
}

void ModMain::recoverGame(Editor from, int number)
{
    if (!recovery_ || number < 1 || number > keptGames_.size())
        return;
    const KeptGame game = keptGames_.at(number - 1);
    // The typing of now is kept before anything is asked.
    keepForRecovery();
    const QString question =
        tr("Replace the programming of %1 with %2?")
            .arg(store.GameName.isEmpty() ? tr("(no name)") : store.GameName, keptGameCaption(game));
    if (holdsProgramming(store) && !forms_.dialogs().questionBox(question))
        return;
    const RecoveryRead read = recovery_->read(game.path);
    if (!read.state) {
        forms_.dialogs().messageBox(
            QStringLiteral("The unsaved game %1 could not be recovered!\r\n%2").arg(keptGameCaption(game), read.reason),
            ui::MessageIcon::Critical);
        showKeptGames();
        return;
    }
    letGoOfProgramming();
    recovery_->adopt(game.path, *read.state);
    // The typing comes with the game, so that the file adopted is what the session holds.
    session.reportButtonTyping(read.state->buttons);
    session.reportThrottleTyping(read.state->throttle);
    // A recovered game belongs to no file: Save Game asks for a name.
    session.replace(tr("Recover"), read.state->store, QByteArray());
    if (from == Editor::Buttons)
        frmWCS->hideForm();
    else
        frmThrottle->hideForm();
    showRecoveredGame(*read.state);
    showKeptGames();
}

void ModMain::showRecoveredGame(const RecoveryState &state)
{
    // The throttle editor as after an open, with what was typed there and not saved.
    showOpenedThrottleSettings();
    FrmThrottle &t = frmThrottle.get();
    if (state.throttle) {
        t.showBoxTexts(*state.throttle);
        session.reportThrottleTyping(state.throttle);
    }
    recoveredThrottleTyping_.reset();
    if (!state.buttons) {
        t.showModeless();
        return;
    }
    // Both editors' typing: the button editor shows its own, the throttle's waits for its editor.
    recoveredThrottleTyping_ = state.throttle;
    // Typing in the button editor: back where it was, on its control, shown and not saved.
    const ControlId control = state.buttons->control;
    session.setCurrentControl(controlInfo(control).key.toString());
    LoadCurrentControl();
    FrmWCS &w = frmWCS.get();
    w.showModeless();  // an activation: loads the control once more
    buttonCaptionPrefix_ = captionPrefix(control, Editor::Buttons).toString();
    w.lblCaption->setText(buttonCaptionPrefix_ + store.GameName);
    w.showBoxTexts(textsOf(*state.buttons));
    session.reportButtonTyping(state.buttons);
}

}  // namespace padrune
