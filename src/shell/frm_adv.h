// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"

#include <QByteArrayView>

class QListWidget;
class QPushButton;

namespace padrune {

// The viewer of the written ADV file. It lists the bytes the Create has just written, line by
// line, so it shows exactly what was written and not whatever has the name by then (another
// program may have replaced it meanwhile); each Create builds a new one.
class FrmADV : public ui::Form {
    Q_OBJECT
public:
    explicit FrmADV(ui::Forms &forms);

    QListWidget *lstADV;
    QPushButton *Command2;

    // Lists the file's bytes, one entry per line; false, with the reason, where the text
    // cannot be converted from the code page (the list stays empty).
    bool listFile(QByteArrayView bytes, QString *reason);

    void Command2_Click();

protected:
    void onLoad() override;
};

}  // namespace padrune
