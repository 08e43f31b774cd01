// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace padrune {

// A command on files that runs without windows.
enum class FileTask { None, Check, Diff, Csv, Card, Kneeboard };

// What the command line asks for: padrune [FILE], --check [--ignore ID,...] FILE..., --diff A B, --csv FILE,
// --card FILE -o OUT [--dpi N], --kneeboard FILE -o FOLDER [--night] [--size WxH], --help,
// --help-all, --version, and Qt's own options, which Qt takes itself.
struct CommandLine {
    // The programming file to open: the system's bytes for its name, exactly as given (a name
    // need not be valid text), made absolute from the folder the program was started in;
    // empty when none was given.
    QByteArray file;
    // Set when the program is not to run: it prints output and error and ends with this code.
    std::optional<int> exitCode;
    QString output;  // for standard output: the help or the version
    // For standard output after it, byte for byte: a file's bytes (--csv's spreadsheet file).
    QByteArray outputBytes;
    QString error;  // for standard error: what is wrong with the command line
    // The program's name as it was started, without ".exe": its messages begin with it.
    QString program;
    // --check, --diff, --csv, --card or --kneeboard, and the files it is about, as the system
    // names them.
    FileTask task = FileTask::None;
    QList<QByteArray> taskFiles;
    // --check --ignore: the ids of the findings to leave out, each one --check knows.
    QStringList ignored;
    // What --card and --kneeboard write (-o): the card's PDF or PNG file, the kneeboard's folder.
    QByteArray taskOutput;
    int dpi = 0;          // --card's PNG: its resolution
    QSize kneeboardSize;  // --kneeboard: its pages' size in pixels
    bool night = false;   // --kneeboard: the night pages instead of the day pages
};

// Reads the program's arguments as the system hands them over, the program's name first; it
// only reads them, and runs nothing (runFileTask runs the tasks on files). Qt's
// own options (-platform, -display, -style ...) and their values are known and passed over:
// the application takes them once it exists. Needs a QCoreApplication, for the help's usage
// line.
CommandLine readCommandLine(const QList<QByteArray> &arguments);

// For a command line on which the program is not to run: prints its output and error and
// gives the exit code, 1 where what was printed could not all be written; for a task on files
// (runFileTask), 2, also where it had something to print on a stream that was closed.
int answer(const CommandLine &command);

// Runs the --check, --diff, --csv, --card or --kneeboard the command line asks for: the command
// line with its output, error and exit code. --card and --kneeboard need a QGuiApplication, for
// fonts and painting; the others a QCoreApplication.
CommandLine runFileTask(CommandLine command);

// Reads the command line before the program needs a window system, so that the help, the
// version and every mistake are answered in a terminal without a display, with their exit
// code. Call it first thing in main.
CommandLine readCommandLine(int argc, char **argv);

}  // namespace padrune
