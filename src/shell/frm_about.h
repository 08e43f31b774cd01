// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"

class QLabel;
class QPushButton;

namespace padrune {

namespace ui {
class Picture;
}

// The About window, shown modally from the editors' Help menu. OK only hides it, so the next
// About finds it where the user left it; its close box destroys it.
class FrmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAbout(ui::Forms &forms);

    ui::Picture *Image2;
    QPushButton *Command1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;

    void Command1_Click();
};

}  // namespace padrune
