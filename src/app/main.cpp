// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/code_page.h"
#include "platform/single_copy_guard.h"
#include "shell/command_line.h"
#include "shell/help_window_engine.h"
#include "shell/mod_main.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/picture.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = padrune::answerWithoutWindows(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    const padrune::CommandLine command = padrune::readCommandLine(QCoreApplication::arguments());
    if (command.exitCode)
        return padrune::answer(command);
    // Ties the windows to the installed desktop entry, so the desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PADRUNE_APP_ID));
    // The program ends through its own exit sequence, never because no window is visible
    // (none is while the game-name box is open).
    QApplication::setQuitOnLastWindowClosed(false);

    using namespace padrune;
    ui::QtDialogs dialogs(QString::fromLatin1(kApplicationTitle), adv::canEncode);
    HelpWindowEngine help;
    ui::Forms forms(dialogs, help);
    dialogs.showOver(forms);
    forms.setWindowIcon(ui::iconFromFolder(QStringLiteral(":/padrune/icon")));
    QApplication::setWindowIcon(forms.windowIcon());

    platform::SingleCopyGuard guard;
    ModMain mod(forms, guard);
    QObject::connect(&mod, &ModMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!mod.start(command.file))
        return 0;
    return QApplication::exec();
}
