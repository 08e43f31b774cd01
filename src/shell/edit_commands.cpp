// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The Edit menu's side of the run: Undo and Redo over the typing in the boxes and the steps of
// the game.

#include "buttons/button_save.h"
#include "buttons/control_clipboard.h"
#include "buttons/load_control.h"
#include "mod_main.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>

namespace padrune {

namespace {

// The typing of the editor on screen that differs from the store: what Undo takes first.
struct TypingInView {
    // Typing in the button editor's boxes, kept only when it belongs to the control that editor
    // shows now.
    std::optional<UnsavedButtonTyping> buttons;
    std::optional<UnsavedThrottleTyping> throttle;
};

// Takes the session's recovery state and keeps the part the visible editor shows. The button
// editor is tested first, so when it is visible the throttle's typing is never taken. When neither
// editor is loaded and visible, both stay empty.
TypingInView typingInView(const ModMain &main)
{
    TypingInView in;
    // When the session reports the typing as the last steps already, nothing is taken here, and
    // Undo and its name fall through to the history.
    if (main.session.typingIsTheLastSteps())
        return in;
    const RecoveryState state = main.session.recoveryState();
    const FrmWCS *buttons = main.frmWCS.ifLoaded();
    const FrmThrottle *throttle = main.frmThrottle.ifLoaded();
    // The current key may point at something other than a ControlId; get_if then gives null and no
    // button typing is taken.
    const KeyTarget current = controlOfKey(main.store.CurrentControl);
    if (buttons && buttons->isVisible()) {
        const ControlId *control = std::get_if<ControlId>(&current);
        // Typing recorded for another control than the one on screen is left out, so Undo never
        // clears boxes the user cannot see.
        if (state.buttons && control && state.buttons->control == *control)
            in.buttons = state.buttons;
    } else if (throttle && throttle->isVisible()) {
        // Copied as it is, so it may still be nullopt.
        in.throttle = state.throttle;
    }
    return in;
}

}  // namespace

// "Typing" while typing is in view, otherwise the history's undo text, or an empty name when there
// is nothing to undo.
QString ModMain::undoStepName() const
{
    const TypingInView typed = typingInView(*this);
    if (typed.buttons || typed.throttle)
        return tr("Typing");
    return session.history().canUndo() ? session.history().undoText() : QString();
}

QString ModMain::redoStepName() const
{
    // Typing taken back by Undo comes back before any history step, so it names the Redo first.
    if (undoneButtonTyping_ || undoneThrottleTyping_)
        return tr("Typing");
    return session.history().canRedo() ? session.history().redoText() : QString();
}

void ModMain::undo()
{
    // The typing in the boxes is the newest step: the boxes show the store again, and Redo
    // brings the typing back.
    if (const TypingInView typed = typingInView(*this); typed.buttons || typed.throttle) {
        // Refills the boxes from the store, which drops the typing; the typing itself is kept in
        // the undone fields for Redo.
        LoadCurrentControl();
        undoneButtonTyping_ = typed.buttons;
        undoneThrottleTyping_ = typed.throttle;
        // Run after the boxes change, so what is kept for recovery matches the screen, and the
        // menus then show the new step names.
        keepForRecovery();
        showEditMenus();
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
        // Both fields are cleared first, so a second Redo goes on to the history.
        const std::optional<UnsavedButtonTyping> buttons = std::exchange(undoneButtonTyping_, std::nullopt);
        const std::optional<UnsavedThrottleTyping> throttle = std::exchange(undoneThrottleTyping_, std::nullopt);
        // Typing for an editor that is not loaded is dropped, not shown.
        if (FrmWCS *w = frmWCS.ifLoaded(); buttons && w) {
            w->showBoxTexts(textsOf(*buttons));
            // The session hears of the typing again, so a later Undo finds it in view.
            session.reportButtonTyping(buttons);
        }
        if (FrmThrottle *t = frmThrottle.ifLoaded(); throttle && t) {
            t->showBoxTexts(*throttle);
            session.reportThrottleTyping(throttle);
        }
        keepForRecovery();
        showEditMenus();
        return;
    }
    if (!session.history().canRedo())
        return;
    session.history().redo();
    showStoreInEditor();
}

void ModMain::showStoreInEditor()
{
    // A history step changes the store, so typing undone before it no longer fits and must not
    // come back on Redo.
    undoneButtonTyping_.reset();
    undoneThrottleTyping_.reset();
    FrmWCS *buttons = frmWCS.ifLoaded();
    FrmThrottle *throttle = frmThrottle.ifLoaded();
    // Only the visible editor is refreshed, the button editor first; a hidden one is left for its
    // next showing.
    if (buttons && buttons->isVisible()) {
        LoadCurrentControl();
        // The game's name may have come back with the step.
        buttons->lblCaption->setText(buttonCaptionPrefix_ + store.GameName);
    } else if (throttle && throttle->isVisible()) {
        // As after an open: the type's button chosen, every box filled.
        showOpenedThrottleSettings();
    }
}

// nullopt unless the button editor is loaded and visible and the current key names a control;
// every per-control command below goes through this.
std::optional<ControlId> ModMain::controlInButtonEditor() const
{
    const FrmWCS *buttons = frmWCS.ifLoaded();
    const KeyTarget current = controlOfKey(store.CurrentControl);
    const ControlId *control = std::get_if<ControlId>(&current);
    if (!buttons || !buttons->isVisible() || !control)
        return std::nullopt;
    return *control;
}

void ModMain::showEditMenus()
{
    const EditMenuState state{undoStepName(), redoStepName(), controlInButtonEditor()};
    if (FrmWCS *buttons = frmWCS.ifLoaded()) {
        if (auto *bar = buttons->findChild<QMenuBar *>())
            showEditMenu(*bar, state);
    }
    if (FrmThrottle *throttle = frmThrottle.ifLoaded()) {
        if (auto *bar = throttle->findChild<QMenuBar *>())
            showEditMenu(*bar, {state.undoStep, state.redoStep, std::nullopt});
    }
}

void ModMain::changeControls(const QString &step, std::initializer_list<ControlId> controls,
                             const std::function<void(ProgrammingStore &)> &edit)
{
    // Taken before the edit, so the test below still reflects the control shown when the step
    // began.
    const std::optional<ControlId> shown = controlInButtonEditor();
    const bool showsOne = shown && std::find(controls.begin(), controls.end(), *shown) != controls.end();
    editorChange(Editor::Buttons)(step, [&](ProgrammingStore &game) {
        edit(game);
        // The boxes and the summary show the result before anyone hears of the step; typing in
        // the boxes of another control stays.
        if (showsOne) {
            // The shown control was changed, so its boxes are reloaded from the new game;
            // otherwise only its group's remarks, WCS or FCS, are redrawn and its typing stays.
            loadButtonControl(game, frmWCS.get(), *shown);
        } else if (shown) {
            if (controlInfo(*shown).group == ControlGroup::WCS)
                ShowWCSRemarks(game, frmWCS.get());
            else
                ShowFCSRemarks(game, frmWCS.get());
        }
    });
}

void ModMain::copyControl()
{
    if (const std::optional<ControlId> control = controlInButtonEditor())
        copyControl(*control);
}

void ModMain::pasteControl()
{
    if (const std::optional<ControlId> control = controlInButtonEditor())
        pasteControl(*control);
}

void ModMain::swapControlWith(ControlId other)
{
    if (const std::optional<ControlId> control = controlInButtonEditor())
        swapControls(*control, other);
}

void ModMain::clearControl()
{
    if (const std::optional<ControlId> control = controlInButtonEditor())
        clearControl(*control);
}

void ModMain::copyControl(ControlId control)
{
    QGuiApplication::clipboard()->setMimeData(controlMimeData(store.rocker(control)));
}

void ModMain::pasteControl(ControlId control)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Null clipboard data reads as an empty paste, which has no texts and so takes the message
    // below.
    const ControlPaste paste = data ? readControlPaste(*data) : ControlPaste{};
    if (!paste.texts) {
        // An empty refusal means nothing readable was found, worded as an empty clipboard.
        forms_.dialogs().messageBox(
            paste.refusal.isEmpty() ? tr("Nothing was pasted: the clipboard is empty.") : paste.refusal,
            ui::MessageIcon::Critical);
        return;
    }
    // As Save: no control without an Up code, and the group says so in its words.
    if (paste.texts->Up.isEmpty()) {
        forms_.dialogs().messageBox(upCodeRefusal(control), ui::MessageIcon::Critical);
        return;
    }
    // Worked out once, before the step, so the step's function only assigns.
    const RockerSet stored = filledFromUp(*paste.texts);
    changeControls(tr("Paste to %1").arg(controlInfo(control).rowLabel), {control},
                   [&](ProgrammingStore &game) { game.rocker(control) = stored; });
}

void ModMain::swapControls(ControlId control, ControlId other)
{
    // Swapping a control with itself would record a step that changes nothing.
    if (control == other)
        return;
    changeControls(tr("Swap %1 and %2").arg(controlInfo(control).rowLabel, controlInfo(other).rowLabel),
                   {control, other},
                   [&](ProgrammingStore &game) { std::swap(game.rocker(control), game.rocker(other)); });
}

void ModMain::clearControl(ControlId control)
{
    changeControls(tr("Clear %1").arg(controlInfo(control).rowLabel), {control},
                   [&](ProgrammingStore &game) { game.rocker(control) = RockerSet{}; });
}

}  // namespace padrune
