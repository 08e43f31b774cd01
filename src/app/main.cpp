// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help/help_window_engine.h"
#include "platform/data_folder.h"
#include "platform/font_face.h"
#include "platform/portable_folder.h"
#include "platform/process.h"
#include "platform/running_mark.h"
#include "platform/single_copy_guard.h"
#include "platform/user_settings.h"
#include "shell/command_line.h"
#include "shell/mod_main.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/picture.h"
#include "ui/system_fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Before Qt opens anything in the place of a stream closed by whoever started the program.
    padrune::platform::holdStandardStreams();
    // Every answer of the command line comes before the window system is needed.
    const padrune::CommandLine command = padrune::readCommandLine(argc, argv);
    if (command.exitCode)
        return padrune::answer(command);
    if (command.task == padrune::FileTask::Card || command.task == padrune::FileTask::Kneeboard) {
        // The card and the kneeboard are drawn: fonts and painting, but no display. The offscreen
        // platform whatever the environment says (on Windows the system's own, which needs none
        // and is the one shipped), and Qt's options are not passed on, so that none can ask for
        // another.
#ifdef Q_OS_WIN
        // The DPI awareness the manifest gives, as keepDpiAwarenessOfManifest() tells it: else Qt
        // tries to change it and, where the system cannot, complains on standard error.
        qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=2");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        int guiArgc = 1;
        char *guiArgv[] = {argv[0], nullptr};
        const QGuiApplication gui(guiArgc, guiArgv);
        return padrune::answer(padrune::runFileTask(command));
    }
    if (command.task != padrune::FileTask::None) {
        // Files checked or compared in a terminal: no window system, a core application alone.
        int coreArgc = argc;
        const QCoreApplication core(coreArgc, argv);
        return padrune::answer(padrune::runFileTask(command));
    }
    // While it lives, Padrune's installer and uninstaller find the program running.
    const padrune::platform::RunningMark running;
    padrune::platform::keepDpiAwarenessOfManifest();
    QApplication app(argc, argv);
    // Ties the windows to the installed desktop entry, so the desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PADRUNE_APP_ID));
    // The program ends through its own exit sequence, never because no window is visible
    // (none is while the game-name box is open).
    QApplication::setQuitOnLastWindowClosed(false);

    using namespace padrune;
    platform::keepQtSettingsInPortableFolder();
    ui::useFacesOfSystemFonts(platform::systemFontFace);
    ui::QtDialogs dialogs = programBoxes();
    HelpWindowEngine help;
    ui::Forms forms(dialogs, help);
    dialogs.showOver(forms);
    forms.setWindowIcon(ui::iconFromFolder(QStringLiteral(":/padrune/icon")));
    QApplication::setWindowIcon(forms.windowIcon());

    platform::SingleCopyGuard guard;
    // The recent games; settings that cannot be used leave the list to this run alone.
    platform::UserSettings settings;
    // What is in no file is kept for recovery in the user's data folder.
    ModMain mod(forms, guard, &settings, platform::userDataFolder() + QStringLiteral("/recovery"));
    QObject::connect(&mod, &ModMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A session that ends may end the program without a close request: what is in no file is
    // kept first, the last typing too.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mod, [&mod] { mod.keepForRecoveryNow(); });
    // A logout, a shutdown or kill: the program ends as Exit ends it, the last typing kept and
    // on disk, the handover's socket gone.
    platform::onTerminationRequest(&mod, [&mod] { mod.ExitProgram(); });
    const int status = mod.start(command.file) ? QApplication::exec() : mod.exitStatus();
    // What was said on standard error on the way (a lock or settings that could not be used)
    // counts as the program's output: lost, it makes the status 1.
    return platform::exitStatus(status, platform::executableBaseName());
}
