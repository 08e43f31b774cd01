// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace padrune {

// What the command line asks for: padrune [FILE], --help, --version.
struct CommandLine {
    // The programming file to open, absolute, taken relative to the folder the program was
    // started in; empty when none was given.
    QString file;
    // Set when the program is not to run: it prints output and error and ends with this code.
    std::optional<int> exitCode;
    QString output;  // for standard output: the help or the version
    QString error;   // for standard error: what is wrong with the command line
};

// Reads the program's arguments, the program's name first (QCoreApplication::arguments(), from
// which Qt has taken its own options).
CommandLine readCommandLine(const QStringList &arguments);

// For a command line on which the program is not to run: prints its output and error and
// gives the exit code.
int answer(const CommandLine &command);

// Answers --help and --version before the program needs a window system, so that they work
// in a terminal without a display; the exit code then, nothing when the program is to go on
// (everything else, Qt's own options and a wrong command line among them, is read once the
// application exists). Call it first thing in main.
std::optional<int> answerWithoutWindows(int &argc, char **argv);

}  // namespace padrune
