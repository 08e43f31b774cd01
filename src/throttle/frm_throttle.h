// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace padrune {

struct ProgrammingStore;

namespace ui {
class CommonDialog;
class LineControl;
}  // namespace ui

// The throttle editor: game type, rate, step counts and the codes or sequence of the type.
class FrmThrottle : public ui::Form {
    Q_OBJECT
public:
    FrmThrottle(ui::Forms &forms, ProgrammingStore &store);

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

private:
    ProgrammingStore &store_;
};

}  // namespace padrune
