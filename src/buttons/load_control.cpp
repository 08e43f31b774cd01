// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "load_control.h"

#include "buttons/frm_wcs.h"
#include "store/programming_store.h"
#include "ui/controls.h"

#include <QLineEdit>

namespace padrune {

namespace {

void showRemarks(const ProgrammingStore &store, FrmWCS &frm, ControlGroup group)
{
    // Marks which of the seven summary rows this group fills; rows that no control of the group
    // names are hidden below, so rows of the other group never stay visible.
    std::array<bool, FrmWCS::kSummaryRows> used{};
    for (const ControlKeyInfo &info : kControlKeys) {
        if (info.group != group)
            continue;
        showRowRemarks(frm, info.summaryRow, store.rocker(info.control));
        // The caption is set along with the remarks, which also renames the row's three boxes for
        // a screen reader.
        frm.setSummaryRowCaption(info.summaryRow, info.rowLabel.toString());
        used[static_cast<std::size_t>(info.summaryRow - 1)] = true;
    }
    for (int row = 1; row <= FrmWCS::kSummaryRows; ++row)
        frm.setSummaryRowVisible(row, used[static_cast<std::size_t>(row - 1)]);
}

}  // namespace

void loadButtonControl(const ProgrammingStore &store, FrmWCS &frm, ControlId control)
{
    const RockerSet &r = store.rocker(control);
    ui::fillBox(frm.txtUp, r.Up);
    ui::fillBox(frm.txtUpRemark, r.UpRemark);
    ui::fillBox(frm.txtMid, r.Mid);
    ui::fillBox(frm.txtMidRemark, r.MidRemark);
    ui::fillBox(frm.txtDown, r.Down);
    ui::fillBox(frm.txtDownRemark, r.DownRemark);
    // The summary shows the whole group of the loaded control, its WCS rows or its FCS rows, read
    // from the store rather than from the boxes.
    if (controlInfo(control).group == ControlGroup::WCS)
        ShowWCSRemarks(store, frm);
    else
        ShowFCSRemarks(store, frm);
}

void showRowRemarks(FrmWCS &frm, int row, const RockerSet &control)
{
    // row must be 1 to 7: summaryRow uses std::array::at, which throws std::out_of_range
    // otherwise.
    const FrmWCS::SummaryRow &r = frm.summaryRow(row);
    ui::fillBox(r.up, control.UpRemark);
    ui::fillBox(r.mid, control.MidRemark);
    ui::fillBox(r.down, control.DownRemark);
}

void ShowWCSRemarks(const ProgrammingStore &store, FrmWCS &frm)
{
    showRemarks(store, frm, ControlGroup::WCS);
}

void ShowFCSRemarks(const ProgrammingStore &store, FrmWCS &frm)
{
    showRemarks(store, frm, ControlGroup::FCS);
}

}  // namespace padrune
