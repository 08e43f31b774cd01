// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/command_line.h"

#include "support/qt_printers.h"
#include "test_paths.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace padrune {
namespace {

// What the program prints ends its lines as its system's text does.
#ifdef _WIN32
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

TEST(CommandLine, TakesOneFileRelativeToTheStartFolder)
{
    struct Case {
        const char *label;
        QStringList arguments;
        QString file;
    };
    const QString here = QDir::currentPath();
    const QString absolute = QDir::rootPath() + QStringLiteral("srv/x.adv");  // C:/srv/x.adv on Windows
    for (const Case &c : {
             Case{"none", {QStringLiteral("padrune")}, QString()},
             Case{"relative",
                  {QStringLiteral("padrune"), QStringLiteral("games/REGISTER.ADV")},
                  here + QStringLiteral("/games/REGISTER.ADV")},
             Case{"absolute", {QStringLiteral("padrune"), absolute}, absolute},
             Case{"afterDoubleDash",
                  {QStringLiteral("padrune"), QStringLiteral("--"), QStringLiteral("-x.adv")},
                  here + QStringLiteral("/-x.adv")},
         }) {
        const CommandLine command = readCommandLine(c.arguments);
        EXPECT_FALSE(command.exitCode.has_value()) << c.label;
        EXPECT_EQ(command.file, c.file) << c.label;
        EXPECT_TRUE(command.error.isEmpty()) << c.label;
    }
}

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramWithTheirText)
{
    struct Case {
        const char *label;
        QStringList arguments;
        int exitCode;
        QString output;  // the start of it
        QString error;
    };
    for (const Case &c : {
             Case{"version",
                  {QStringLiteral("/usr/bin/padrune"), QStringLiteral("--version")},
                  0,
                  QStringLiteral("padrune 1.0\n"),
                  QString()},
             Case{"help",
                  {QStringLiteral("padrune"), QStringLiteral("--help")},
                  0,
                  QStringLiteral("Usage: "),
                  QString()},
             Case{"twoFiles",
                  {QStringLiteral("padrune"), QStringLiteral("a.adv"), QStringLiteral("b.adv")},
                  1,
                  QString(),
                  QStringLiteral("padrune: Only one FILE can be opened.\n")},
             Case{"unknownOption",
                  {QStringLiteral("padrune"), QStringLiteral("--open")},
                  1,
                  QString(),
                  QStringLiteral("padrune: Unknown option 'open'.\n")},
         }) {
        const CommandLine command = readCommandLine(c.arguments);
        ASSERT_TRUE(command.exitCode.has_value()) << c.label;
        EXPECT_EQ(*command.exitCode, c.exitCode) << c.label;
        EXPECT_TRUE(command.output.startsWith(c.output)) << c.label << ": " << command.output.toStdString();
        EXPECT_EQ(command.error, c.error) << c.label;
        EXPECT_TRUE(command.file.isEmpty()) << c.label;
    }
    const QString help = readCommandLine({QStringLiteral("padrune"), QStringLiteral("-h")}).output;
    EXPECT_TRUE(help.contains(QLatin1String("[options] [FILE]"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QLatin1String("--version"))) << help.toStdString();
}

// The program itself, as a terminal runs it.
TEST(CommandLine, TheProgramPrintsItsVersionAndEnds)
{
    QProcess padrune;
    padrune.start(QStringLiteral(PADRUNE_BINARY), {QStringLiteral("--version")});
    ASSERT_TRUE(padrune.waitForFinished());
    EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(padrune.exitCode(), 0);
    EXPECT_EQ(padrune.readAllStandardOutput(), QByteArray("padrune 1.0") + kLineEnd);

    padrune.start(QStringLiteral(PADRUNE_BINARY), {QStringLiteral("a.adv"), QStringLiteral("b.adv")});
    ASSERT_TRUE(padrune.waitForFinished());
    EXPECT_EQ(padrune.exitCode(), 1);
    EXPECT_TRUE(
        padrune.readAllStandardError().contains(QByteArray("padrune: Only one FILE can be opened.") + kLineEnd));
}

// In a terminal without a display (over ssh, in a build script) the program cannot open a
// window, but it can still say what it is and how it is used.
TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess padrune;
    padrune.setProcessEnvironment(environment);
    for (const char *option : {"--version", "--help"}) {
        padrune.start(QStringLiteral(PADRUNE_BINARY), {QString::fromLatin1(option)});
        ASSERT_TRUE(padrune.waitForFinished()) << option;
        EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(padrune.exitCode(), 0) << option;
        const QByteArray output = padrune.readAllStandardOutput();
        EXPECT_TRUE(output.startsWith(option == std::string("--version") ? QByteArray("padrune 1.0") + kLineEnd
                                                                         : QByteArray("Usage: ")))
            << option << ": " << output.toStdString() << padrune.readAllStandardError().toStdString();
    }
}

}  // namespace
}  // namespace padrune
