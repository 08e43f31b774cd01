// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_about.h"

#include "ui/controls.h"
#include "ui/picture.h"

#include <QLabel>
#include <QPushButton>

namespace padrune {

FrmAbout::FrmAbout(ui::Forms &forms)
    : ui::Form(forms, QStringLiteral("frmAbout"), QStringLiteral("Padrune"), 4260, 2595, ui::FrameButtons::None)
{
    using ui::Face;
    QWidget *c = client();
    constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
    Image2 = new ui::Picture(c, QStringLiteral("Image2"), {120, 0, 4095, 1575}, QStringLiteral(":/padrune/about.png"));
    Image2->setAccessibleName(QStringLiteral("Padrune, beside the WCS throttle and the FCS stick"));
    Command1 =
        ui::addButton(c, QStringLiteral("Command1"), {3120, 1440, 735, 495}, QStringLiteral("&OK"), ui::kSansSerifBold);
    Label2 = ui::addLabel(c, QStringLiteral("Label2"), {240, 1680, 2535, 255}, QStringLiteral("Programmed By:"),
                          ui::kArial, kCentred);
    Label3 = ui::addLabel(c, QStringLiteral("Label3"), {240, 1920, 2535, 375}, QStringLiteral("The Padrune Team"),
                          {Face::Arial, 14.25, false, true}, kCentred);
    // Black, as the window's text is: its colours are the window's own, whatever the theme.
    Label4 = ui::addLabel(c, QStringLiteral("Label4"), {240, 2280, 2535, 255},
                          QStringLiteral("Version " PADRUNE_VERSION), ui::kArial, kCentred);
    // The button stands in front of the picture, which reaches down behind it.
    Command1->raise();
    Command1->setDefault(true);
    Command1->setFocus();
    // Escape leaves the window as OK does: hidden, where the user left it.
    setCancelButton(Command1);
    setHelpTopic(QStringLiteral("contents"));
    ui::onClick(Command1, [this] { Command1_Click(); });
}

void FrmAbout::Command1_Click()
{
    hideForm();
}

}  // namespace padrune
