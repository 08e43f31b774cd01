// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "card/kneeboard_layout.h"
#include "platform/file_name.h"
#include "platform/process.h"
#include "platform/read_file.h"
#include "shell/card_commands.h"
#include "shell/check_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace padrune {

namespace {

// The options Qt takes from the command line itself: the application's, the widgets' and the
// X11 window system plugin's. Known here, so that they are no mistake before the application
// exists to take them, and listed by --help-all.
struct QtOption {
    const char *name;
    const char *value;  // nullptr: the option takes none
    const char *description;
};

constexpr QtOption kQtOptions[] = {
    {"platform", "name[:options]", "The window system plugin to use: xcb, wayland, offscreen and others."},
    {"platformpluginpath", "path", "Where to look for window system plugins."},
    {"platformtheme", "theme", "The platform theme to use."},
    {"plugin", "plugin", "A further plugin to load; can be given more than once."},
    {"qwindowgeometry", "geometry", "The first window's size and place, as X11 writes them: 100x100+50+50."},
    {"qwindowicon", "icon", "The windows' icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"reverse", nullptr, "Lays the windows out from right to left (to try a layout)."},
    {"session", "session", "Restores the program of an earlier session."},
    {"style", "style", "The style of the controls, such as Fusion."},
    {"stylesheet", "file", "A Qt style sheet to apply."},
    {"widgetcount", nullptr, "Says at the end how many widgets were left and how many there were at most."},
    {"qmljsdebugger", "value", "Starts Qt's QML debugger (Padrune has no QML)."},
    {"display", "display", "X11: the display to use instead of $DISPLAY."},
    {"name", "name", "X11: the program's instance name, for the window manager."},
    {"visual", "id", "X11: the visual to use."},
    {"nograb", nullptr, "X11: never grab the mouse (for debuggers)."},
    {"dograb", nullptr, "X11: grab the mouse even under a debugger."},
    {"geometry", "geometry", "X11: the same as -qwindowgeometry."},
    {"title", "title", "X11: the same as -qwindowtitle."},
    {"icon", "icon", "X11: the same as -qwindowicon."},
};

// withQtOptions: Qt's options shown in the help too (--help-all); they are known either way.
void setUp(QCommandLineParser &parser, bool withQtOptions)
{
    parser.setApplicationDescription(
        QStringLiteral("Prepares the programming of a programmable throttle and stick and writes it as "
                       "REGISTER.ADV in the current folder, or with FILE, in that file's folder."));
    // Qt's options are words after one dash, as Qt reads them: -platform is no run of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("An ADV programming file to open."),
                                 QStringLiteral("[FILE]"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("check"),
        QStringLiteral("Checks each FILE for mistakes, without windows, and prints each as compilers do: "
                       "FILE:LINE: warning: what; a FILE that is - is standard input. Exit status 0 when every "
                       "file is clean, 1 with errors or warnings, 2 when a file cannot be read.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("ignore"),
        QCoreApplication::translate("CommandLine",
                                    "With --check: leaves out the findings with these ids, such as same-code, as if "
                                    "they were not found; several ids are separated by commas."),
        QCoreApplication::translate("CommandLine", "ID[,ID...]")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("csv"),
        QCoreApplication::translate("CommandLine",
                                    "Prints the game of the ADV file FILE as a spreadsheet file (CSV, UTF-8) on "
                                    "standard output, without windows. Exit status 0, or 2 when the file cannot be "
                                    "read.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("diff"),
        QStringLiteral("Prints what differs between the games of two files, FILE and a second one, control by "
                       "control and position by position, in a unified form. Exit status 0 when they are the "
                       "same, 1 when they differ, 2 when a file cannot be read.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("card"),
        QCoreApplication::translate("CommandLine",
                                    "Draws the reference card of the ADV file FILE into the file OUT (-o), without "
                                    "windows: a PDF, or a PNG picture where OUT ends in .png. Exit status 0, or 2 "
                                    "when the file cannot be read or OUT cannot be written.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("dpi"),
                           QCoreApplication::translate("CommandLine",
                                                       "With --card and a PNG file: its resolution, 150, 300 or 600 "
                                                       "dots per inch (300 unless given)."),
                           QStringLiteral("N")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("kneeboard"),
        QCoreApplication::translate(
            "CommandLine",
            "Draws the kneeboard pages of the ADV file FILE as PNG pictures into the folder FOLDER (-o), which must "
            "exist, without windows: a page for each rocker position and one for the throttle, named after the "
            "game, such as Game-1-up.png. Exit status 0, or 2 when the file cannot be read or a page cannot be "
            "written.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("night"), QCoreApplication::translate("CommandLine",
                                                             "With --kneeboard: the night pages, dim on black "
                                                             "(Game-night-1-up.png ...), instead of the day pages.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("size"),
                           QCoreApplication::translate("CommandLine",
                                                       "With --kneeboard: the pages' size in pixels, 768x1152 unless "
                                                       "given; 1536x2048 for larger screens."),
                           QStringLiteral("WxH")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                           QCoreApplication::translate("CommandLine",
                                                       "With --card: the file to write, OUT; with --kneeboard: the "
                                                       "folder to write the pages in, FOLDER."),
                           QStringLiteral("OUT")));
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description),
                                  qt.value ? QString::fromLatin1(qt.value) : QString());
        if (!withQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The options that ask for a command on files.
constexpr const char *kFileTasks[] = {"check", "diff", "csv", "card", "kneeboard"};

// Whether the arguments (the program's name first) ask for a command on files, however the
// option is spelt: --check, or -check as the parser takes it too (and --check=... wrongly). Up
// to "--", after which every argument is a file. For a command line the parser refuses.
bool asksForAFileTask(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QStringView argument = arguments[i];
        if (argument == u"--")
            break;
        if (!argument.startsWith(u'-'))
            continue;
        QStringView name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
            name = name.first(equals);
        for (const char *task : kFileTasks) {
            if (name == QLatin1String(task))
                return true;
        }
    }
    return false;
}

// The resolution --dpi names; 0 for anything else.
int dpiOf(const QString &value)
{
    bool number = false;
    const int dpi = value.toInt(&number);
    const bool known = std::find(kCardPictureDpis.begin(), kCardPictureDpis.end(), dpi) != kCardPictureDpis.end();
    return number && known ? dpi : 0;
}

// The page size --size names, WIDTHxHEIGHT; an invalid size for anything else.
QSize pageSizeOf(const QString &value)
{
    static const QRegularExpression kSize(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = kSize.match(value);
    if (!match.hasMatch())
        return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const auto within = [](int side) { return side >= card::kLeastKneeboardSide && side <= card::kMostKneeboardSide; };
    return within(size.width()) && within(size.height()) ? size : QSize();
}

// --card FILE -o OUT [--dpi N] or --kneeboard FILE -o FOLDER [--night] [--size WxH], each
// mistake refused as the other options are.
CommandLine readDrawingTask(CommandLine &command, bool card, const QList<QByteArray> &files,
                            const QCommandLineParser &parser, const QCommandLineParser &raw,
                            const std::function<CommandLine(const QString &)> &refuse)
{
    const QString output = parser.value(QStringLiteral("output"));
    if (card) {
        if (files.size() != 1)
            return refuse(QCoreApplication::translate("CommandLine", "--card needs one FILE, the ADV file to draw."));
        if (output.isEmpty())
            return refuse(
                QCoreApplication::translate("CommandLine", "--card needs -o OUT, the PDF or PNG file to write."));
        const bool png = output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
        if (!png && !output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return refuse(QCoreApplication::translate("CommandLine",
                                                      "--card writes a PDF or a PNG file: OUT must end in .pdf or "
                                                      ".png."));
        if (parser.isSet(QStringLiteral("dpi")) && !png)
            return refuse(QCoreApplication::translate("CommandLine", "--dpi goes with a PNG file."));
        command.dpi =
            parser.isSet(QStringLiteral("dpi")) ? dpiOf(parser.value(QStringLiteral("dpi"))) : kCardPictureDpi;
        if (command.dpi == 0)
            return refuse(QCoreApplication::translate("CommandLine", "--dpi takes 150, 300 or 600."));
        command.task = FileTask::Card;
    } else {
        if (files.size() != 1)
            return refuse(
                QCoreApplication::translate("CommandLine", "--kneeboard needs one FILE, the ADV file to draw."));
        if (output.isEmpty())
            return refuse(QCoreApplication::translate(
                "CommandLine", "--kneeboard needs -o FOLDER, the folder to write its pages in."));
        command.kneeboardSize = parser.isSet(QStringLiteral("size")) ? pageSizeOf(parser.value(QStringLiteral("size")))
                                                                     : card::kKneeboardSize;
        if (!command.kneeboardSize.isValid())
            return refuse(QCoreApplication::translate("CommandLine",
                                                      "--size takes WIDTHxHEIGHT in pixels, each from %1 to %2, such "
                                                      "as 1536x2048.")
                              .arg(card::kLeastKneeboardSide)
                              .arg(card::kMostKneeboardSide));
        command.night = parser.isSet(QStringLiteral("night"));
        command.task = FileTask::Kneeboard;
    }
    command.taskFiles = files;
    // Read byte for byte, as the files are.
    command.taskOutput = raw.value(QStringLiteral("output")).toLatin1();
    return command;
}

}  // namespace

CommandLine readCommandLine(const QList<QByteArray> &arguments)
{
    QStringList shown;
    QStringList bytewise;  // one character a byte, so that each name comes back exactly
    for (const QByteArray &argument : arguments) {
        shown.append(platform::fileNameText(argument));
        bytewise.append(QString::fromLatin1(argument));
    }
    QCommandLineParser parser;
    setUp(parser, false);

    CommandLine command;
    // The program's name as it is typed, without the ".exe" Windows adds.
    QString name = QFileInfo(shown.value(0, QStringLiteral("padrune"))).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    command.program = name;
    // Asked to check, compare or print files, a mistake ends with 2, as diff's trouble does: 1
    // is what was found. As the parser reads it, once it has.
    bool aboutFiles = asksForAFileTask(shown);
    // Worded as the parser words its own complaints.
    const auto refuse = [&](const QString &why) {
        command.exitCode = aboutFiles ? 2 : 1;
        command.error = QStringLiteral("%1: %2\n").arg(name, why);
        return command;
    };
    if (!parser.parse(shown))
        return refuse(parser.errorText());
    aboutFiles = std::any_of(std::begin(kFileTasks), std::end(kFileTasks),
                             [&parser](const char *task) { return parser.isSet(QLatin1String(task)); });
    if (parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser all;
        setUp(all, true);
        command.exitCode = 0;
        command.output = all.helpText();
        return command;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        command.exitCode = 0;
        command.output = parser.helpText();
        return command;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        command.exitCode = 0;
        command.output = QStringLiteral("%1 %2\n").arg(name, QStringLiteral(PADRUNE_VERSION));
        return command;
    }
    // The same command line read byte for byte: options are ASCII, so the file is the same
    // argument, and its name comes back as the system gave it.
    QCommandLineParser raw;
    setUp(raw, false);
    raw.parse(bytewise);
    const bool check = parser.isSet(QStringLiteral("check"));
    const bool diff = parser.isSet(QStringLiteral("diff"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const bool card = parser.isSet(QStringLiteral("card"));
    const bool kneeboard = parser.isSet(QStringLiteral("kneeboard"));
    // The options of --card and --kneeboard mean nothing without them.
    if (parser.isSet(QStringLiteral("output")) && !card && !kneeboard)
        return refuse(QCoreApplication::translate("CommandLine", "-o goes with --card or --kneeboard."));
    if (parser.isSet(QStringLiteral("dpi")) && !card)
        return refuse(QCoreApplication::translate("CommandLine", "--dpi goes with --card."));
    if (parser.isSet(QStringLiteral("night")) && !kneeboard)
        return refuse(QCoreApplication::translate("CommandLine", "--night goes with --kneeboard."));
    if (parser.isSet(QStringLiteral("size")) && !kneeboard)
        return refuse(QCoreApplication::translate("CommandLine", "--size goes with --kneeboard."));
    if (parser.isSet(QStringLiteral("ignore")) && !check)
        return refuse(QCoreApplication::translate("CommandLine", "--ignore goes with --check."));
    if (check || diff || csv || card || kneeboard) {
        QList<QByteArray> files;
        for (const QString &file : raw.positionalArguments())
            files.append(file.toLatin1());
        if (card && (check || diff || csv || kneeboard))
            return refuse(QCoreApplication::translate(
                "CommandLine", "--card cannot go together with --check, --diff, --csv or --kneeboard."));
        if (kneeboard && (check || diff || csv))
            return refuse(QCoreApplication::translate("CommandLine",
                                                      "--kneeboard cannot go together with --check, --diff or --csv."));
        if (card || kneeboard)
            return readDrawingTask(command, card, files, parser, raw, refuse);
        if (csv && (check || diff))
            return refuse(
                QCoreApplication::translate("CommandLine", "--csv cannot go together with --check or --diff."));
        if (csv && files.size() != 1)
            return refuse(QCoreApplication::translate("CommandLine", "--csv needs one FILE, the ADV file to print."));
        if (check && diff)
            return refuse(QStringLiteral("--check and --diff cannot go together."));
        if (check && files.isEmpty())
            return refuse(QStringLiteral("--check needs at least one FILE."));
        if (diff && files.size() != 2)
            return refuse(QStringLiteral("--diff needs two FILEs, the one to compare and the one to compare it with."));
        if (check && parser.isSet(QStringLiteral("ignore"))) {
            for (const QString &value : parser.values(QStringLiteral("ignore"))) {
                for (const QString &id : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                    command.ignored.append(id.trimmed());
            }
            if (command.ignored.isEmpty())
                return refuse(QCoreApplication::translate("CommandLine",
                                                          "--ignore needs the id of a finding, such as same-code."));
            const QStringList known = checkIds();
            for (const QString &id : std::as_const(command.ignored)) {
                if (!known.contains(id))
                    return refuse(QCoreApplication::translate("CommandLine",
                                                              "--ignore knows no finding '%1': the ids "
                                                              "are %2.")
                                      .arg(id, known.join(QStringLiteral(", "))));
            }
        }
        command.task = csv ? FileTask::Csv : check ? FileTask::Check : FileTask::Diff;
        command.taskFiles = files;
        return command;
    }
    if (parser.positionalArguments().size() > 1)
        return refuse(QStringLiteral("Only one FILE can be opened."));
    if (!raw.positionalArguments().isEmpty()) {
        command.file = raw.positionalArguments().front().toLatin1();
        if (!platform::isAbsoluteFileName(command.file)) {
            const QByteArray here = platform::workingFolder();
            if (!here.isEmpty())
                command.file = here + (here.endsWith('/') ? "" : "/") + command.file;
        }
    }
    return command;
}

CommandLine runFileTask(CommandLine command)
{
    FileAnswer answer;
    switch (command.task) {
    case FileTask::None:
        return command;
    case FileTask::Check:
        answer = checkFiles(command.taskFiles, command.ignored);
        break;
    case FileTask::Diff:
        answer = diffFiles(command.taskFiles.value(0), command.taskFiles.value(1));
        break;
    case FileTask::Csv:
        answer = csvOfFile(command.taskFiles.value(0));
        break;
    case FileTask::Card:
        answer = cardOfFile(command.taskFiles.value(0), command.taskOutput, command.dpi);
        break;
    case FileTask::Kneeboard:
        answer = kneeboardOfFile(command.taskFiles.value(0), command.taskOutput, command.kneeboardSize, command.night);
        break;
    }
    command.exitCode = answer.status;
    command.output = answer.output;
    command.outputBytes = answer.outputBytes;
    command.error = answer.error;
    return command;
}

int answer(const CommandLine &command)
{
    const int status = command.exitCode.value_or(0);
    if (!platform::standardStreamsReachUser()) {
        platform::showAnswerInABox(command.output + QString::fromUtf8(command.outputBytes) + command.error,
                                   !command.error.isEmpty());
        return status;
    }
    // A command on files is run for what it prints: what is lost on the way, also to a closed
    // stream, ends it with 2, its trouble, never with 1, which says what it found.
    const bool task = command.task != FileTask::None;
    const int lostStatus = task ? 2 : 1;
    const bool closedLost =
        task && platform::lostToClosedStreams(!command.output.isEmpty() || !command.outputBytes.isEmpty(),
                                              !command.error.isEmpty(), command.program);
    // The whole answer waits in the stream's buffer and goes out in exitStatus()'s flush, which so
    // knows why a write failed: a write that overflowed a smaller buffer would leave only the
    // stream's error mark, which the status reads. The stream keeps the buffer to the end.
    const QByteArray output = command.output.toLocal8Bit();
    const std::size_t whole =
        std::max<std::size_t>(std::size_t(output.size() + command.outputBytes.size()) + 1, BUFSIZ);
    if (char *buffer = static_cast<char *>(std::malloc(whole)))
        (void)std::setvbuf(stdout, buffer, _IOFBF, whole);
    (void)std::fputs(output.constData(), stdout);
    platform::writeStandardOutputBytes(command.outputBytes);
    (void)std::fputs(qPrintable(command.error), stderr);
    const int ended = platform::exitStatus(status, command.program, lostStatus);
    return closedLost ? lostStatus : ended;
}

CommandLine readCommandLine(int argc, char **argv)
{
    const QList<QByteArray> arguments = platform::commandLineArguments(argc, argv);
    // A core application alone needs no display; the help's usage line takes the program's
    // name from it. It goes before the real one is made, on a copy of the list, so that it
    // takes nothing from what the real one is to read.
    std::vector<char *> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int coreArgc = argc;
    const QCoreApplication core(coreArgc, copy.data());
    return readCommandLine(arguments);
}

}  // namespace padrune
