// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's side of the run: opening it, keeping it up to date with the store and the
// editors' typing, comparing another game, and a control chosen in it.

#include "format/adv_file.h"
#include "games/game_file.h"
#include "mod_main.h"
#include "overview/overview_canvas.h"
#include "overview/overview_window.h"
#include "platform/file_name.h"
#include "platform/user_settings.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLineEdit>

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

}  // namespace

void ModMain::watchForOverview(ui::Form &editor)
{
    // Typing and every change of the store reach it through the session's signals; which editor
    // is on screen says whose typing counts.
    connect(&editor, &ui::Form::activated, this, &ModMain::refreshOverview);
    connect(&editor, &ui::Form::formHidden, this, &ModMain::refreshOverview);
}

namespace {

// Where the settings keep the findings ignored for a game file: a key of its own per file.
QString ignoredKey(const QByteArray &file)
{
    return QStringLiteral("ignoredFindings/") +
           QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex());
}

}  // namespace

QStringList ModMain::ignoredFindings() const
{
    const QByteArray file = session.fileName();
    // A game in no file has them for this run alone.
    if (file.isEmpty() || !settings_)
        return ignoredInNoFile_;
    return settings_->value(ignoredKey(file)).toStringList();
}

void ModMain::ignoreFinding(const Finding &finding, bool ignore)
{
    QStringList ignored = ignoredFindings();
    const QString key = findingKey(finding);
    ignored.removeAll(key);
    if (ignore)
        ignored.append(key);
    const QByteArray file = session.fileName();
    if (file.isEmpty() || !settings_)
        ignoredInNoFile_ = ignored;
    else if (ignored.isEmpty())
        settings_->setValue(ignoredKey(file), QVariant());
    else
        settings_->setValue(ignoredKey(file), ignored);
    refreshOverview();
}

overview::OverviewInput ModMain::overviewInput()
{
    overview::OverviewInput in;
    in.shown = store;
    in.ignored = ignoredFindings();
    const KeyTarget current = controlOfKey(store.CurrentControl);
    // Only the editor on screen holds typing: a hidden one is filled from the store when it
    // comes back.
    FrmWCS *buttons = frmWCS.ifLoaded();
    FrmThrottle *throttle = frmThrottle.ifLoaded();
    if (const ControlId *control = std::get_if<ControlId>(&current); control && buttons && buttons->isVisible()) {
        in.editing = *control;
        const RockerSet typed = buttons->boxTexts();
        if (!(typed == store.rocker(*control))) {
            in.shown.rocker(*control) = typed;
            in.unsaved[indexOf(*control)] = true;
        }
    } else if (throttle && throttle->isVisible()) {
        in.editing = ThrottleControl{};
        // The boxes of the values the game type's Save stores.
        const FrmThrottle::ValueTexts typed = throttle->boxTexts();
        for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
            const auto field = kThrottleFields[i];
            if (!carriesValue(store.GameType, field) || typed[i] == store.*field)
                continue;
            // The rate the editor proposes over a rate never stored is not the player's typing.
            if (field == &ProgrammingStore::GameRate && store.GameRate.isEmpty() && typed[i] == kProposedRate)
                continue;
            in.shown.*field = typed[i];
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
        overview_->setIgnoreHandler([this](const Finding &finding, bool ignore) { ignoreFinding(finding, ignore); });
        overview_->setEditHandler([this](const overview::OverviewEdit &edit) {
            using Kind = overview::OverviewEdit::Kind;
            switch (edit.kind) {
            case Kind::Copy:
                copyControl(edit.control);
                break;
            case Kind::Paste:
                pasteControl(edit.control);
                break;
            case Kind::SwapWith:
                swapControls(edit.control, edit.other);
                break;
            case Kind::Clear:
                clearControl(edit.control);
                break;
            case Kind::Undo:
                undo();
                break;
            case Kind::Redo:
                redo();
                break;
            case Kind::CopyCard:
                copyCard();
                break;
            }
        });
    }
    overview_->setProgramming(overviewInput());
    overview_->open();
}

void ModMain::compareWith()
{
    const QString path = forms_.dialogs().openFileName(QStringLiteral("Compare With"), fileDialogFolder(),
                                                       QString::fromLatin1(kOpenFileFilters));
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
