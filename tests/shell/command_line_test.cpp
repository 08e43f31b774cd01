// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/command_line.h"

#include "platform/file_name.h"
#include "platform/system_error.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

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
        QList<QByteArray> arguments;
        QByteArray file;
    };
    const QByteArray here = platform::fileNameBytes(QDir::currentPath());
    const QByteArray absolute = platform::fileNameBytes(QDir::rootPath()) + "srv/x.adv";  // C:/srv/x.adv on Windows
    for (const Case &c : {
             Case{"none", {"padrune"}, QByteArray()},
             Case{"relative", {"padrune", "games/REGISTER.ADV"}, here + "/games/REGISTER.ADV"},
             Case{"absolute", {"padrune", absolute}, absolute},
             Case{"afterDoubleDash", {"padrune", "--", "-x.adv"}, here + "/-x.adv"},
#ifndef _WIN32
             // A name in another encoding than the system's (here Latin-1 on UTF-8) is no valid
             // text; the bytes name the file all the same. (Windows' names are always text.)
             Case{"notValidText", {"padrune", "caf\xe9 \xff.adv"}, here + "/caf\xe9 \xff.adv"},
#endif
             // Qt's own options and their values are Qt's, whatever the window system.
             Case{"amongQtOptions",
                  {"padrune", "-platform", "offscreen", "-display", ":1", "-style=Fusion", "--reverse", "-title", "t",
                   "x.adv", "-widgetcount"},
                  here + "/x.adv"},
         }) {
        const CommandLine command = readCommandLine(c.arguments);
        EXPECT_FALSE(command.exitCode.has_value()) << c.label << ": " << command.error.toStdString();
        EXPECT_EQ(command.file, c.file) << c.label;
        EXPECT_TRUE(command.error.isEmpty()) << c.label;
    }
}

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramWithTheirText)
{
    struct Case {
        const char *label;
        QList<QByteArray> arguments;
        int exitCode;
        QString output;  // the start of it
        QString error;
    };
    for (const Case &c : {
             Case{"version", {"/usr/bin/padrune", "--version"}, 0, QStringLiteral("padrune 1.0\n"), QString()},
             Case{"help", {"padrune", "--help"}, 0, QStringLiteral("Usage: "), QString()},
             Case{"helpAll", {"padrune", "--help-all"}, 0, QStringLiteral("Usage: "), QString()},
             Case{"twoFiles",
                  {"padrune", "a.adv", "b.adv"},
                  1,
                  QString(),
                  QStringLiteral("padrune: Only one FILE can be opened.\n")},
             Case{"unknownOption",
                  {"padrune", "--open"},
                  1,
                  QString(),
                  QStringLiteral("padrune: Unknown option 'open'.\n")},
             Case{"qtOptionWithoutItsValue",
                  {"padrune", "x.adv", "-platform"},
                  1,
                  QString(),
                  QStringLiteral("padrune: Missing value after '-platform'.\n")},
         }) {
        const CommandLine command = readCommandLine(c.arguments);
        ASSERT_TRUE(command.exitCode.has_value()) << c.label;
        EXPECT_EQ(*command.exitCode, c.exitCode) << c.label;
        EXPECT_TRUE(command.output.startsWith(c.output)) << c.label << ": " << command.output.toStdString();
        EXPECT_EQ(command.error, c.error) << c.label;
        EXPECT_TRUE(command.file.isEmpty()) << c.label;
    }
    const QString help = readCommandLine({"padrune", "-h"}).output;
    EXPECT_TRUE(help.contains(QLatin1String("[options] [FILE]"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QLatin1String("--version"))) << help.toStdString();
    EXPECT_FALSE(help.contains(QLatin1String("--platform"))) << help.toStdString();
    // --help-all lists Qt's options as well, those of the X11 window system among them.
    const QString all = readCommandLine({"padrune", "--help-all"}).output;
    for (const char *option : {"--version", "--platform <name[:options]>", "--style <style>", "--display <display>"})
        EXPECT_TRUE(all.contains(QLatin1String(option))) << option << ": " << all.toStdString();
}

// In a terminal without a display (over ssh, in a build script) the program cannot open a
// window, but it can still say what it is and how it is used, and what is wrong with the
// command line, as its manual page promises: a message and exit status 1.
TEST(CommandLine, EveryAnswerOfTheCommandLineNeedsNoDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    struct Case {
        QStringList arguments;
        int exitCode;
        QByteArray output;  // the start of it
        QByteArray error;   // the whole of it
    };
    for (const Case &c : {
             Case{{QStringLiteral("--version")}, 0, QByteArray("padrune 1.0") + kLineEnd, ""},
             Case{{QStringLiteral("--help")}, 0, "Usage: ", ""},
             Case{{QStringLiteral("--help-all")}, 0, "Usage: ", ""},
             Case{{QStringLiteral("a.adv"), QStringLiteral("b.adv")},
                  1,
                  "",
                  QByteArray("padrune: Only one FILE can be opened.") + kLineEnd},
             Case{{QStringLiteral("--open")}, 1, "", QByteArray("padrune: Unknown option 'open'.") + kLineEnd},
             Case{{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-x")},
                  1,
                  "",
                  QByteArray("padrune: Unknown option 'x'.") + kLineEnd},
         }) {
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        QProcess padrune;
        padrune.setProcessEnvironment(environment);
        padrune.start(QStringLiteral(PADRUNE_BINARY), c.arguments);
        ASSERT_TRUE(padrune.waitForFinished()) << label;
        EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit) << label;
        EXPECT_EQ(padrune.exitCode(), c.exitCode) << label;
        const QByteArray output = padrune.readAllStandardOutput();
        EXPECT_TRUE(output.startsWith(c.output)) << label << ": " << output.toStdString();
        EXPECT_EQ(padrune.readAllStandardError(), c.error) << label;
    }
}

// Where standard output goes, taking nothing: prepare() returns the file, or sets skip when this
// machine has no such place.
struct FullPlace {
    const char *label;
    std::function<QString(std::unique_ptr<test::SmallTmpfs> &disk, QString &skip)> prepare;
    friend void PrintTo(const FullPlace &p, std::ostream *os) { *os << p.label; }
};

class AnswerToAFullPlace : public ::testing::TestWithParam<FullPlace> {};

// An answer that never reached its reader is no answer: the program says so on standard error
// and ends with status 1, as command-line programs do, so that a script that keeps the help or
// the version finds out.
TEST_P(AnswerToAFullPlace, EndsWithStatus1AndSaysWhy)
{
    std::unique_ptr<test::SmallTmpfs> disk;
    QString skip;
    const QString file = GetParam().prepare(disk, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    if (disk) {
        ASSERT_TRUE(disk->fill());
    }
    const QByteArray said =
        QByteArray("padrune: write error: ") + platform::systemErrorText(ENOSPC).toLocal8Bit() + kLineEnd;
    // The version waits in the stream's buffer until the end; the help fills the buffer first.
    for (const char *argument : {"--version", "--help-all"}) {
        SCOPED_TRACE(argument);
        QProcess padrune;
        padrune.setStandardOutputFile(file);
        padrune.start(QStringLiteral(PADRUNE_BINARY), {QString::fromLatin1(argument)});
        ASSERT_TRUE(padrune.waitForFinished());
        EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(padrune.exitCode(), 1);
        EXPECT_EQ(padrune.readAllStandardError().toStdString(), said.toStdString());
    }
}

std::vector<FullPlace> fullPlaces()
{
    std::vector<FullPlace> places;
#ifndef _WIN32
    places.push_back(
        {"devFull", [](std::unique_ptr<test::SmallTmpfs> &, QString &) { return QStringLiteral("/dev/full"); }});
#endif
    places.push_back({"fullDisk", [](std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                          disk = std::make_unique<test::SmallTmpfs>();
                          if (!disk->mounted())
                              skip = disk->why();
                          return disk->filePath(QStringLiteral("answer.txt"));
                      }});
    return places;
}

INSTANTIATE_TEST_SUITE_P(Places, AnswerToAFullPlace, ::testing::ValuesIn(fullPlaces()),
                         [](const auto &info) { return std::string(info.param.label); });

}  // namespace
}  // namespace padrune
