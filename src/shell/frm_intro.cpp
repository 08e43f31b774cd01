// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_intro.h"

#include "format/code_page.h"
#include "platform/process.h"
#include "platform/single_copy_guard.h"
#include "shell/mod_main.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/picture.h"

#include <QLabel>
#include <QPushButton>

namespace padrune {

FrmIntro::FrmIntro(ui::Forms &forms, ModMain &mod)
    : ui::Form(forms, QStringLiteral("frmIntro"), QStringLiteral("Padrune for Windows 95"), 7335, 5760), mod_(mod)
{
    QWidget *c = client();
    lblCaption = ui::addLabel(c, QStringLiteral("lblCaption"), {120, 120, 7095, 1455}, QString(), {ui::Face::Arial, 18},
                              Qt::AlignHCenter | Qt::AlignTop);
    lblCaption->setWordWrap(true);
    Image1 =
        new ui::Picture(c, QStringLiteral("Image1"), {720, 1560, 6015, 3480}, QStringLiteral(":/padrune/intro.png"));
    cmdContinue = ui::addButton(c, QStringLiteral("cmdContinue"), {3240, 5160, 1215, 495}, QStringLiteral("&Continue"),
                                ui::kArialBold);
    cmdContinue->setFocus();
    setHelpTopic(QStringLiteral("getting-started"));
    connect(cmdContinue, &QPushButton::clicked, this, &FrmIntro::cmdContinue_Click);
}

QString FrmIntro::introText()
{
    // Joined from its pieces as the program always has: the sign is byte 174 of the code page.
    return QStringLiteral("The simple way to create ADV files for your ") + QStringLiteral("Thrustmaster") +
           QChar(0x00AE) + QStringLiteral("  Weapon Control System ") + QStringLiteral(" and Flight Control System");
}

void FrmIntro::onLoad()
{
    if (!mod_.guard().acquire()) {
        // With a file, the copy that runs opens it; without, this start only says that one runs.
        if (mod_.handOverToRunningCopy())
            return;
        forms().dialogs().messageBox(platform::executableBaseName() + QStringLiteral(" already running "),
                                     ui::MessageIcon::Exclamation);
        mod_.endAtOnce();
        return;
    }
    if (!adv::codePageAvailable()) {
        // Nothing typed could ever be written: better said now than after the typing.
        const QString why = QStringLiteral(
                                "REGISTER.ADV cannot be written: Qt has no converter for the code page "
                                "%1 (it was built without ICU).")
                                .arg(QLatin1String(adv::kCodePageName));
        platform::tellStandardError(why);
        forms().dialogs().messageBox(why, ui::MessageIcon::Critical);
        mod_.endAtOnce();
        return;
    }
    lblCaption->setText(introText());
    forms().setApplicationHelpFile(QStringLiteral("padrune.hlp"));
}

void FrmIntro::cmdContinue_Click()
{
    mod_.Continue();
}

}  // namespace padrune
