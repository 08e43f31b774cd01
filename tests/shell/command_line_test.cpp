// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/command_line.h"

#include "card/card.h"
#include "card/kneeboard_layout.h"
#include "games/safe_file_name.h"
#include "platform/file_name.h"
#include "platform/system_error.h"
#include "shell/card_commands.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "support/small_tmpfs.h"
#include "support/worked_example.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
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
    EXPECT_TRUE(help.contains(QLatin1String("--csv"))) << help.toStdString();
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
             // Files to open, after "--", whatever they are called.
             Case{{QStringLiteral("--"), QStringLiteral("--check"), QStringLiteral("b.adv")},
                  1,
                  "",
                  QByteArray("padrune: Only one FILE can be opened.") + kLineEnd},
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

// What the real program answers in a folder of files, without a display.
struct Answered {
    int status = -1;
    QByteArray output;
    QByteArray error;
};

// input: the file standard input reads; none, nothing.
Answered runIn(const QString &folder, const QStringList &arguments, const QString &input = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess padrune;
    padrune.setProcessEnvironment(environment);
    padrune.setWorkingDirectory(folder);
    padrune.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
    padrune.start(QStringLiteral(PADRUNE_BINARY), arguments);
    Answered answered;
    if (!padrune.waitForFinished() || padrune.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "padrune " << arguments.join(QLatin1Char(' ')).toStdString() << " did not end by itself";
        return answered;
    }
    answered.status = padrune.exitCode();
    answered.output = padrune.readAllStandardOutput();
    answered.error = padrune.readAllStandardError();
    return answered;
}

// The lines as the program prints them, each ending as its system's text does.
QByteArray printed(std::initializer_list<const char *> lines)
{
    QByteArray text;
    for (const char *line : lines)
        text += QByteArray(line) + kLineEnd;
    return text;
}

// The worked example with one piece of it replaced.
QByteArray workedExampleWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray file = test::workedExampleFile();
    EXPECT_TRUE(file.contains(from)) << from.toStdString();
    return file.replace(from, to);
}

struct CheckCase {
    const char *label;
    QByteArray file;
    QByteArray output;
    int status;
    QByteArray error = {};
};

// padrune --check reads each file with the one reader and prints each error and warning of the
// check with the line of the file it is about, as compilers print theirs; nothing, and status
// 0, for a clean file (hints and the controls never programmed are the overview's); 1 with
// findings; 2 when a file cannot be read, its refusal said the same way on standard error.
TEST(CommandLine, CheckPrintsEachFindingOnItsLineWithItsStatus)
{
    const CheckCase cases[] = {
        {"workedExample", test::workedExampleFile(), "", 0},
        {"sameCode", workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u"),
         // One line for the code, naming both controls.
         printed({"f.adv:10: warning: WCS Button 1 and FCS Hat Up send \"u\" with the rocker Up: pressing any of them "
                  "gives the game the same key. [same-code]"}),
         1},
        // Up and Middle alike, Down shifted: the common two-layer programming, a hint for the
        // overview alone.
        {"lowerSameAsUp", workedExampleWith("       /M  b", "       /M  a"), "", 0},
        {"codesWithoutRemark", workedExampleWith("Rem        View up\r\n", "Rem\r\n"),
         printed({"f.adv:8: warning: FCS Hat Up has codes but no remark: the card shows it without a word. "
                  "[codes-without-remark]"}),
         1},
        {"remarkWithoutCode", workedExampleWith("       /M  b", "       /M"),
         printed(
             {"f.adv:13: warning: WCS Button 1: the Middle remark \"Flaps\" has no code: with the rocker Middle the "
              "control sends nothing, whatever the card says. [remark-without-code]"}),
         1},
        {"edgeBlanks", workedExampleWith("Rem        Gear", "Rem         Gear"),
         printed(
             {"f.adv:11: warning: WCS Button 1: the Up remark \" Gear\" begins with a blank. The file keeps it, but a "
              "text editor may strip it, and it is easily typed by mistake. [edge-blanks]"}),
         1},
        {"type1CodeMissing", workedExampleWith(" i2 d2\r\n", " i2\r\n"),
         printed({"f.adv:7: error: Game type 1 needs all six throttle codes; Decrease AB is empty, and the throttle "
                  "editor's Save does not store the group without it. [throttle-value-missing]"}),
         1},
        {"type2SequenceMissing", workedExampleWith("Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d2", "Game 2 100 THR 8 2"),
         printed({"f.adv:7: error: Game type 2 needs a throttle character sequence; Throttle Character Sequence is "
                  "empty, and the throttle editor's Save does not store the group without it. "
                  "[throttle-value-missing]"}),
         1},
        // A rate that is no number is a hint: the throttle editor takes it, and so does the file.
        {"rateNoNumber", workedExampleWith("Game 1 100", "Game 1 1x0"), "", 0},
        // Blocks in another order: each finding on its own block's line.
        {"blocksReordered",
         workedExampleWith("BTN HU     u\r\nRem        View up\r\nBTN 1  /U  a\r\nRem        Gear\r\n       /M  b\r\n"
                           "Rem        Flaps\r\n       /D  c\r\nRem        \r\n",
                           "BTN 1  /U  a\r\nRem        Gear\r\n       /M  b\r\nRem        Flaps\r\n       /D  c \r\n"
                           "Rem        \r\nBTN HU     u\r\nRem\r\n"),
         printed(
             {"f.adv:12: warning: WCS Button 1: the Down code \"c \" ends with a blank. The file keeps it, but a text "
              "editor may strip it, and it is easily typed by mistake. [edge-blanks]",
              "f.adv:14: warning: FCS Hat Up has codes but no remark: the card shows it without a word. "
              "[codes-without-remark]"}),
         1},
        // Printed in the system's encoding, as every answer of the program is.
        {"savedInUtf8", workedExampleWith("Gear", "G\xc3\xa9\x61r"),
         QStringLiteral(
             "f.adv:11:13: warning: the file looks saved in UTF-8, where programming files are in the code page "
             "windows-1252: \"\u00e9\" in UTF-8 reads \"\u00c3\u00a9\" here; Padrune asks which to "
             "read when it opens the file [looks-utf-8]")
                 .toLocal8Bit() +
             kLineEnd,
         1},
        {"refused", workedExampleWith("Rem        View up", "Note       View up"), "", 2,
         printed({"f.adv:9: error: expected the remark line of 'BTN HU', 'Rem' and the remark from column 12 "
                  "[refused]"})},
    };
    QTemporaryDir folder;
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.label);
        test::writeRaw(folder.filePath(QStringLiteral("f.adv")), c.file);
        const Answered answered = runIn(folder.path(), {QStringLiteral("--check"), QStringLiteral("f.adv")});
        EXPECT_EQ(answered.output.toStdString(), c.output.toStdString());
        EXPECT_EQ(answered.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(answered.status, c.status);
    }

    // Several files at once: each file's findings, then the next file's; a file that cannot be
    // read makes the status 2.
    test::writeRaw(folder.filePath(QStringLiteral("clean.adv")), test::workedExampleFile());
    const Answered several = runIn(folder.path(), {QStringLiteral("--check"), QStringLiteral("f.adv"),
                                                   QStringLiteral("clean.adv"), QStringLiteral("missing.adv")});
    EXPECT_EQ(several.output.toStdString(), "");
    EXPECT_EQ(several.error.toStdString(), (cases[std::size(cases) - 1].error + "missing.adv: error: " +
                                            test::noSuchFileText().toLocal8Bit() + " [unreadable]" + kLineEnd)
                                               .toStdString());
    EXPECT_EQ(several.status, 2);
}

// padrune --check --ignore ID[,ID...] leaves out the findings with those ids, as shellcheck's -e
// does: not printed, and no count for the status.
TEST(CommandLine, CheckLeavesOutTheFindingsItIsToldToIgnore)
{
    QTemporaryDir folder;
    // A code two controls send, a control without a remark, and a file saved in UTF-8.
    test::writeRaw(folder.filePath(QStringLiteral("f.adv")), workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u")
                                                                 .replace("Rem        View up\r\n", "Rem\r\n")
                                                                 .replace("Gear", "G\xc3\xa9\x61r"));
    const QByteArray utf8 =
        QStringLiteral(
            "f.adv:11:13: warning: the file looks saved in UTF-8, where programming files are in the code page "
            "windows-1252: \"\u00e9\" in UTF-8 reads \"\u00c3\u00a9\" here; Padrune asks which to read "
            "when it opens the file [looks-utf-8]")
            .toLocal8Bit() +
        kLineEnd;
    const QByteArray remark =
        printed({"f.adv:8: warning: FCS Hat Up has codes but no remark: the card shows it "
                 "without a word. [codes-without-remark]"});
    const QByteArray code =
        printed({"f.adv:10: warning: WCS Button 1 and FCS Hat Up send \"u\" with the rocker Up: "
                 "pressing any of them gives the game the same key. [same-code]"});
    struct Case {
        QStringList ignore;
        QByteArray output;
        int status;
    };
    for (const Case &c : {
             Case{{}, utf8 + remark + code, 1},
             Case{{QStringLiteral("--ignore"), QStringLiteral("same-code")}, utf8 + remark, 1},
             Case{{QStringLiteral("--ignore=looks-utf-8,same-code")}, remark, 1},
             Case{{QStringLiteral("-ignore=looks-utf-8,same-code")}, remark, 1},
             Case{{QStringLiteral("--ignore"), QStringLiteral("same-code, codes-without-remark,looks-utf-8")}, "", 0},
             Case{{QStringLiteral("--ignore"), QStringLiteral("same-code,looks-utf-8"), QStringLiteral("--ignore"),
                   QStringLiteral("codes-without-remark")},
                  "",
                  0},
         }) {
        const QStringList arguments = QStringList{QStringLiteral("--check")} + c.ignore + QStringList{"f.adv"};
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Answered answered = runIn(folder.path(), arguments);
        EXPECT_EQ(answered.output.toStdString(), c.output.toStdString());
        EXPECT_EQ(answered.error.toStdString(), "");
        EXPECT_EQ(answered.status, c.status);
    }
    const QString help = readCommandLine({"padrune", "--help"}).output;
    EXPECT_TRUE(help.contains(QLatin1String("--ignore <ID[,ID...]>"))) << help.toStdString();
}

// A FILE that is "-" is standard input, which the files' commands read as a file of its own,
// once however often it is named, and call <stdin>, as compilers do.
TEST(CommandLine, DashReadsStandardInput)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
    test::writeRaw(folder.filePath(QStringLiteral("b.adv")), workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u"));
    const QByteArray sameCode =
        "10: warning: WCS Button 1 and FCS Hat Up send \"u\" with the rocker Up: pressing "
        "any of them gives the game the same key. [same-code]";
    const QByteArray fromInput = "<stdin>:" + sameCode + kLineEnd;
    struct Case {
        QStringList arguments;
        QByteArray output;
        int status;
    };
    for (const Case &c : {
             Case{{QStringLiteral("--check"), QStringLiteral("-")}, fromInput, 1},
             Case{{QStringLiteral("--check"), QStringLiteral("a.adv"), QStringLiteral("-"), QStringLiteral("b.adv"),
                   QStringLiteral("-")},
                  fromInput + "b.adv:" + sameCode + kLineEnd + fromInput,
                  1},
             Case{{QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("-")},
                  printed({"--- a.adv", "+++ <stdin>", "@@ WCS Button 1 @@", "-Up Code: \"a\"", "+Up Code: \"u\""}),
                  1},
             Case{{QStringLiteral("--diff"), QStringLiteral("-"), QStringLiteral("-")}, "", 0},
             // As the file is printed by its name.
             Case{{QStringLiteral("--csv"), QStringLiteral("-")},
                  runIn(folder.path(), {QStringLiteral("--csv"), QStringLiteral("b.adv")}).output,
                  0},
         }) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Answered answered = runIn(folder.path(), c.arguments, folder.filePath(QStringLiteral("b.adv")));
        EXPECT_EQ(answered.output.toStdString(), c.output.toStdString());
        EXPECT_EQ(answered.error.toStdString(), "");
        EXPECT_EQ(answered.status, c.status);
    }
}

// A file saved in UTF-8 with a byte order mark gets the one warning, which says so without
// quoting the mark (it shows as nothing), and is read past the mark as any file saved in UTF-8
// is: in the code page, its findings with it.
TEST(CommandLine, CheckTellsOfAByteOrderMarkOnceAndReadsPastIt)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const QString opening = QStringLiteral(
        "f.adv:1:1: warning: the file begins with a UTF-8 byte order mark, so it looks saved in UTF-8, where "
        "programming "
        "files are in the code page windows-1252: the mark is passed over here");
    const QString closing = QStringLiteral("; Padrune asks which to read when it opens the file [looks-utf-8]");
    struct Case {
        const char *label;
        QByteArray file;
        QByteArray output;
    };
    for (const Case &c : {
             Case{"alone", mark + test::workedExampleFile(), (opening + closing).toLocal8Bit() + kLineEnd},
             Case{"withAFinding", mark + workedExampleWith("Rem        View up\r\n", "Rem\r\n"),
                  (opening + closing).toLocal8Bit() + kLineEnd +
                      printed({"f.adv:8: warning: FCS Hat Up has codes but no remark: the card shows it without a "
                               "word. [codes-without-remark]"})},
             Case{"withALetterInUtf8", mark + workedExampleWith("Gear", "G\xc3\xa9\x61r"),
                  (opening + QStringLiteral(", and \"\u00e9\" in UTF-8 on line 11 reads \"\u00c3\u00a9\"") + closing)
                          .toLocal8Bit() +
                      kLineEnd},
         }) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        test::writeRaw(folder.filePath(QStringLiteral("f.adv")), c.file);
        const Answered answered = runIn(folder.path(), {QStringLiteral("--check"), QStringLiteral("f.adv")});
        EXPECT_EQ(answered.output.toStdString(), c.output.toStdString());
        EXPECT_EQ(answered.error.toStdString(), "");
        EXPECT_EQ(answered.status, 1);
    }
}

// A file that cannot be read is said as the check's findings are, with the place where it is
// known and an id, in the same words on the same stream (standard error) by --check and --diff:
// "FILE:LINE:COLUMN: error: reason [refused]" where the reader refused one character,
// "FILE:LINE: error:" where it refused a line, "FILE: error: reason [unreadable]" where the
// system would not give the file.
TEST(CommandLine, CheckAndDiffSayARefusalAlikeWithItsPlaceAndId)
{
    struct Case {
        const char *label;
        std::function<void(const QString &path)> make;
        QByteArray error;
    };
    const auto file = [](const QByteArray &bytes) {
        return [bytes](const QString &path) { test::writeRaw(path, bytes); };
    };
    QByteArray shortFile = test::workedExampleFile();
    shortFile.truncate(shortFile.indexOf("Game 1"));
    for (const Case &c : {
             Case{"noCharacterOfTheCodePage", file(workedExampleWith("Gear", "G\x81\x61r")),
                  "f.adv:11:13: error: column 13 holds byte 0x81, which is no character of the code page windows-1252 "
                  "[refused]"},
             Case{"controlCharacter", file(workedExampleWith("BTN HU     u", "BTN HU     \tu")),
                  "f.adv:8:12: error: column 12 holds a control character (byte 0x09) [refused]"},
             Case{"line", file(workedExampleWith("Rem        View up", "Note       View up")),
                  "f.adv:9: error: expected the remark line of 'BTN HU', 'Rem' and the remark from column 12 "
                  "[refused]"},
             Case{"endsEarly", file(shortFile),
                  "f.adv:7: error: expected the game line, 'Game 0', 'Game 1' or 'Game 2' (the file ends before it) "
                  "[refused]"},
             Case{"gone", [](const QString &) {},
                  "f.adv: error: " + test::noSuchFileText().toLocal8Bit() + " [unreadable]"},
         }) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        test::writeRaw(folder.filePath(QStringLiteral("ok.adv")), test::workedExampleFile());
        c.make(folder.filePath(QStringLiteral("f.adv")));
        for (const QStringList &arguments : {
                 QStringList{QStringLiteral("--check"), QStringLiteral("f.adv")},
                 QStringList{QStringLiteral("--diff"), QStringLiteral("f.adv"), QStringLiteral("ok.adv")},
             }) {
            SCOPED_TRACE(arguments.front().toStdString());
            const Answered answered = runIn(folder.path(), arguments);
            EXPECT_EQ(answered.output.toStdString(), "");
            EXPECT_EQ(answered.error.toStdString(), (c.error + kLineEnd).toStdString());
            EXPECT_EQ(answered.status, 2);
        }
    }
}

// padrune --diff prints what differs between two games, control by control and position by
// position, in a unified form; its statuses are diff's.
TEST(CommandLine, DiffPrintsWhatDiffersWithDiffsStatuses)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
    test::writeRaw(folder.filePath(QStringLiteral("b.adv")), workedExampleWith("Flaps", "Slats"));
    test::writeRaw(folder.filePath(QStringLiteral("c.adv")),
                   workedExampleWith("Demo\r\n", "Demo 2\r\n")
                       .replace("Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d2", "Game 2 120 THR 8 2 789")
                       .replace("BTN HU     u\r\nRem        View up\r\n", "BTN HD     u\r\nRem        View down\r\n"));

    const Answered one =
        runIn(folder.path(), {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("b.adv")});
    EXPECT_EQ(one.output.toStdString(), printed({"--- a.adv", "+++ b.adv", "@@ WCS Button 1 @@",
                                                 "-Middle Remark: \"Flaps\"", "+Middle Remark: \"Slats\""})
                                            .toStdString());
    EXPECT_EQ(one.status, 1);

    const Answered many =
        runIn(folder.path(), {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("c.adv")});
    EXPECT_EQ(many.output.toStdString(), printed({"--- a.adv",
                                                  "+++ c.adv",
                                                  "@@ Game @@",
                                                  "-Game Name: \"Demo\"",
                                                  "+Game Name: \"Demo 2\"",
                                                  "-Game Type: \"1\"",
                                                  "+Game Type: \"2\"",
                                                  "-Game Rate: \"100\"",
                                                  "+Game Rate: \"120\"",
                                                  "-Increase Throttle: \"i1\"",
                                                  "-Decrease Throttle: \"d1\"",
                                                  "-AB Entry: \"e1\"",
                                                  "-AB Exit: \"x1\"",
                                                  "-Increase AB: \"i2\"",
                                                  "-Decrease AB: \"d2\"",
                                                  "+Throttle Character Sequence: \"789\"",
                                                  "@@ FCS Hat Up @@",
                                                  "-Up/Middle/Down Code: \"u\"",
                                                  "-Up/Middle/Down Remark: \"View up\"",
                                                  "@@ FCS Hat Down @@",
                                                  "+Up/Middle/Down Code: \"u\"",
                                                  "+Up/Middle/Down Remark: \"View down\""})
                                             .toStdString());
    EXPECT_EQ(many.status, 1);

    const Answered same =
        runIn(folder.path(), {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("a.adv")});
    EXPECT_EQ(same.output, QByteArray());
    EXPECT_EQ(same.status, 0);

    const Answered trouble =
        runIn(folder.path(), {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("missing.adv")});
    EXPECT_EQ(trouble.output, QByteArray());
    EXPECT_EQ(
        trouble.error.toStdString(),
        ("missing.adv: error: " + test::noSuchFileText().toLocal8Bit() + " [unreadable]" + kLineEnd).toStdString());
    EXPECT_EQ(trouble.status, 2);
}

// What --diff prints shows every value as it is, a blank at its end or nothing at all, in
// quotes; a file that looks saved in UTF-8 is compared as read in the code page and warned of on
// standard error in --check's words.
TEST(CommandLine, DiffQuotesItsValuesAndWarnsOfAFileSavedInUtf8)
{
    struct Case {
        const char *label;
        QByteArray second;
        QStringList output;  // printed in the system's encoding, as every answer of the program is
        QByteArray error;
    };
    for (const Case &c : {
             Case{"blankAtTheEnd",
                  workedExampleWith("Flaps", "Flaps "),
                  {"--- a.adv", "+++ b.adv", "@@ WCS Button 1 @@", "-Middle Remark: \"Flaps\"",
                   "+Middle Remark: \"Flaps \""},
                  ""},
             Case{"empty",
                  workedExampleWith("Rem        Flaps", "Rem"),
                  {"--- a.adv", "+++ b.adv", "@@ WCS Button 1 @@", "-Middle Remark: \"Flaps\"", "+Middle Remark: \"\""},
                  ""},
             Case{"savedInUtf8",
                  workedExampleWith("Gear", "G\xc3\xa9\x61r"),
                  {"--- a.adv", "+++ b.adv", "@@ WCS Button 1 @@", "-Up Remark: \"Gear\"",
                   QStringLiteral("+Up Remark: \"G\u00c3\u00a9\x61r\"")},
                  QStringLiteral("b.adv:11:13: warning: the file looks saved in UTF-8, where programming files are in "
                                 "the code page windows-1252: \"\u00e9\" in UTF-8 reads \"\u00c3\u00a9\" here; Padrune "
                                 "asks which to read when it opens the file [looks-utf-8]")
                          .toLocal8Bit() +
                      kLineEnd},
         }) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
        test::writeRaw(folder.filePath(QStringLiteral("b.adv")), c.second);
        const Answered answered =
            runIn(folder.path(), {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("b.adv")});
        QByteArray output;
        for (const QString &line : c.output)
            output += line.toLocal8Bit() + kLineEnd;
        EXPECT_EQ(answered.output.toStdString(), output.toStdString());
        EXPECT_EQ(answered.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(answered.status, 1);
    }
}

// padrune --csv prints the game of an ADV file as its spreadsheet file, byte for byte on every
// system (UTF-8 with its byte order mark, CR LF), for a redirection into a file; a file that
// cannot be read is said on standard error as --check says it, with status 2.
TEST(CommandLine, CsvPrintsTheGameOfAnAdvFileAsItsSpreadsheetFile)
{
    QTemporaryDir folder;
    const QByteArray csv = test::readAll(QStringLiteral(PADRUNE_ADV_FIXTURES "/worked_example.csv"));
    struct Case {
        const char *label;
        QByteArray file;
        QByteArray output;  // what it holds, where a file is printed
        QByteArray error;
        int status;
    };
    for (const Case &c : {
             Case{"workedExample", test::workedExampleFile(), csv, "", 0},
             // Read in the code page, as --check reads it, and warned of as --check warns.
             Case{"savedInUtf8", workedExampleWith("Gear", "G\xc3\xa9\x61r"), "WCS Button 1,a,G\xc3\x83\xc2\xa9\x61r,b",
                  QStringLiteral("f.adv:11:13: warning: the file looks saved in UTF-8, where programming files are in "
                                 "the code page windows-1252: \"\u00e9\" in UTF-8 reads \"\u00c3\u00a9\" here; Padrune "
                                 "asks which to read when it opens the file [looks-utf-8]")
                          .toLocal8Bit() +
                      kLineEnd,
                  0},
             Case{"refused", workedExampleWith("Rem        View up", "Note       View up"), "",
                  printed({"f.adv:9: error: expected the remark line of 'BTN HU', 'Rem' and the remark from column 12 "
                           "[refused]"}),
                  2},
         }) {
        SCOPED_TRACE(c.label);
        test::writeRaw(folder.filePath(QStringLiteral("f.adv")), c.file);
        const Answered answered = runIn(folder.path(), {QStringLiteral("--csv"), QStringLiteral("f.adv")});
        // The whole file where the game is read as written; else what shows how it was read.
        if (c.output == csv) {
            EXPECT_EQ(answered.output.toStdString(), csv.toStdString());
        } else {
            EXPECT_TRUE(answered.output.contains(c.output)) << answered.output.toStdString();
            EXPECT_EQ(answered.output.isEmpty(), c.output.isEmpty());
        }
        EXPECT_EQ(answered.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(answered.status, c.status);
    }
    const Answered missing = runIn(folder.path(), {QStringLiteral("--csv"), QStringLiteral("missing.adv")});
    EXPECT_EQ(missing.output, QByteArray());
    EXPECT_EQ(
        missing.error.toStdString(),
        ("missing.adv: error: " + test::noSuchFileText().toLocal8Bit() + " [unreadable]" + kLineEnd).toStdString());
    EXPECT_EQ(missing.status, 2);
}

// Asked to check, compare or print, a command line that cannot be followed ends with status 2,
// as diff's trouble does, so that a script does not take it for findings.
TEST(CommandLine, CheckAndDiffMistakesEndWithStatus2)
{
    for (const auto &[arguments, error] : std::initializer_list<std::pair<QStringList, const char *>>{
             {{QStringLiteral("--check")}, "padrune: --check needs at least one FILE."},
             {{QStringLiteral("--diff"), QStringLiteral("a.adv")},
              "padrune: --diff needs two FILEs, the one to compare and the one to compare it with."},
             {{QStringLiteral("--check"), QStringLiteral("--diff"), QStringLiteral("a.adv")},
              "padrune: --check and --diff cannot go together."},
             {{QStringLiteral("--check"), QStringLiteral("--open")}, "padrune: Unknown option 'open'."},
             {{QStringLiteral("--csv")}, "padrune: --csv needs one FILE, the ADV file to print."},
             {{QStringLiteral("--csv"), QStringLiteral("a.adv"), QStringLiteral("b.adv")},
              "padrune: --csv needs one FILE, the ADV file to print."},
             {{QStringLiteral("--csv"), QStringLiteral("--check"), QStringLiteral("a.adv")},
              "padrune: --csv cannot go together with --check or --diff."},
             {{QStringLiteral("--diff"), QStringLiteral("--csv"), QStringLiteral("a.adv"), QStringLiteral("b.adv")},
              "padrune: --csv cannot go together with --check or --diff."},
             {{QStringLiteral("--check"), QStringLiteral("--ignore"), QStringLiteral("same-code,nothing"),
               QStringLiteral("a.adv")},
              "padrune: --ignore knows no finding 'nothing': the ids are same-code, lower-same-as-up, "
              "codes-without-remark, remark-without-code, no-up-code, remark-not-written, edge-blanks, "
              "not-in-code-page, throttle-value-missing, blank-in-game-line, not-a-number, never-programmed, "
              "looks-utf-8."},
             // The parser takes a long option after one dash too, as Qt's own are written.
             {{QStringLiteral("-check")}, "padrune: --check needs at least one FILE."},
             {{QStringLiteral("-diff"), QStringLiteral("a.adv")},
              "padrune: --diff needs two FILEs, the one to compare and the one to compare it with."},
             {{QStringLiteral("-csv")}, "padrune: --csv needs one FILE, the ADV file to print."},
             {{QStringLiteral("-card"), QStringLiteral("a.adv")},
              "padrune: --card needs -o OUT, the PDF or PNG file to write."},
             {{QStringLiteral("-kneeboard")}, "padrune: --kneeboard needs one FILE, the ADV file to draw."},
             {{QStringLiteral("-check"), QStringLiteral("-open")}, "padrune: Unknown option 'open'."},
             {{QStringLiteral("-check"), QStringLiteral("-ignore=nothing"), QStringLiteral("a.adv")},
              "padrune: --ignore knows no finding 'nothing': the ids are same-code, lower-same-as-up, "
              "codes-without-remark, remark-without-code, no-up-code, remark-not-written, edge-blanks, "
              "not-in-code-page, throttle-value-missing, blank-in-game-line, not-a-number, never-programmed, "
              "looks-utf-8."},
             {{QStringLiteral("--check"), QStringLiteral("--ignore="), QStringLiteral("a.adv")},
              "padrune: --ignore needs the id of a finding, such as same-code."},
             {{QStringLiteral("--diff"), QStringLiteral("--ignore"), QStringLiteral("same-code"),
               QStringLiteral("a.adv"), QStringLiteral("b.adv")},
              "padrune: --ignore goes with --check."},
         }) {
        const Answered answered = runIn(QDir::currentPath(), arguments);
        EXPECT_EQ(answered.status, 2) << error;
        EXPECT_EQ(answered.error.toStdString(), (QByteArray(error) + kLineEnd).toStdString());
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

// A command on files is run for what it prints: an answer lost on the way ends it with 2, its
// trouble, never with 1, which says what it found (findings, a difference).
TEST_P(AnswerToAFullPlace, ACommandOnFilesEndsWithStatus2AndSaysWhy)
{
    std::unique_ptr<test::SmallTmpfs> disk;
    QString skip;
    const QString file = GetParam().prepare(disk, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    if (disk) {
        ASSERT_TRUE(disk->fill());
    }
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
    test::writeRaw(folder.filePath(QStringLiteral("b.adv")), workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u"));
    const QByteArray said =
        QByteArray("padrune: write error: ") + platform::systemErrorText(ENOSPC).toLocal8Bit() + kLineEnd;
    for (const QStringList &arguments : {
             QStringList{QStringLiteral("--check"), QStringLiteral("b.adv")},
             QStringList{QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("b.adv")},
             QStringList{QStringLiteral("--csv"), QStringLiteral("a.adv")},
         }) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess padrune;
        padrune.setWorkingDirectory(folder.path());
        padrune.setStandardOutputFile(file);
        padrune.start(QStringLiteral(PADRUNE_BINARY), arguments);
        ASSERT_TRUE(padrune.waitForFinished());
        EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(padrune.exitCode(), 2);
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

#ifndef _WIN32
// A file name is printed as it is, unless it holds a control character, which must not reach the
// terminal nor split the FILE:LINE form, or bytes that are no UTF-8, which would print as
// replacement characters: such a name is printed as a shell takes it back, $'...', as ls
// --quoting-style=shell-escape prints it. (Windows' names are text without control characters.)
TEST(CommandLine, CheckAndDiffPrintAFileNameSoThatItCanBeTypedBack)
{
    struct Case {
        QByteArray name;
        QByteArray shown;
    };
    for (const Case &c : {
             Case{"caf\xc3\xa9 \xe2\x80\x94 it's.adv", "w/caf\xc3\xa9 \xe2\x80\x94 it's.adv"},
             Case{"a\nb.adv", "$'w/a\\nb.adv'"},
             Case{"\x1b[31mred\x1b[0m.adv", "$'w/\\033[31mred\\033[0m.adv'"},
             Case{"\xffname.adv", "$'w/\\377name.adv'"},
             Case{"it's\t\\.adv", "$'w/it\\'s\\t\\\\.adv'"},
             Case{"c1\xc2\x9b.adv", "$'w/c1\\302\\233.adv'"},
         }) {
        SCOPED_TRACE(c.shown.toStdString());
        QTemporaryDir folder;
        test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("w")));
        // Named by its bytes, which need be no text.
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("w/"))) + c.name;
        const QByteArray bytes = workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u");
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        ::close(fd);
        // The shell hands the name over byte for byte, as it is in the folder.
        const auto run = [&folder](const QString &command) {
            QProcess shell;
            shell.setWorkingDirectory(folder.path());
            shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + command,
                                                    QStringLiteral(PADRUNE_BINARY)});
            EXPECT_TRUE(shell.waitForFinished());
            return shell.readAllStandardOutput();
        };
        EXPECT_EQ(run(QStringLiteral("--check w/*")).toStdString(),
                  (c.shown + ":10: warning: WCS Button 1 and FCS Hat Up send \"u\" with the rocker Up: pressing any of "
                             "them gives the game the same key. [same-code]\n")
                      .toStdString());
        EXPECT_TRUE(run(QStringLiteral("--diff w/* a.adv")).startsWith("--- " + c.shown + "\n+++ a.adv\n"));
    }
}

// A stream closed by whoever started the program is no place for anything: not for the answer,
// which a command on files then loses (status 2, said on standard error), not for a descriptor
// Qt or the program opens later in its place, which would take the answer instead. Standard
// input closed reads as closed. The program with windows, whose streams are a bonus, loses
// nothing to a closed one; neither does a command with nothing to print.
TEST(CommandLine, AClosedStreamTakesNothingAndLosesACommandsAnswer)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("a.adv")), test::workedExampleFile());
    test::writeRaw(folder.filePath(QStringLiteral("b.adv")), workedExampleWith("BTN 1  /U  a", "BTN 1  /U  u"));
    const QStringList files = test::entriesOf(folder.path());
    const QByteArray closed = platform::systemErrorText(EBADF).toLocal8Bit();
    struct Case {
        QString closing;  // the shell's redirection that closes a stream
        QStringList arguments;
        int status;
        QByteArray error;
    };
    for (const Case &c : {
             Case{QStringLiteral(">&-"),
                  {QStringLiteral("--csv"), QStringLiteral("a.adv")},
                  2,
                  "padrune: write error: " + closed + "\n"},
             Case{QStringLiteral(">&-"),
                  {QStringLiteral("--check"), QStringLiteral("b.adv")},
                  2,
                  "padrune: write error: " + closed + "\n"},
             Case{QStringLiteral(">&-"),
                  {QStringLiteral("--diff"), QStringLiteral("a.adv"), QStringLiteral("b.adv")},
                  2,
                  "padrune: write error: " + closed + "\n"},
             Case{QStringLiteral(">&-"), {QStringLiteral("--check"), QStringLiteral("a.adv")}, 0, ""},
             Case{QStringLiteral(">&-"), {QStringLiteral("--version")}, 0, ""},
             Case{QStringLiteral("<&-"),
                  {QStringLiteral("--check"), QStringLiteral("-")},
                  2,
                  "<stdin>: error: " + closed + " [unreadable]\n"},
         }) {
        SCOPED_TRACE((c.arguments.join(QLatin1Char(' ')) + QLatin1Char(' ') + c.closing).toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        QProcess shell;
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(folder.path());
        shell.start(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + c.closing,
                                QStringLiteral(PADRUNE_BINARY)} +
                        c.arguments);
        ASSERT_TRUE(shell.waitForFinished());
        EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(shell.exitCode(), c.status);
        EXPECT_EQ(shell.readAllStandardError().toStdString(), c.error.toStdString());
        EXPECT_EQ(shell.readAllStandardOutput().toStdString(), "");
        // Nothing written anywhere else.
        EXPECT_EQ(test::entriesOf(folder.path()), files);
        EXPECT_EQ(test::readAll(folder.filePath(QStringLiteral("a.adv"))), test::workedExampleFile());
    }
}
#endif

// --card FILE -o OUT draws the card, --kneeboard FILE -o FOLDER its pages: the task, the file,
// what is written and the options, read byte for byte.
TEST(CommandLine, ReadsTheCardAndTheKneeboardWithTheirOptions)
{
    struct Case {
        const char *label;
        QList<QByteArray> arguments;
        FileTask task;
        QByteArray output;
        int dpi;
        QSize size;
        bool night;
    };
    for (const Case &c : {
             Case{"cardPng",
                  {"padrune", "--card", "g.adv", "-o", "card.png"},
                  FileTask::Card,
                  "card.png",
                  300,
                  {},
                  false},
             Case{"cardPdf",
                  {"padrune", "--card", "g.adv", "-o", "card.PDF"},
                  FileTask::Card,
                  "card.PDF",
                  300,
                  {},
                  false},
             Case{"cardAt600",
                  {"padrune", "--dpi", "600", "--card", "--output=card.Png", "g.adv"},
                  FileTask::Card,
                  "card.Png",
                  600,
                  {},
                  false},
             Case{"kneeboard",
                  {"padrune", "--kneeboard", "g.adv", "-o", "pages"},
                  FileTask::Kneeboard,
                  "pages",
                  0,
                  QSize(768, 1152),
                  false},
             Case{"nightLarge",
                  {"padrune", "--kneeboard", "--night", "--size", "1536x2048", "g.adv", "-o", "pages"},
                  FileTask::Kneeboard,
                  "pages",
                  0,
                  QSize(1536, 2048),
                  true},
             Case{"landscape",
                  {"padrune", "--kneeboard", "g.adv", "-o", "pages", "--size", "1152X768"},
                  FileTask::Kneeboard,
                  "pages",
                  0,
                  QSize(1152, 768),
                  false},
#ifndef _WIN32
             Case{"notValidText",
                  {"padrune", "--card", "g.adv", "-o", "caf\xe9.png"},
                  FileTask::Card,
                  "caf\xe9.png",
                  300,
                  {},
                  false},
#endif
         }) {
        const CommandLine command = readCommandLine(c.arguments);
        EXPECT_FALSE(command.exitCode.has_value()) << c.label << ": " << command.error.toStdString();
        EXPECT_EQ(command.task, c.task) << c.label;
        EXPECT_EQ(command.taskFiles, QList<QByteArray>{"g.adv"}) << c.label;
        EXPECT_EQ(command.taskOutput, c.output) << c.label;
        if (c.task == FileTask::Card) {
            EXPECT_EQ(command.dpi, c.dpi) << c.label;
        } else {
            EXPECT_EQ(command.kneeboardSize, c.size) << c.label;
            EXPECT_EQ(command.night, c.night) << c.label;
        }
    }
}

// A mistake on a command line that draws ends with 2, as the other tasks on files do; an option
// of theirs without them is a mistake of the command line, 1.
TEST(CommandLine, CardAndKneeboardMistakesAreSaidAsTheOtherOptionsSayThem)
{
    struct Case {
        QList<QByteArray> arguments;
        int exitCode;
        const char *error;
    };
    for (const Case &c : {
             Case{{"--card", "-o", "c.png"}, 2, "--card needs one FILE, the ADV file to draw."},
             Case{{"--card", "a.adv", "b.adv", "-o", "c.png"}, 2, "--card needs one FILE, the ADV file to draw."},
             Case{{"--card", "a.adv"}, 2, "--card needs -o OUT, the PDF or PNG file to write."},
             Case{{"--card", "a.adv", "-o"}, 2, "Missing value after '-o'."},
             Case{{"--card", "a.adv", "-o", "c.jpg"},
                  2,
                  "--card writes a PDF or a PNG file: OUT must end in .pdf or .png."},
             Case{{"--card", "a.adv", "-o", "c.pdf", "--dpi", "300"}, 2, "--dpi goes with a PNG file."},
             Case{{"--card", "a.adv", "-o", "c.png", "--dpi", "200"}, 2, "--dpi takes 150, 300 or 600."},
             Case{{"--card", "a.adv", "-o", "c.png", "--dpi", "3OO"}, 2, "--dpi takes 150, 300 or 600."},
             Case{{"--card", "--kneeboard", "a.adv", "-o", "c.png"},
                  2,
                  "--card cannot go together with --check, --diff, --csv or --kneeboard."},
             Case{{"--card", "--check", "a.adv", "-o", "c.png"},
                  2,
                  "--card cannot go together with --check, --diff, --csv or --kneeboard."},
             Case{{"--kneeboard", "--csv", "a.adv", "-o", "d"},
                  2,
                  "--kneeboard cannot go together with --check, --diff or --csv."},
             Case{{"--kneeboard", "-o", "d"}, 2, "--kneeboard needs one FILE, the ADV file to draw."},
             Case{{"--kneeboard", "a.adv"}, 2, "--kneeboard needs -o FOLDER, the folder to write its pages in."},
             Case{{"--kneeboard", "a.adv", "-o", "d", "--dpi", "300"}, 2, "--dpi goes with --card."},
             Case{{"--card", "a.adv", "-o", "c.png", "--night"}, 2, "--night goes with --kneeboard."},
             Case{{"--card", "a.adv", "-o", "c.png", "--size", "768x1152"}, 2, "--size goes with --kneeboard."},
             Case{{"--check", "a.adv", "-o", "c.png"}, 2, "-o goes with --card or --kneeboard."},
             Case{{"a.adv", "-o", "c.png"}, 1, "-o goes with --card or --kneeboard."},
             Case{{"a.adv", "--night"}, 1, "--night goes with --kneeboard."},
         }) {
        QList<QByteArray> arguments{"padrune"};
        arguments.append(c.arguments);
        const CommandLine command = readCommandLine(arguments);
        ASSERT_TRUE(command.exitCode.has_value()) << c.error;
        EXPECT_EQ(*command.exitCode, c.exitCode) << c.error;
        EXPECT_EQ(command.error.toStdString(), std::string("padrune: ") + c.error + "\n");
        EXPECT_EQ(command.task, FileTask::None) << c.error;
    }
    // A page the kneeboard cannot lay out, or no size at all.
    for (const char *size : {"255x1152", "768x8193", "768", "x1152", "768x1152x2", "-768x1152", "99999x1152", "ax1"}) {
        const CommandLine command = readCommandLine({"padrune", "--kneeboard", "a.adv", "-o", "d", "--size", size});
        ASSERT_TRUE(command.exitCode.has_value()) << size;
        EXPECT_EQ(*command.exitCode, 2) << size;
        EXPECT_EQ(command.error.toStdString(),
                  "padrune: --size takes WIDTHxHEIGHT in pixels, each from 256 to 8192, "
                  "such as 1536x2048.\n")
            << size;
    }
    const QString help = readCommandLine({"padrune", "--help"}).output;
    for (const char *option : {"--card", "--kneeboard", "--night", "--dpi <N>", "--size <WxH>", "-o, --output <OUT>"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option << ": " << help.toStdString();
}

// The names of the kneeboard's pages sort in page order, day before night, all after one stem:
// the card's title as a safe file name, cut so that the longest name keeps within the limits.
TEST(CommandLine, KneeboardFileNamesSortInPageOrder)
{
    struct Case {
        const char *label;
        QString name;
        QString file;
        QString stem;
    };
    for (const Case &c : {
             Case{"named", QStringLiteral("Demo"), QString(), QStringLiteral("Demo")},
             Case{"byItsFile", QString(), QStringLiteral("/games/Falcon 4.0.adv"), QStringLiteral("Falcon 4.0")},
             Case{"untitled", QString(), QString(), QStringLiteral("Untitled game")},
             Case{"unsafe", QStringLiteral(" a/b:c?. "), QString(), QStringLiteral("a_b_c_")},
             Case{"device", QStringLiteral("con"), QString(), QStringLiteral("con_")},
         }) {
        ProgrammingStore s;
        s.GameName = c.name;
        const QStringList stemmed{c.stem + "-1-up.png", c.stem + "-2-middle.png", c.stem + "-3-down.png",
                                  c.stem + "-4-throttle.png"};
        const QStringList night{c.stem + "-night-1-up.png", c.stem + "-night-2-middle.png",
                                c.stem + "-night-3-down.png", c.stem + "-night-4-throttle.png"};
        EXPECT_EQ(kneeboardFileNames(s, c.file, true, false), stemmed) << c.label;
        EXPECT_EQ(kneeboardFileNames(s, c.file, false, true), night) << c.label;
        EXPECT_EQ(kneeboardFileNames(s, c.file, true, true), stemmed + night) << c.label;
        EXPECT_TRUE(kneeboardFileNames(s, c.file, false, false).isEmpty()) << c.label;
    }
    ProgrammingStore longest;
    longest.GameName = QString(255, QChar(0xe9));  // two bytes each in UTF-8
    const QStringList names = kneeboardFileNames(longest, QString(), true, true);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const QString &name : names) {
        EXPECT_LE(name.size(), kMaxSafeNameLength) << name.toStdString();
        EXPECT_LE(name.toUtf8().size(), kMaxSafeNameBytes) << name.toStdString();
        EXPECT_TRUE(name.startsWith(names.front().section(QLatin1Char('-'), 0, 0)));
    }
}

// The real program, without a display, run where Qt finds a runtime folder of the user's (it
// says so on standard error where it finds none).
Answered draw(const QString &folder, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString runtime = QDir(folder).filePath(QStringLiteral(".runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess padrune;
    padrune.setProcessEnvironment(environment);
    padrune.setWorkingDirectory(folder);
    padrune.start(QStringLiteral(PADRUNE_BINARY), arguments);
    Answered answered;
    if (!padrune.waitForFinished(60000) || padrune.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "padrune " << arguments.join(QLatin1Char(' ')).toStdString() << " did not end by itself";
        return answered;
    }
    answered.status = padrune.exitCode();
    answered.output = padrune.readAllStandardOutput();
    answered.error = padrune.readAllStandardError();
    return answered;
}

// padrune --card FILE -o OUT draws the card without a display: a PDF, or by OUT's extension in
// any letter case a PNG of the PDF's page at 300 dpi or the resolution asked for.
TEST(CommandLine, CardWritesThePdfOrAPictureOfItsPage)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("g.adv")), test::workedExampleFile());
    const QPageLayout page = card::cardPageLayout(card::localPaper());
    for (const auto &[arguments, dpi] : std::initializer_list<std::pair<QStringList, int>>{
             {{QStringLiteral("-o"), QStringLiteral("card.png")}, 300},
             {{QStringLiteral("--dpi"), QStringLiteral("150"), QStringLiteral("-o"), QStringLiteral("card.PNG")}, 150},
         }) {
        SCOPED_TRACE(dpi);
        const Answered answered =
            draw(folder.path(), QStringList{QStringLiteral("--card"), QStringLiteral("g.adv")} + arguments);
        EXPECT_EQ(answered.status, 0);
        EXPECT_EQ(answered.output.toStdString(), "");
        EXPECT_EQ(answered.error.toStdString(), "");
        const QImage picture(folder.filePath(arguments.back()), "png");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), page.fullRectPixels(dpi).size());
        EXPECT_EQ(picture.dotsPerMeterX(), qRound(dpi / 0.0254));
        EXPECT_EQ(qGray(picture.pixel(0, 0)), 0xff);  // white paper in the margin
    }
    const Answered pdf = draw(folder.path(), {QStringLiteral("--card"), QStringLiteral("g.adv"), QStringLiteral("-o"),
                                              QStringLiteral("card.Pdf")});
    EXPECT_EQ(pdf.status, 0);
    EXPECT_TRUE(test::readAll(folder.filePath(QStringLiteral("card.Pdf"))).startsWith("%PDF-"));
    // A file that cannot be read is said as --check says it, and nothing is written.
    const Answered missing = draw(folder.path(), {QStringLiteral("--card"), QStringLiteral("missing.adv"),
                                                  QStringLiteral("-o"), QStringLiteral("other.png")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(
        missing.error.toStdString(),
        ("missing.adv: error: " + test::noSuchFileText().toLocal8Bit() + " [unreadable]" + kLineEnd).toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("other.png"))));
}

struct Greys {
    int brightest = 0;
    int darkest = 255;
};

Greys greysOf(const QImage &image)
{
    Greys g;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            g.brightest = std::max(g.brightest, grey);
            g.darkest = std::min(g.darkest, grey);
        }
    }
    return g;
}

// padrune --kneeboard FILE -o FOLDER writes the four day pages, with --night the four night
// pages beside them, at the size asked for, named after the game in page order.
TEST(CommandLine, KneeboardWritesItsPagesIntoTheFolder)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("g.adv")), test::workedExampleFile());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pages")));
    const QString pages = folder.filePath(QStringLiteral("pages"));
    const QStringList day{"Demo-1-up.png", "Demo-2-middle.png", "Demo-3-down.png", "Demo-4-throttle.png"};
    const QStringList night{"Demo-night-1-up.png", "Demo-night-2-middle.png", "Demo-night-3-down.png",
                            "Demo-night-4-throttle.png"};

    const Answered byDay = draw(folder.path(), {QStringLiteral("--kneeboard"), QStringLiteral("g.adv"),
                                                QStringLiteral("-o"), QStringLiteral("pages")});
    EXPECT_EQ(byDay.status, 0);
    EXPECT_EQ(byDay.error.toStdString(), "");
    EXPECT_EQ(test::entriesOf(pages), day);
    const Answered atNight =
        draw(folder.path(),
             {QStringLiteral("--kneeboard"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("pages"),
              QStringLiteral("--night"), QStringLiteral("--size"), QStringLiteral("1536x2048")});
    EXPECT_EQ(atNight.status, 0);
    EXPECT_EQ(atNight.error.toStdString(), "");
    EXPECT_EQ(test::entriesOf(pages), day + night);

    for (const QString &name : day + night) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(QDir(pages).filePath(name), "png");
        ASSERT_FALSE(picture.isNull());
        const bool dark = night.contains(name);
        EXPECT_EQ(picture.size(), dark ? QSize(1536, 2048) : QSize(768, 1152));
        const Greys greys = greysOf(picture);
        // Light paper by day, black at night, and something drawn on either.
        EXPECT_EQ(qGray(picture.pixel(0, 0)), dark ? 0 : 0xff);
        EXPECT_EQ(qGray(picture.pixel(picture.width() / 2, picture.height() - 1)), dark ? 0 : 0xff);
        EXPECT_LT(greys.darkest, dark ? 0x10 : 0x40);
        EXPECT_GT(greys.brightest, dark ? 0x80 : 0xf0);
        if (dark) {
            EXPECT_LE(greys.brightest, 0xd0);
        }
    }
}

// What the command line writes, it writes whole or not at all, never through a link (a script
// writes where it is told; a link there was put by someone else) and never into a folder it
// would have to make: each refused with status 2, the reason on standard error, and nothing
// written, the link's target least of all.
TEST(CommandLine, CardAndKneeboardNeverWriteThroughALinkNorMakeAFolder)
{
    QTemporaryDir folder;
    test::writeRaw(folder.filePath(QStringLiteral("g.adv")), test::workedExampleFile());
    const QString target = folder.filePath(QStringLiteral("target.txt"));
    test::writeRaw(target, "keep\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pages")));

    struct Case {
        const char *label;
        QStringList arguments;
        QString link;       // a link to the target at this name first; none: nothing planted
        QStringList pages;  // what the folder of pages holds after it
    };
    std::vector<Case> cases{
        {"missingFolder",
         {QStringLiteral("--kneeboard"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("nowhere")},
         QString(),
         {}},
        {"cardInAMissingFolder",
         {QStringLiteral("--card"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("nowhere/card.png")},
         QString(),
         {}},
    };
#ifndef _WIN32
    cases.push_back(
        {"linkAtThePicture",
         {QStringLiteral("--card"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("card.png")},
         QStringLiteral("card.png"),
         {}});
    cases.push_back(
        {"linkAtThePdf",
         {QStringLiteral("--card"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("card.pdf")},
         QStringLiteral("card.pdf"),
         {}});
    // A link at the third page: not even the first two are written.
    cases.push_back(
        {"linkAtAPage",
         {QStringLiteral("--kneeboard"), QStringLiteral("g.adv"), QStringLiteral("-o"), QStringLiteral("pages")},
         QStringLiteral("pages/Demo-3-down.png"),
         {QStringLiteral("Demo-3-down.png")}});
#endif
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.link.isEmpty()) {
            ASSERT_TRUE(QFile::link(target, folder.filePath(c.link)));
        }
        const Answered answered = draw(folder.path(), c.arguments);
        EXPECT_EQ(answered.status, 2);
        EXPECT_EQ(answered.output.toStdString(), "");
        // Said as a diagnostic of what was to be written, on one line.
        EXPECT_TRUE(answered.error.startsWith(c.arguments.back().toLocal8Bit() + ": error: The file "))
            << answered.error.toStdString();
        EXPECT_TRUE(answered.error.endsWith(kLineEnd));
        EXPECT_EQ(answered.error.count('\n'), 1) << answered.error.toStdString();
        EXPECT_EQ(test::readAll(target), "keep\n");
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("nowhere"))));
        EXPECT_EQ(test::entriesOf(folder.filePath(QStringLiteral("pages"))), c.pages);
        if (!c.link.isEmpty()) {
            EXPECT_TRUE(answered.error.contains("link")) << answered.error.toStdString();
            EXPECT_TRUE(QFileInfo(folder.filePath(c.link)).isSymLink());
            ASSERT_TRUE(QFile::remove(folder.filePath(c.link)));
        }
    }
}

}  // namespace
}  // namespace padrune
