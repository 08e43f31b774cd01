// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common_dialog.h"

#include "help_engine.h"

namespace padrune::ui {

CommonDialog::CommonDialog(const QString &name, HelpEngine &engine, QObject *parent) : QObject(parent), engine_(engine)
{
    setObjectName(name);
}

void CommonDialog::showHelp()
{
    engine_.request(helpFile_, helpCommand_);
}

}  // namespace padrune::ui
