// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "create_command.h"

#include "format/adv_file.h"
#include "shell/frm_adv.h"
#include "ui/dialogs.h"
#include "ui/form_slot.h"

namespace padrune {

namespace {

const QString kSavedMessage = QStringLiteral("The file has been saved under the name REGISTER.ADV!");

QString failureMessage(const char *what, const QString &reason)
{
    return QStringLiteral("The file %1 could not be %2!\r\n%3")
        .arg(QLatin1String(adv::kADVFileName), QLatin1String(what), reason);
}

}  // namespace

void createADVFile(const ProgrammingStore &store, ui::Dialogs &dialogs, ui::FormSlot<FrmADV> &viewer)
{
    const WriteResult written = WriteADVFile(store);
    if (!written.ok) {
        dialogs.messageBox(failureMessage("saved", written.reason), ui::MessageIcon::Critical);
        return;
    }
    dialogs.messageBox(kSavedMessage, ui::MessageIcon::None);

    // What was written, not what has the name now: it is read again by no one.
    FrmADV &frm = viewer.get();
    QString reason;
    if (!frm.listFile(written.bytes, &reason)) {
        viewer.unload();
        dialogs.messageBox(failureMessage("read", reason), ui::MessageIcon::Critical);
        return;
    }
    frm.showModal();
}

}  // namespace padrune
