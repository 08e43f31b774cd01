// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What ModMain does with a file that a later start hands over, and what a start does with its
// file while another copy runs.
#include "format/adv_file.h"
#include "mod_main.h"
#include "platform/file_name.h"
#include "platform/handover.h"
#include "platform/process.h"
#include "platform/single_copy_guard.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace padrune {

void ModMain::listenForHandovers()
{
    // A copy that runs without the lock is found by nobody.
    if (!guard_.problem().isEmpty())
        return;
    handover_ = std::make_unique<platform::HandoverListener>(
        platform::handoverAddress(guard_.lockFilePath()),
        [this](const QByteArray &path) {
            handedOver_.append(path);
            QTimer::singleShot(0, this, &ModMain::openHandedOverFiles);
        },
        // Answered at once, before anything is asked here: a name that leads to no regular file
        // this copy can read ("/", a file gone) is refused, and the start says so.
        [](const QByteArray &path) {
            const adv::LoadedFile file = adv::loadADVFile(path);
            return file.ok ? QString() : file.reason;
        });
    if (!handover_->listen()) {
        platform::tellStandardError(QStringLiteral("files that later starts hand over cannot be taken: ") +
                                    handover_->problem());
        handover_.reset();
    }
}

bool ModMain::handOverToRunningCopy()
{
    if (fileToOpen_.isEmpty())
        return false;
    const platform::Handover handover =
        platform::handOver(platform::handoverAddress(guard_.lockFilePath()), fileToOpen_, platform::kHandoverTimeout);
    const QString shown = QDir::toNativeSeparators(platform::fileNameText(fileToOpen_));
    if (handover.outcome == platform::Handover::Outcome::Refused) {
        const QString why = handover.reason.endsWith(QLatin1Char('.')) ? handover.reason : handover.reason + u'.';
        forms_.dialogs().messageBox(
            tr("The copy of Padrune that is running cannot open the file %1:\r\n%2").arg(shown, why),
            ui::MessageIcon::Critical);
        exitStatus_ = 1;
    } else if (handover.outcome != platform::Handover::Outcome::Taken) {
        const QString why =
            handover.outcome == platform::Handover::Outcome::NoAnswer
                ? QStringLiteral("it did not answer within %1 seconds.")
                      .arg(std::chrono::duration_cast<std::chrono::seconds>(platform::kHandoverTimeout).count())
                : handover.reason + QLatin1Char('.');
        forms_.dialogs().messageBox(QStringLiteral("The file %1 could not be handed over to the copy of Padrune that "
                                                   "is running:\r\n%2")
                                        .arg(shown, why),
                                    ui::MessageIcon::Exclamation);
        exitStatus_ = 1;
    }
    endAtOnce();
    return true;
}

void ModMain::openHandedOverFiles()
{
    if (ended_ || exiting_ || handedOver_.isEmpty())
        return;
    // Not while a box or a modal window waits for the user: the file waits for it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(250, this, &ModMain::openHandedOverFiles);
        return;
    }
    const QByteArray path = handedOver_.takeFirst();
    comeToFront();
    openHandedOverFile(path);
    comeToFront();
    if (!handedOver_.isEmpty())
        QTimer::singleShot(0, this, &ModMain::openHandedOverFiles);
}

void ModMain::openHandedOverFile(const QByteArray &path)
{
    // Gone or changed since the start was told it could be opened: said before anything is
    // asked, here, as the start has ended.
    if (const adv::LoadedFile file = adv::loadADVFile(path); !file.ok) {
        forms_.dialogs().messageBox(file.message(), ui::MessageIcon::Critical);
        return;
    }
    if (holdsProgramming(store)) {
        const QString game = store.GameName.isEmpty() ? tr("(no name)") : store.GameName;
        QString question = tr("Replace the programming of %1 with %2?").arg(game, shownFileName(path));
        if (handedOver_.isEmpty()) {
            if (!forms_.dialogs().questionBox(question))
                return;
        } else {
            // Many handed over at once (a file manager's selection, say) may all be refused
            // with one answer.
            constexpr qsizetype kNamed = 3;
            QStringList after;
            for (const QByteArray &next : handedOver_.first(std::min(handedOver_.size(), kNamed)))
                after.append(shownFileName(next));
            if (handedOver_.size() > kNamed)
                after.append(QString(QChar(0x2026)));
            question += QStringLiteral("\r\n") + tr("Handed over after it: %1.").arg(after.join(QStringLiteral(", ")));
            switch (forms_.dialogs().questionBoxOfMany(question)) {
            case ui::Dialogs::Answer::Yes:
                break;
            case ui::Dialogs::Answer::NoToAll:
                handedOver_.clear();
                return;
            case ui::Dialogs::Answer::No:
                return;
            }
        }
    }
    FrmIntro *intro = frmIntro.ifLoaded();
    if (intro && intro->isVisible()) {
        // Before Continue, as a file given at the start: Continue then offers its name.
        if (openFile(path))
            openedAtStart_ = true;
        return;
    }
    // As an open from the editor on screen, its question asked above.
    const FrmWCS *buttons = frmWCS.ifLoaded();
    const bool fromButtons = buttons && buttons->isVisible();
    if (!openFile(path))
        return;
    if (fromButtons)
        frmWCS->hideForm();
    else
        frmThrottle->hideForm();
    showOpenedThrottleSettings();
    frmThrottle->showModeless();
}

QString ModMain::shownFileName(const QByteArray &path)
{
    return QFileInfo(platform::fileNameText(path)).fileName();
}

void ModMain::comeToFront()
{
    for (ui::Form *form :
         {static_cast<ui::Form *>(frmIntro.ifLoaded()), static_cast<ui::Form *>(frmThrottle.ifLoaded()),
          static_cast<ui::Form *>(frmWCS.ifLoaded())}) {
        if (!form || !form->isVisible())
            continue;
        if (form->isMinimized())
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        form->raise();
        form->activateWindow();
    }
}

}  // namespace padrune
