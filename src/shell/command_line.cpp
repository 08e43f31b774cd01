// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "platform/process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace padrune {

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prepares the programming of a programmable throttle and stick and writes it as "
                       "REGISTER.ADV in the current folder, or with FILE, in that file's folder."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("An ADV programming file to open."),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine command;
    // The program's name as it is typed, without the ".exe" Windows adds.
    QString name = QFileInfo(arguments.value(0, QStringLiteral("padrune"))).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    // Worded as the parser words its own complaints.
    const auto refuse = [&](const QString &why) {
        command.exitCode = 1;
        command.error = QStringLiteral("%1: %2\n").arg(name, why);
        return command;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Qt alone knows its own options; it prints them and ends the program itself.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments);
    if (parser.isSet(help)) {
        command.exitCode = 0;
        command.output = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.exitCode = 0;
        command.output = QStringLiteral("%1 %2\n").arg(name, QStringLiteral(PADRUNE_VERSION));
        return command;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(QStringLiteral("Only one FILE can be opened."));
    if (!files.isEmpty())
        command.file = QFileInfo(files.front()).absoluteFilePath();
    return command;
}

int answer(const CommandLine &command)
{
    if (platform::standardStreamsReachUser()) {
        std::fputs(qPrintable(command.output), stdout);
        std::fputs(qPrintable(command.error), stderr);
        std::fflush(stdout);
    } else {
        platform::showAnswerInABox(command.output + command.error, !command.error.isEmpty());
    }
    return command.exitCode.value_or(0);
}

std::optional<int> answerWithoutWindows(int &argc, char **argv)
{
    // A core application alone needs no display; it goes before the real one is made.
    const QCoreApplication core(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Qt's own options are listed only by the application that knows them, and they make the
    // command line look wrong to a core application, so anything but a plain help or version
    // waits for the real one.
    if (arguments.contains(QLatin1String("--help-all")))
        return std::nullopt;
    const CommandLine command = readCommandLine(arguments);
    if (!command.exitCode || command.output.isEmpty())
        return std::nullopt;
    return answer(command);
}

}  // namespace padrune
