// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"
#include "store/store_change.h"
#include "ui/form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace padrune {

namespace ui {
class LineControl;
}

// The button editor: the codes and remarks of one control for the three rocker positions,
// a caption line naming the control and the game, and the remarks of the control's group.
class FrmWCS : public ui::Form {
    Q_OBJECT
public:
    // change: how Save changes the game, one step of its history.
    FrmWCS(ui::Forms &forms, const ProgrammingStore &store, StoreChange change);

    // One row of the remark summary: its label and the Up, Middle and Down remark boxes.
    struct SummaryRow {
        QLabel *label;
        QLineEdit *up;
        QLineEdit *mid;
        QLineEdit *down;
    };
    static constexpr int kSummaryRows = 7;

    QLabel *lblCaption;
    QLabel *lblWCSCode;
    QLineEdit *txtUp;
    QLineEdit *txtMid;
    QLineEdit *txtDown;
    QLabel *lblWCSRemark;
    QLineEdit *txtUpRemark;
    QLineEdit *txtMidRemark;
    QLineEdit *txtDownRemark;
    QPushButton *cmdSave;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label3;
    ui::LineControl *Line1;
    std::array<SummaryRow, kSummaryRows> summary;  // rows 1 to 7: lblSave1, txtSave1Up, ...
    QLabel *Label2;
    QLabel *Label1;
    QLabel *Label6;

    // Row 1 to 7 of the summary.
    SummaryRow &summaryRow(int row) { return summary.at(static_cast<std::size_t>(row - 1)); }

    // Sets a row's label, and with it the names a screen reader gives its three boxes.
    void setSummaryRowCaption(int row, const QString &caption);
    void setSummaryRowVisible(int row, bool visible);

    void cmdSave_Click();

    // The six boxes' texts as the fields of the control they show; and those boxes filled so.
    RockerSet boxTexts() const;
    void showBoxTexts(const RockerSet &texts);

Q_SIGNALS:
    // The user changed the text of one of the six boxes.
    void typed();

private:
    const ProgrammingStore &store_;
    StoreChange change_;
};

}  // namespace padrune
