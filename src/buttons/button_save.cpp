// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "button_save.h"

#include "buttons/frm_wcs.h"
#include "buttons/load_control.h"
#include "store/programming_store.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QLineEdit>

#include <array>

namespace padrune {

namespace {

// What Save says, per control. The wording differs between the groups and within them, and
// every blank is as the users know it: each notice's first line ends in a blank, the WCS
// notices' second line starts with one, and the bottom button's and hat's lack the full stop.
constexpr QStringView kUpWCS1 = u"You must enter a code for the Rocker Up Position";
constexpr QStringView kUpWCS = u"You did not enter any codes for the Rocker Up Position!";
constexpr QStringView kUpFCSTop = u"You must enter codes for the Rocker Up Position on the FCS!";
constexpr QStringView kUpFCS = u"You must enter codes for the Rocker Up on the FCS!";
constexpr QStringView kUpHat = u"You must enter codes for the Rocker Up on the HAT!";

constexpr QStringView kMidWCS =
    u"You did not enter codes for the Rocker Middle Position. \r\n Using codes for the Rocker Up position.";
constexpr QStringView kDownWCS =
    u"You did not enter codes for the Rocker Down Position. \r\n Using codes for the Rocker Up Position.";
constexpr QStringView kMidFCS =
    u"You did not enter any codes into the Rocker Middle Position. \r\nUsing codes for the Rocker Up Position.";
constexpr QStringView kDownFCS =
    u"You did not enter any codes into the Rocker Down Position. \r\nUsing codes for the Rocker Up Position.";
constexpr QStringView kMidHat =
    u"You did not enter any codes into the Rocker Middle Position. \r\nUsing codes for the Rocker Up Position";
constexpr QStringView kDownHat =
    u"You did not enter any codes into the Rocker Down Position. \r\nUsing codes for the Rocker Up Position";

struct SaveMessages {
    ControlId control;
    QStringView up;      // the refusal of an empty Up code
    QStringView middle;  // the notice that Middle takes Up's code and remark
    QStringView down;    // the same for Down
};

constexpr std::array<SaveMessages, kControlCount> kMessages{{
    {ControlId::WCS1, kUpWCS1, kMidWCS, kDownWCS},
    {ControlId::WCS2, kUpWCS, kMidWCS, kDownWCS},
    {ControlId::WCS3, kUpWCS, kMidWCS, kDownWCS},
    {ControlId::WCS4, kUpWCS, kMidWCS, kDownWCS},
    {ControlId::WCS5, kUpWCS, kMidWCS, kDownWCS},
    {ControlId::WCS6, kUpWCS, kMidWCS, kDownWCS},
    {ControlId::FCSTop, kUpFCSTop, kMidFCS, kDownFCS},
    {ControlId::FCSMid, kUpFCS, kMidFCS, kDownFCS},
    {ControlId::FCSBottom, kUpFCS, kMidHat, kDownHat},
    {ControlId::HatUp, kUpHat, kMidHat, kDownHat},
    {ControlId::HatDown, kUpHat, kMidHat, kDownHat},
    {ControlId::HatLeft, kUpHat, kMidHat, kDownHat},
    {ControlId::HatRight, kUpHat, kMidHat, kDownHat},
}};
static_assert(inControlOrder(kMessages));

// One rocker position below Up: stored as typed when its code box holds anything (blanks
// count), else filled from Up, code and remark, in the store and in its boxes.
void savePosition(QString &code, QString &remark, QLineEdit *codeBox, QLineEdit *remarkBox, const FrmWCS &frm,
                  QStringView notice, ui::Dialogs &dialogs)
{
    if (!codeBox->text().isEmpty()) {
        code = codeBox->text();
        remark = remarkBox->text();
        return;
    }
    dialogs.messageBox(notice.toString(), ui::MessageIcon::Exclamation);
    code = frm.txtUp->text();
    remark = frm.txtUpRemark->text();
    ui::fillBox(codeBox, code);
    ui::fillBox(remarkBox, remark);
}

void save(ProgrammingStore &store, FrmWCS &frm, ui::Dialogs &dialogs)
{
    const KeyTarget current = controlOfKey(store.CurrentControl);
    const ControlId *control = std::get_if<ControlId>(&current);
    if (!control)
        return;
    const SaveMessages &messages = kMessages[indexOf(*control)];
    if (frm.txtUp->text().isEmpty()) {
        dialogs.messageBox(messages.up.toString(), ui::MessageIcon::Critical);
        return;
    }
    RockerSet &r = store.rocker(*control);
    r.Up = frm.txtUp->text();
    r.UpRemark = frm.txtUpRemark->text();
    savePosition(r.Mid, r.MidRemark, frm.txtMid, frm.txtMidRemark, frm, messages.middle, dialogs);
    savePosition(r.Down, r.DownRemark, frm.txtDown, frm.txtDownRemark, frm, messages.down, dialogs);
    showRowRemarks(frm, controlInfo(*control).summaryRow, r);
}

}  // namespace

QString upCodeRefusal(ControlId control)
{
    return kMessages[indexOf(control)].up.toString();
}

void saveButton(ProgrammingStore &store, FrmWCS &frm, ui::Dialogs &dialogs)
{
    save(store, frm, dialogs);
    frm.txtUp->setFocus();
}

}  // namespace padrune
