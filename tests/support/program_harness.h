// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/single_copy_guard.h"
#include "qt_printers.h"
#include "scripted_dialogs.h"
#include "session_access.h"
#include "shell/mod_main.h"
#include "ui/forms.h"

#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace padrune::test {

// A whole program for one test: scripted boxes, a recording help engine, its own lock file,
// and a fresh temporary working directory (the ADV file lands there). A program that has not
// ended when the harness goes runs its exit sequence then, as the user's Exit would.
//
// The helpers that drive it return whether they got where they were meant to: assert on them
// (ASSERT_TRUE(h.startAndContinue())), so that a test that did not get there stops.
class ProgramHarness {
public:
    ProgramHarness();
    // With another help engine than the recording one, such as the real one.
    explicit ProgramHarness(ui::HelpEngine &helpEngine);
    // With settings that keep the recent games, such as a file in a test's own folder; without,
    // a program keeps them for its run only.
    explicit ProgramHarness(platform::UserSettings &settings);
    // With the games kept for recovery in the folder, as a run of the program before left them
    // there; the settings as above, or none.
    explicit ProgramHarness(const QString &recoveryFolder, platform::UserSettings *settings = nullptr);
    ~ProgramHarness();

    ScriptedDialogs dialogs;
    RecordingHelp help;
    ui::Forms forms;
    QTemporaryDir dir;
    // The user's data folder of this program: its games kept for recovery.
    QTemporaryDir data;
    platform::SingleCopyGuard guard;
    std::unique_ptr<ModMain> mod;
    std::unique_ptr<QSignalSpy> ended;

    // Start-up and Continue with the given game name (nullopt: Cancel).
    [[nodiscard]] ::testing::AssertionResult startAndContinue(
        const std::optional<QString> &gameName = QStringLiteral("Demo"));

    QString path(const QString &name) const { return dir.filePath(name); }
    // Where the program keeps its games for recovery, unless the harness was given a folder.
    QString recoveryFolder() const { return recoveryFolder_; }
    ProgrammingStore &store() { return SessionAccess::store(mod->session); }

private:
    ProgramHarness(ui::HelpEngine &helpEngine, platform::UserSettings *settings, const QString &recoveryFolder);

    QString previousDir_;
    QString recoveryFolder_;
};

// Lets deferred deletions of unloaded windows happen.
void flushDeletes();

// The lines of REGISTER.ADV in the current folder, each without its CR LF.
QStringList fileLines();

// Chooses a menu entry of an editor, by its name on that editor; fails where it has none.
[[nodiscard]] ::testing::AssertionResult choose(ui::Form &editor, const char *entryName);

}  // namespace padrune::test
