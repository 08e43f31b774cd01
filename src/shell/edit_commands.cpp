// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The Edit menu's side of the run: Undo and Redo over the typing in the boxes and the steps of
// the game.

#include "buttons/load_control.h"
#include "mod_main.h"

#include <QLabel>

namespace padrune {

namespace {

// The typing of the editor on screen that differs from the store: what Undo takes first.
struct TypingInView {
    std::optional<UnsavedButtonTyping> buttons;
    std::optional<UnsavedThrottleTyping> throttle;
};

TypingInView typingInView(const ModMain &main)
{
    TypingInView in;
    const RecoveryState state = main.session.recoveryState();
    const FrmWCS *buttons = main.frmWCS.ifLoaded();
    const FrmThrottle *throttle = main.frmThrottle.ifLoaded();
    const KeyTarget current = controlOfKey(main.store.CurrentControl);
    if (buttons && buttons->isVisible()) {
        const ControlId *control = std::get_if<ControlId>(&current);
        if (state.buttons && control && state.buttons->control == *control)
            in.buttons = state.buttons;
    } else if (throttle && throttle->isVisible()) {
        in.throttle = state.throttle;
    }
    return in;
}

}  // namespace

QString ModMain::undoStepName() const
{
    const TypingInView typed = typingInView(*this);
    if (typed.buttons || typed.throttle)
        return tr("Typing");
    return session.history().canUndo() ? session.history().undoText() : QString();
}

QString ModMain::redoStepName() const
{
    if (undoneButtonTyping_ || undoneThrottleTyping_)
        return tr("Typing");
    return session.history().canRedo() ? session.history().redoText() : QString();
}

void ModMain::undo()
{
    // The typing in the boxes is the newest step: the boxes show the store again, and Redo
    // brings the typing back.
    if (const TypingInView typed = typingInView(*this); typed.buttons || typed.throttle) {
        LoadCurrentControl();
        undoneButtonTyping_ = typed.buttons;
        undoneThrottleTyping_ = typed.throttle;
        keepForRecovery();
        return;
    }
    if (!session.history().canUndo())
        return;
    session.history().undo();
    showStoreInEditor();
}

void ModMain::redo()
{
    if (undoneButtonTyping_ || undoneThrottleTyping_) {
        const std::optional<UnsavedButtonTyping> buttons = std::exchange(undoneButtonTyping_, std::nullopt);
        const std::optional<UnsavedThrottleTyping> throttle = std::exchange(undoneThrottleTyping_, std::nullopt);
        if (FrmWCS *w = frmWCS.ifLoaded(); buttons && w) {
            RockerSet texts;
            for (std::size_t i = 0; i < kButtonBoxFields.size(); ++i)
                texts.*kButtonBoxFields[i] = buttons->texts[i];
            w->showBoxTexts(texts);
            session.reportButtonTyping(buttons);
        }
        if (FrmThrottle *t = frmThrottle.ifLoaded(); throttle && t) {
            t->showBoxTexts(*throttle);
            session.reportThrottleTyping(throttle);
        }
        keepForRecovery();
        return;
    }
    if (!session.history().canRedo())
        return;
    session.history().redo();
    showStoreInEditor();
}

void ModMain::showStoreInEditor()
{
    undoneButtonTyping_.reset();
    undoneThrottleTyping_.reset();
    FrmWCS *buttons = frmWCS.ifLoaded();
    FrmThrottle *throttle = frmThrottle.ifLoaded();
    if (buttons && buttons->isVisible()) {
        LoadCurrentControl();
        // The game's name may have come back with the step.
        buttons->lblCaption->setText(buttonCaptionPrefix_ + store.GameName);
    } else if (throttle && throttle->isVisible()) {
        // As after an open: the type's button chosen, every box filled.
        showOpenedThrottleSettings();
    }
}

}  // namespace padrune
