// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/form.h"

class QListWidget;
class QPushButton;

namespace padrune {

// The viewer of the written ADV file. Its load reads the file back from disk, so it lists
// exactly what was written; each Create builds a new one.
class FrmADV : public ui::Form {
    Q_OBJECT
public:
    explicit FrmADV(ui::Forms &forms);

    QListWidget *lstADV;
    QPushButton *Command2;

    // Whether the load could not read the file, and why; the list is then empty.
    bool readFailed() const { return readFailed_; }
    QString readError() const { return readError_; }

    void Command2_Click();

protected:
    void onLoad() override;

private:
    bool readFailed_ = false;
    QString readError_;
};

}  // namespace padrune
