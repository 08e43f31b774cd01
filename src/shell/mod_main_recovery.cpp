// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What ModMain does to keep what is in no file for recovery, and to recover it.
#include "format/adv_writer.h"
#include "mod_main.h"
#include "shell/editor_menu.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace padrune {

namespace {

// The editors' boxes, in the order of the fields they show (kButtonBoxFields and
// kThrottleBoxFields).
constexpr std::array<QLineEdit * FrmWCS::*, kButtonBoxFields.size()> kButtonBoxes{
    &FrmWCS::txtUp,        &FrmWCS::txtUpRemark, &FrmWCS::txtMid,
    &FrmWCS::txtMidRemark, &FrmWCS::txtDown,     &FrmWCS::txtDownRemark};

constexpr std::array<QLineEdit * FrmThrottle::*, kThrottleBoxFields.size()> kThrottleBoxes{
    &FrmThrottle::txtRate,        &FrmThrottle::txtThrottleSteps,
    &FrmThrottle::txtABSteps,     &FrmThrottle::txtIncThrottle,
    &FrmThrottle::txtDecThrottle, &FrmThrottle::txtIncAB,
    &FrmThrottle::txtDecAB,       &FrmThrottle::txtABEntry,
    &FrmThrottle::txtABExit,      &FrmThrottle::txtThrottleSequence};

// Whether the throttle editor's Save stores the field for the game type: the boxes of the other
// types keep text that the store does not hold, typed or not.
bool storedForType(GameType type, QString ProgrammingStore::*field)
{
    const bool rate = field == &ProgrammingStore::GameRate;
    const bool steps = field == &ProgrammingStore::ThrottleSteps || field == &ProgrammingStore::ABSteps;
    const bool sequence = field == &ProgrammingStore::ThrottleSequence;
    switch (type) {
    case GameType::Type0:
        return rate;
    case GameType::Type1:
        return !sequence;
    case GameType::Type2:
        return rate || steps || sequence;
    case GameType::Unset:
        break;
    }
    return false;
}

}  // namespace

void ModMain::watchTyping(FrmThrottle &frm)
{
    const auto typed = [this] {
        typedInThrottle_ = true;
        typingPause_.start();
    };
    for (QLineEdit *FrmThrottle::*box : kThrottleBoxes)
        connect(frm.*box, &QLineEdit::textEdited, this, typed);
    // A game type chosen changes the store, and lays the boxes out anew.
    for (QRadioButton *option : {frm.optType0, frm.optType1, frm.optType2})
        connect(option, &QRadioButton::clicked, this, typed);
    // After the editor's own Save, which was connected first.
    connect(frm.cmdSave, &QPushButton::clicked, this, &ModMain::keepForRecovery);
}

void ModMain::watchTyping(FrmWCS &frm)
{
    for (QLineEdit *FrmWCS::*box : kButtonBoxes) {
        connect(frm.*box, &QLineEdit::textEdited, this, [this] {
            typedInButtons_ = true;
            typingPause_.start();
        });
    }
    connect(frm.cmdSave, &QPushButton::clicked, this, &ModMain::keepForRecovery);
}

RecoveryState ModMain::recoveryState() const
{
    RecoveryState state;
    state.store = store;
    state.store.CurrentControl.clear();
    // Only what differs from the store is typing the user would lose.
    if (const FrmWCS *frm = frmWCS.ifLoaded(); frm && typedInButtons_ && buttonEditorControl_) {
        const RockerSet &stored = store.rocker(*buttonEditorControl_);
        UnsavedButtonTyping typed{*buttonEditorControl_, {}};
        bool differs = false;
        for (std::size_t i = 0; i < kButtonBoxes.size(); ++i) {
            typed.texts[i] = (frm->*kButtonBoxes[i])->text();
            differs = differs || typed.texts[i] != stored.*kButtonBoxFields[i];
        }
        if (differs)
            state.buttons = typed;
    }
    if (const FrmThrottle *frm = frmThrottle.ifLoaded(); frm && typedInThrottle_) {
        UnsavedThrottleTyping typed;
        bool differs = false;
        for (std::size_t i = 0; i < kThrottleBoxes.size(); ++i) {
            typed[i] = (frm->*kThrottleBoxes[i])->text();
            differs = differs || (storedForType(store.GameType, kThrottleBoxFields[i]) &&
                                  typed[i] != store.*kThrottleBoxFields[i]);
        }
        if (differs)
            state.throttle = typed;
    }
    return state;
}

bool ModMain::inNoFile(const RecoveryState &state) const
{
    if (state.withUnsavedTyping())
        return true;
    // What the game's file holds is what its written form carries.
    if (filed_)
        return adv::formatADV(state.store) != adv::formatADV(*filed_);
    return holdsProgramming(state.store);
}

void ModMain::keepForRecovery()
{
    typingPause_.stop();
    if (!recovery_)
        return;
    const RecoveryState state = recoveryState();
    if (inNoFile(state))
        recovery_->keep(state);
    else
        recovery_->discard();
}

void ModMain::letGoOfProgramming()
{
    keepForRecovery();
    typedInButtons_ = false;
    typedInThrottle_ = false;
    if (!recovery_ || recovery_->currentFile().isEmpty())
        return;
    recovery_->letGo();
    showKeptGames();
}

void ModMain::showKeptGames()
{
    keptGames_ = recovery_ ? recovery_->keptGames() : QList<KeptGame>();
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
        QStringLiteral("Replace the programming of %1 with %2?").arg(store.GameName, keptGameCaption(game));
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
    store = read.state->store;
    // A recovered game belongs to no file: Save Game asks for a name.
    gameFile_.clear();
    filed_.reset();
    if (from == Editor::Buttons)
        frmWCS->hideForm();
    else
        frmThrottle->hideForm();
    showRecoveredGame(*read.state);
    showKeptGames();
    keepForRecovery();
    noteStoreChanged();
}

void ModMain::showRecoveredGame(const RecoveryState &state)
{
    // The throttle editor as after an open, with what was typed there and not saved.
    showOpenedThrottleSettings();
    FrmThrottle &t = frmThrottle.get();
    if (state.throttle) {
        for (std::size_t i = 0; i < kThrottleBoxes.size(); ++i)
            ui::fillBox(t.*kThrottleBoxes[i], (*state.throttle)[i]);
        typedInThrottle_ = true;
    }
    if (!state.buttons) {
        t.showModeless();
        return;
    }
    // Typing in the button editor: back where it was, on its control, shown and not saved.
    const ControlId control = state.buttons->control;
    store.CurrentControl = controlInfo(control).key.toString();
    LoadCurrentControl();
    FrmWCS &w = frmWCS.get();
    w.showModeless();  // an activation: loads the control once more
    w.lblCaption->setText(captionPrefix(control, Editor::Buttons).toString() + store.GameName);
    for (std::size_t i = 0; i < kButtonBoxes.size(); ++i)
        ui::fillBox(w.*kButtonBoxes[i], state.buttons->texts[i]);
    typedInButtons_ = true;
    buttonEditorControl_ = control;
}

}  // namespace padrune
