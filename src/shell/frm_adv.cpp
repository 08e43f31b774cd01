// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_adv.h"

#include "format/adv_file.h"
#include "ui/controls.h"

#include <QListWidget>
#include <QPushButton>

namespace padrune {

FrmADV::FrmADV(ui::Forms &forms)
    : ui::Form(forms, QStringLiteral("frmADV"), QStringLiteral("Padrune for Windows 95"), 9705, 2400)
{
    QWidget *c = client();
    lstADV = ui::addListBox(c, QStringLiteral("lstADV"), {120, 120, 8535, 2130}, {ui::Face::CourierNew, 8.25});
    // No caption stands beside the list; a screen reader says which file its lines are from.
    lstADV->setAccessibleName(QString::fromLatin1(adv::kADVFileName));
    Command2 =
        ui::addButton(c, QStringLiteral("Command2"), {8760, 960, 855, 495}, QStringLiteral("&Return"), ui::kSansSerif);
    setFocusOrder({lstADV, Command2});
    // Escape leaves the viewer as Return does.
    setCancelButton(Command2);
    setHelpTopic(QStringLiteral("creating-the-adv-file"));
    ui::onClick(Command2, [this] { Command2_Click(); });
}

void FrmADV::onLoad()
{
    lstADV->clear();
}

bool FrmADV::listFile(QByteArrayView bytes, QString *reason)
{
    lstADV->clear();
    const adv::ReadResult read = adv::linesOf(bytes);
    if (!read.ok) {
        *reason = read.reason;
        return false;
    }
    lstADV->addItems(read.lines);
    return true;
}

void FrmADV::Command2_Click()
{
    hideForm();
    unload();
}

}  // namespace padrune
