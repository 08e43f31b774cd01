// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"
#include "store/store_change.h"
#include "ui/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace padrune {

namespace ui {
class CommonDialog;
class LineControl;
}  // namespace ui

// The throttle editor: game type, rate, step counts and the codes or sequence of the type.
class FrmThrottle : public ui::Form {
    Q_OBJECT
public:
    // change: how Save and a game type chosen change the game, one step of its history each.
    FrmThrottle(ui::Forms &forms, const ProgrammingStore &store, StoreChange change);

    // The ten value boxes' texts, as the store's throttle values hold them (kThrottleFields);
    // and those boxes filled so.
    using ValueTexts = std::array<QString, kThrottleFields.size()>;
    ValueTexts boxTexts() const;
    void showBoxTexts(const ValueTexts &texts);
    // The box that shows a throttle value of kThrottleFields.
    QLineEdit *valueBox(QString ProgrammingStore::*field) const;

    QGroupBox *frmGameType;
    QRadioButton *optType0;
    QRadioButton *optType1;
    QRadioButton *optType2;
    QLabel *lblRate;
    QLineEdit *txtRate;
    QLabel *lblThrottleSteps;
    QLineEdit *txtThrottleSteps;
    QLabel *lblABSteps;
    QLineEdit *txtABSteps;
    ui::LineControl *Line2;
    QLabel *lblGame1;
    QLineEdit *txtIncThrottle;
    QLineEdit *txtIncAB;
    QLineEdit *txtABEntry;
    QLabel *lblIncThrottle;
    QLabel *lblIncAB;
    QLabel *lblABEntry;
    QLineEdit *txtDecThrottle;
    QLineEdit *txtDecAB;
    QLineEdit *txtABExit;
    QLabel *lblDecThrottle;
    QLabel *lblDecAB;
    QLabel *lblABExit;
    ui::LineControl *Line3;
    QLabel *lblGame2Sequence;
    QLabel *lblGame2;
    QLineEdit *txtThrottleSequence;
    ui::LineControl *Line1;
    QPushButton *cmdSave;
    ui::CommonDialog *CMDialog1;

    void optType0_Click();
    void optType1_Click();
    void optType2_Click();
    void cmdSave_Click();

Q_SIGNALS:
    // The user changed the text of a value box, or chose a game type (which lays the boxes
    // out anew).
    void typed();

private:
    const ProgrammingStore &store_;
    StoreChange change_;
};

}  // namespace padrune
