#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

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
    const QString name = QFileInfo(arguments.value(0, QStringLiteral("padrune"))).fileName();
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

}  // namespace padrune
