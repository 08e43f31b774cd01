// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

namespace padrune::ui {

class HelpEngine;

// The invisible dialog control through which a window reaches the help engine: set the help
// file and command, then ask it to show help.
class CommonDialog : public QObject {
    Q_OBJECT
public:
    CommonDialog(const QString &name, HelpEngine &engine, QObject *parent);

    void setHelpFile(const QString &file) { helpFile_ = file; }
    QString helpFile() const { return helpFile_; }
    void setHelpCommand(int command) { helpCommand_ = command; }
    int helpCommand() const { return helpCommand_; }

    void showHelp();

private:
    HelpEngine &engine_;
    QString helpFile_;
    int helpCommand_ = 0;
};

}  // namespace padrune::ui
