// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_harness.h"

#include "format/adv_file.h"
#include "format/code_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace padrune::test {

// The recording help engine, no settings and the default recovery folder.
ProgramHarness::ProgramHarness() : ProgramHarness(help, nullptr, QString())
{}

ProgramHarness::ProgramHarness(ui::HelpEngine &helpEngine) : ProgramHarness(helpEngine, nullptr, QString())
{}

ProgramHarness::ProgramHarness(platform::UserSettings &settings) : ProgramHarness(help, &settings, QString())
{}

ProgramHarness::ProgramHarness(const QString &recoveryFolder, platform::UserSettings *settings)
    : ProgramHarness(help, settings, recoveryFolder)
{}

// Members are built in declaration order, so dialogs and help exist before forms takes them, dir
// before guard names its lock file in it, and data before the default recovery folder is placed
// inside it; an empty recoveryFolder picks that default.
ProgramHarness::ProgramHarness(ui::HelpEngine &helpEngine, platform::UserSettings *settings,
                               const QString &recoveryFolder)
    : forms(dialogs, helpEngine),
      guard(dir.filePath(QStringLiteral("padrune.lock"))),
      recoveryFolder_(recoveryFolder.isEmpty() ? data.filePath(QStringLiteral("recovery")) : recoveryFolder)
{
    // The old working directory is kept for the destructor, and the program is made only after the
    // switch, so relative paths such as the ADV file resolve inside dir.
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir.path());
    mod = std::make_unique<ModMain>(forms, guard, settings, recoveryFolder_);
    // The spy is attached as soon as the program exists, so it catches programEnded from any point
    // of the test.
    ended = std::make_unique<QSignalSpy>(mod.get(), &ModMain::programEnded);
}

ProgramHarness::~ProgramHarness()
{
    // A test that already ended the program does not have its exit sequence run a second time.
    if (!mod->ended())
        mod->ExitProgram();
    // The spy goes before the program it watches, the program before flushDeletes lets its
    // windows' deferred deletions run, and the working directory is restored last.
    ended.reset();
    mod.reset();
    flushDeletes();
    QDir::setCurrent(previousDir_);
}

::testing::AssertionResult ProgramHarness::startAndContinue(const std::optional<QString> &gameName)
{
    if (!mod->start())
        return ::testing::AssertionFailure()
               << "the program did not start: "
               << (dialogs.shown.empty() ? std::string("no box said why") : dialogs.shown.back().text.toStdString());
    // The name is queued before Continue so the input box that Continue opens takes it; nullopt
    // answers Cancel.
    dialogs.inputs.push_back(gameName);
    mod->frmIntro->cmdContinue_Click();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult choose(ui::Form &editor, const char *entryName)
{
    // findChild searches all of the editor's descendants by object name.
    auto *entry = editor.findChild<QAction *>(QString::fromLatin1(entryName));
    if (!entry)
        return ::testing::AssertionFailure() << editor.objectName().toStdString() << " has no menu entry " << entryName;
    entry->trigger();
    return ::testing::AssertionSuccess();
}

QStringList fileLines()
{
    // A relative name, so the file is read from the current folder, which the harness set to its
    // temporary dir.
    QFile file(QString::fromLatin1(adv::kADVFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QString text = adv::decode(file.readAll());
    // The file ends in CR LF; dropping those two characters keeps split from adding an empty last
    // line, so "A\r\nB\r\n" gives {"A", "B"}.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

void flushDeletes()
{
    // Deferred deletions are sent explicitly rather than left to processEvents; processEvents then
    // handles whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace padrune::test
