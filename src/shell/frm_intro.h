// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"

class QLabel;
class QPushButton;

namespace padrune {

class ModMain;

namespace ui {
class Picture;
}

// The start window: intro text, picture and Continue.
class FrmIntro : public ui::Form {
    Q_OBJECT
public:
    FrmIntro(ui::Forms &forms, ModMain &mod);

    QLabel *lblCaption;
    ui::Picture *Image1;
    QPushButton *cmdContinue;

    static QString introText();

    void cmdContinue_Click();

protected:
    void onLoad() override;

private:
    ModMain &mod_;
};

}  // namespace padrune
