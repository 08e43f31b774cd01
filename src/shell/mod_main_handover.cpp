// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What ModMain does with a file that a later start hands over, and what a start does with its
// file while another copy runs.
#include "mod_main.h"
#include "platform/file_name.h"
#include "platform/handover.h"
#include "platform/process.h"
#include "platform/single_copy_guard.h"
#include "ui/dialogs.h"
#include "ui/forms.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace padrune {

void ModMain::listenForHandovers()
{
    // A copy that runs without the lock is found by nobody.
    if (!guard_.problem().isEmpty())
        return;
    handover_ = std::make_unique<platform::HandoverListener>(
        platform::handoverAddress(guard_.lockFilePath()), [this](const QByteArray &path) {
            handedOver_.append(path);
            QTimer::singleShot(0, this, &ModMain::openHandedOverFiles);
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
    if (handover.outcome != platform::Handover::Outcome::Taken) {
        const QString why =
            handover.outcome == platform::Handover::Outcome::NoAnswer
                ? QStringLiteral("it did not answer within %1 seconds.")
                      .arg(std::chrono::duration_cast<std::chrono::seconds>(platform::kHandoverTimeout).count())
                : handover.reason + QLatin1Char('.');
        forms_.dialogs().messageBox(QStringLiteral("The file %1 could not be handed over to the copy of Padrune that "
                                                   "is running:\r\n%2")
                                        .arg(QDir::toNativeSeparators(platform::fileNameText(fileToOpen_)), why),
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
    FrmIntro *intro = frmIntro.ifLoaded();
    if (intro && intro->isVisible()) {
        // Before Continue, as a file given at the start: Continue then offers its name.
        if (mayReplaceWith(path) && openFile(path))
            openedAtStart_ = true;
    } else {
        const FrmWCS *buttons = frmWCS.ifLoaded();
        openGame(buttons && buttons->isVisible() ? Editor::Buttons : Editor::Throttle, path);
    }
    comeToFront();
    if (!handedOver_.isEmpty())
        QTimer::singleShot(0, this, &ModMain::openHandedOverFiles);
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
