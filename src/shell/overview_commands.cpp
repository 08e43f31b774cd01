// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's side of the run: opening it, keeping it up to date with the store and the
// editors' typing, comparing another game, and a control chosen in it.

#include "format/adv_file.h"
#include "format/line_shapes.h"
#include "games/game_file.h"
#include "mod_main.h"
#include "overview/overview_window.h"
#include "platform/file_name.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace padrune {

namespace {

// The window to the front with the keyboard, as a click on it would: chosen from the overview,
// the editor is where the user goes on typing. No activation of the program's own: the editor
// never stopped being its active window.
void bringForward(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

// The throttle editor's box of each value of the game line.
QLineEdit *boxOf(FrmThrottle &t, QString ProgrammingStore::*field)
{
    const std::pair<QString ProgrammingStore::*, QLineEdit *> boxes[] = {
        {&ProgrammingStore::GameRate, t.txtRate},
        {&ProgrammingStore::ThrottleSteps, t.txtThrottleSteps},
        {&ProgrammingStore::ABSteps, t.txtABSteps},
        {&ProgrammingStore::IncThrottle, t.txtIncThrottle},
        {&ProgrammingStore::DecThrottle, t.txtDecThrottle},
        {&ProgrammingStore::ABEntry, t.txtABEntry},
        {&ProgrammingStore::ABExit, t.txtABExit},
        {&ProgrammingStore::IncAB, t.txtIncAB},
        {&ProgrammingStore::DecAB, t.txtDecAB},
        {&ProgrammingStore::ThrottleSequence, t.txtThrottleSequence},
    };
    for (const auto &[f, box] : boxes) {
        if (f == field)
            return box;
    }
    return nullptr;
}

}  // namespace

void ModMain::noteStoreChanged()
{
    Q_EMIT storeChanged();
}

void ModMain::watchForOverview(ui::Form &editor)
{
    // Typing shows as unsaved; Save and a game type chosen change the store.
    for (QLineEdit *box : editor.findChildren<QLineEdit *>()) {
        if (!box->isReadOnly())
            connect(box, &QLineEdit::textEdited, this, &ModMain::refreshOverview);
    }
    for (QAbstractButton *button : editor.findChildren<QAbstractButton *>()) {
        if (button->objectName() == QLatin1String("cmdSave") || qobject_cast<QRadioButton *>(button))
            connect(button, &QAbstractButton::clicked, this, &ModMain::noteStoreChanged);
    }
    // Which editor is on screen says whose typing counts.
    connect(&editor, &ui::Form::activated, this, &ModMain::refreshOverview);
    connect(&editor, &ui::Form::formHidden, this, &ModMain::refreshOverview);
}

overview::OverviewInput ModMain::overviewInput()
{
    overview::OverviewInput in;
    in.shown = store;
    const KeyTarget current = controlOfKey(store.CurrentControl);
    // Only the editor on screen holds typing: a hidden one is filled from the store when it
    // comes back.
    FrmWCS *buttons = frmWCS.ifLoaded();
    FrmThrottle *throttle = frmThrottle.ifLoaded();
    if (const ControlId *control = std::get_if<ControlId>(&current); control && buttons && buttons->isVisible()) {
        in.editing = *control;
        const RockerSet typed{buttons->txtUp->text(),        buttons->txtMid->text(),
                              buttons->txtDown->text(),      buttons->txtUpRemark->text(),
                              buttons->txtMidRemark->text(), buttons->txtDownRemark->text()};
        if (!(typed == store.rocker(*control))) {
            in.shown.rocker(*control) = typed;
            in.unsaved[indexOf(*control)] = true;
        }
    } else if (throttle && throttle->isVisible()) {
        in.editing = ThrottleControl{};
        // The boxes of the values the game type's Save stores.
        for (const adv::shapes::GamePiece &piece : adv::shapes::gameLineOf(store.GameType).pieces) {
            QLineEdit *box = piece.field ? boxOf(*throttle, piece.field) : nullptr;
            if (store.GameType == GameType::Unset || !box || box->text() == store.*piece.field)
                continue;
            in.shown.*piece.field = box->text();
            in.throttleUnsaved = true;
        }
    }
    return in;
}

void ModMain::refreshOverview()
{
    if (overview_ && overview_->isVisible())
        overview_->setProgramming(overviewInput());
}

void ModMain::showOverview()
{
    if (!overview_) {
        overview_ = new overview::OverviewWindow(forms_, settings_);
        overview_->setChooseHandler([this](const KeyTarget &target) { chooseFromOverview(target); });
    }
    overview_->setProgramming(overviewInput());
    overview_->open();
}

void ModMain::compareWith()
{
    const QString path = forms_.dialogs().openFileName(QStringLiteral("Compare With"), fileDialogFolder(),
                                                       QString::fromLatin1(kGameFileFilters));
    if (path.isEmpty())
        return;
    const adv::LoadedFile file = adv::loadADVFile(platform::fileNameBytes(path));
    const std::optional<adv::AdvRead> read = readGameFile(file);
    if (!read)
        return;
    showOverview();
    overview_->compare(read->store, QFileInfo(path).fileName());
}

void ModMain::chooseFromOverview(const KeyTarget &target)
{
    FrmWCS *buttons = frmWCS.ifLoaded();
    const bool onButtons = buttons && buttons->isVisible();
    if (const ControlId *control = std::get_if<ControlId>(&target)) {
        const Editor from = onButtons ? Editor::Buttons : Editor::Throttle;
        SelectControl(from, *control, captionPrefix(*control, from));
        bringForward(frmWCS.get());
    } else if (std::holds_alternative<ThrottleControl>(target)) {
        // As "WCS Throttle" on the button editor; the throttle editor on screen comes forward.
        if (onButtons)
            mnuWCSThrottle_Click();
        bringForward(frmThrottle.get());
    }
}

}  // namespace padrune
