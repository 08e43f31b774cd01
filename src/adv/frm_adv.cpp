/*
 * Writes the ADV file from the programming store and lists it back in a viewer form. createADVFile
 * writes first and, if that fails, reports it without touching the viewer. After the saved notice
 * it takes the viewer from its slot and checks the flags that the viewer's load left. onLoad reads
 * the file back from disk into lstADV, or records only why it could not, leaving the report and
 * the unloading to createADVFile.
 */
#include "frm_adv.h"

#include "adv/adv_writer.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form_slot.h"

#include <QListWidget>
#include <QPushButton>

namespace padrune {

namespace {

const QString kSavedMessage = QStringLiteral("The file has been saved under the name REGISTER.ADV!");

QString failureMessage(const char *what, const QString &reason)
{
    // For example, failureMessage("read", reason) gives the file name and "could not be read!",
    // then a CR LF, then the reason on its own line.
    return QStringLiteral("The file %1 could not be %2!\r\n%3")
        .arg(QLatin1String(adv::kADVFileName), QLatin1String(what), reason);
}

}  // namespace

FrmADV::FrmADV(ui::Forms &forms)
    : ui::Form(forms, QStringLiteral("frmADV"), QStringLiteral("Padrune for Windows 95"), 9705, 2400)
{
    QWidget *c = client();
    lstADV = ui::addListBox(c, QStringLiteral("lstADV"), {120, 120, 8535, 2130}, {ui::Face::CourierNew, 8.25});
    Command2 = ui::addButton(c, QStringLiteral("Command2"), {8760, 960, 855, 495}, QStringLiteral("&Return"),
                             {ui::Face::MsSansSerif, 8.25});
    setFocusOrder({lstADV, Command2});
    connect(Command2, &QPushButton::clicked, this, &FrmADV::Command2_Click);
}

void FrmADV::onLoad()
{
    lstADV->clear();
    const adv::ReadResult read = adv::readLines(QString::fromLatin1(adv::kADVFileName));
    if (!read.ok) {
        readFailed_ = true;
        readError_ = read.reason;
        return;
    }
    lstADV->addItems(read.lines);
}

void FrmADV::Command2_Click()
{
    hideForm();
    unload();
}

void createADVFile(const ProgrammingStore &store, ui::Dialogs &dialogs, ui::FormSlot<FrmADV> &viewer)
{
    const adv::FileResult written = WriteADVFile(store);
    if (!written.ok) {
        dialogs.messageBox(failureMessage("saved", written.reason), ui::MessageIcon::Critical);
        return;
    }
    dialogs.messageBox(kSavedMessage, ui::MessageIcon::None);

    FrmADV &frm = viewer.get();
    if (frm.readFailed()) {
        const QString reason = frm.readError();
        viewer.unload();
        dialogs.messageBox(failureMessage("read", reason), ui::MessageIcon::Critical);
        return;
    }
    frm.showModal();
}

}  // namespace padrune
