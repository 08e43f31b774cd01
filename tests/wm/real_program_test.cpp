// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program itself, in processes of its own, typed on through the X server as a user types:
// what must hold across an Exit, a kill and a second start. Its user's folders (data, settings,
// runtime) are a test's own, so nothing touches the user's.
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "games/recovery.h"
#include "store/programming_store.h"
#include "support/files.h"
#include "support/program_harness.h"
#include "support/worked_example.h"
#include "test_paths.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/types.h>

namespace padrune {
namespace {

// What the window system shows of the program's windows: the caption of its editors and the
// intro ("Padrune for Windows 95"), the title of its messages ("Padrune for Windows95"), and
// their shapes.
enum class Shown { Intro, NameBox, Throttle, Buttons, Message, Viewer, Table };

struct ActiveWindow {
    qint64 pid = 0;
    QString name;
    int width = 0;
    int height = 0;
};

// The X server's input focus, and the window the window manager calls active: keys typed go
// where the first is, which follows the second a moment later.
bool focusIsOnTheActiveWindow()
{
    const auto ask = [](const char *command) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QString::fromLatin1(command)});
        return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0 ? xdotool.readAllStandardOutput().trimmed()
                                                                        : QByteArray();
    };
    const QByteArray active = ask("getactivewindow");
    return !active.isEmpty() && active == ask("getwindowfocus");
}

std::optional<ActiveWindow> activeWindow()
{
    if (!focusIsOnTheActiveWindow())
        return std::nullopt;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid"), QStringLiteral("getwindowname"),
                   QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
    if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0)
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (lines.size() < 7)
        return std::nullopt;
    ActiveWindow window;
    window.pid = lines[0].toLongLong();
    window.name = lines[1];
    for (const QString &line : lines.mid(2)) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            window.width = line.mid(6).toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            window.height = line.mid(7).toInt();
    }
    return window;
}

bool is(const ActiveWindow &window, Shown shown)
{
    const bool caption = window.name == QLatin1String("Padrune for Windows 95");
    const bool wide = window.width > window.height;
    switch (shown) {
    case Shown::Message:
        return window.name == QLatin1String("Padrune for Windows95");
    case Shown::Table:
        return window.name == QLatin1String("All Controls");
    case Shown::Throttle:
        return caption && !wide;
    case Shown::NameBox:
        return caption && wide && window.height < 150 && window.width < 500;
    case Shown::Viewer:
        return caption && wide && window.height < 250 && window.width >= 500;
    case Shown::Intro:
    case Shown::Buttons:
        return caption && wide && window.height >= 250;
    }
    return false;
}

void type(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(QLatin1Char(' ')).toStdString();
}

void keys(const char *keys)
{
    type({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(keys)});
}

void text(const QString &text)
{
    type({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// The program in a process of its own, with the user's folders of a test's own.
class Padrune {
public:
    Padrune(const QTemporaryDir &home, const QString &workFolder)
    {
        QDir().mkpath(workFolder);
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Killed on purpose: the leak check has nothing to say then.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workFolder);
        process.start(QStringLiteral(PADRUNE_BINARY), QStringList());
    }
    ~Padrune()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    Padrune(const Padrune &) = delete;
    Padrune &operator=(const Padrune &) = delete;

    // Waits until the window system gives the keyboard to such a window of this program.
    [[nodiscard]] ::testing::AssertionResult shows(Shown shown)
    {
        std::optional<ActiveWindow> last;
        if (QTest::qWaitFor(
                [&] {
                    last = activeWindow();
                    return last && last->pid == process.processId() && is(*last, shown);
                },
                10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "never shown: " << int(shown) << "; active: "
               << (last ? last->name.toStdString() + " of " + std::to_string(last->pid) + ", " +
                              std::to_string(last->width) + "x" + std::to_string(last->height)
                        : std::string("none"))
               << "; the program said: " << process.readAllStandardError().toStdString();
    }

    // The number of this program's windows on the screen, its open menus among them.
    int windowsShown()
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--pid"), QString::number(process.processId())});
        xdotool.waitForFinished(5000);
        return int(xdotool.readAllStandardOutput().count('\n'));
    }

    // Opens a menu by its key and one of its entries' submenus or entries by theirs, each once
    // the menu before it is open.
    [[nodiscard]] ::testing::AssertionResult menu(const char *opening, std::initializer_list<const char *> then)
    {
        const int before = windowsShown();
        keys(opening);
        int open = before + 1;
        for (const char *key : then) {
            if (!QTest::qWaitFor([&] { return windowsShown() >= open; }, 10000))
                return ::testing::AssertionFailure() << "the menu before " << key << " never opened";
            keys(key);
            ++open;
        }
        return ::testing::AssertionSuccess();
    }

    [[nodiscard]] ::testing::AssertionResult endsWithStatusZero()
    {
        if (!QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, 10000))
            return ::testing::AssertionFailure() << "it did not end";
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return ::testing::AssertionFailure()
                   << "it ended with " << process.exitCode() << ": " << process.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    QProcess process;
};

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen with a window manager: run through tests/wm/run_under_wm.sh";
    }

    QString work(const char *name) const { return home.filePath(QString::fromLatin1(name)); }

    // The games the program keeps for recovery, each file's text.
    QList<QByteArray> kept() const
    {
        QList<QByteArray> texts;
        const QDir folder(home.filePath(QStringLiteral("data/padrune/recovery")));
        for (const QString &name : folder.entryList(QDir::Files))
            texts.append(test::readAll(folder.filePath(name)));
        return texts;
    }

    // Waits until the first kept game holds the text; else says what the kept games hold.
    [[nodiscard]] ::testing::AssertionResult keptHolds(const QByteArray &text) const
    {
        if (QTest::qWaitFor([&] { return !kept().isEmpty() && kept()[0].contains(text); }, 10000))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "no kept game holds \"" << text.toStdString() << "\"; kept:";
        for (const QByteArray &game : kept())
            failure << "\n---\n" << game.toStdString();
        return failure;
    }

    QTemporaryDir home;
};

// What the program starts with and Continue: the name typed into the name box.
[[nodiscard]] ::testing::AssertionResult continueAs(Padrune &padrune, const QString &name)
{
    if (::testing::AssertionResult intro = padrune.shows(Shown::Intro); !intro)
        return intro;
    keys("Return");
    if (::testing::AssertionResult box = padrune.shows(Shown::NameBox); !box)
        return box;
    if (name.isEmpty())
        keys("Escape");
    else {
        text(name);
        keys("Return");
    }
    return padrune.shows(Shown::Throttle);
}

// A button of the WCS menu chosen (its number on the menu), and its six boxes typed in order:
// code, remark, for Up, Middle and Down.
[[nodiscard]] ::testing::AssertionResult typeButton(Padrune &padrune, const char *number, const QString &code,
                                                    const QString &remark)
{
    if (::testing::AssertionResult chosen = padrune.menu("alt+w", {number}); !chosen)
        return chosen;
    if (::testing::AssertionResult shown = padrune.shows(Shown::Buttons); !shown)
        return shown;
    // The menu gone, the keys reach the Up box, which has the focus.
    if (!QTest::qWaitFor([&padrune] { return padrune.windowsShown() == 1; }, 10000))
        return ::testing::AssertionFailure() << "the menu stayed open";
    const QString tab(QLatin1Char('\t'));
    text(code + tab + remark + tab + code + tab + remark + tab + code + tab + remark);
    return ::testing::AssertionSuccess();
}

// What Create writes for the game with the buttons, from a store built as the typing builds it.
QByteArray createdFor(const QString &gameName, std::initializer_list<std::pair<ControlId, QStringList>> buttons)
{
    ProgrammingStore store;
    store.GameName = gameName;
    store.GameType = GameType::Type1;
    for (const auto &[control, texts] : buttons)
        store.rocker(control) = {texts[0], texts[0], texts[0], texts[1], texts[1], texts[1]};
    return adv::tryEncode(adv::formatADV(store)).value_or("<not encodable>");
}

// Create, and REGISTER.ADV as it then is in the folder.
[[nodiscard]] ::testing::AssertionResult createsFile(Padrune &padrune, const QString &folder, const QByteArray &bytes)
{
    const QString file = QDir(folder).filePath(QStringLiteral("REGISTER.ADV"));
    QFile::remove(file);
    if (::testing::AssertionResult chosen = padrune.menu("alt+f", {"c"}); !chosen)
        return chosen;
    if (::testing::AssertionResult saved = padrune.shows(Shown::Message); !saved)
        return saved;
    if (test::readAll(file) != bytes)
        return ::testing::AssertionFailure() << "REGISTER.ADV holds:\n" << test::readAll(file).toStdString();
    keys("Return");
    if (::testing::AssertionResult viewer = padrune.shows(Shown::Viewer); !viewer)
        return viewer;
    keys("Return");
    return ::testing::AssertionSuccess();
}

const QStringList kButton1{QStringLiteral("a"), QStringLiteral("ra")};
const QStringList kButton2{QStringLiteral("b"), QStringLiteral("rb")};

// Done when: two controls programmed, Exit; the next start lists the game under File, Recover
// Unsaved Game, and chosen, Create writes both controls.
TEST_F(RealProgram, TwoControlsProgrammedThenExitAreRecoveredAtTheNextStart)
{
    {
        Padrune padrune(home, work("first"));
        ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
        ASSERT_TRUE(typeButton(padrune, "1", kButton1[0], kButton1[1]));
        keys("alt+s");
        ASSERT_TRUE(typeButton(padrune, "2", kButton2[0], kButton2[1]));
        keys("alt+s");
        ASSERT_TRUE(keptHolds("WCS2\tb"));
        ASSERT_TRUE(padrune.menu("alt+f", {"x"}));
        ASSERT_TRUE(padrune.endsWithStatusZero());
    }
    Padrune padrune(home, work("second"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Other")));
    ASSERT_TRUE(padrune.menu("alt+f", {"r", "1"}));
    ASSERT_TRUE(padrune.shows(Shown::Throttle));
    ASSERT_TRUE(
        createsFile(padrune, work("second"),
                    createdFor(QStringLiteral("Demo"), {{ControlId::WCS1, kButton1}, {ControlId::WCS2, kButton2}})));
}

// Done when: the same after New with Cancel at the name box.
TEST_F(RealProgram, TwoControlsProgrammedThenNewWithCancelAreRecovered)
{
    Padrune padrune(home, work("first"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
    ASSERT_TRUE(typeButton(padrune, "1", kButton1[0], kButton1[1]));
    keys("alt+s");
    ASSERT_TRUE(typeButton(padrune, "2", kButton2[0], kButton2[1]));
    keys("alt+s");
    ASSERT_TRUE(keptHolds("WCS2\tb"));
    ASSERT_TRUE(padrune.menu("alt+f", {"n"}));
    ASSERT_TRUE(padrune.shows(Shown::NameBox));
    keys("Escape");
    ASSERT_TRUE(padrune.shows(Shown::Throttle));
    ASSERT_TRUE(padrune.menu("alt+f", {"r", "1"}));
    ASSERT_TRUE(padrune.shows(Shown::Throttle));
    ASSERT_TRUE(
        createsFile(padrune, work("first"),
                    createdFor(QStringLiteral("Demo"), {{ControlId::WCS1, kButton1}, {ControlId::WCS2, kButton2}})));
}

// Done when: killed (kill -9) with typing in the boxes that was not saved, the next start
// recovers the stored control and the typing, unsaved, in its boxes: Create leaves it out until
// Save stores it.
TEST_F(RealProgram, KilledWithUnsavedTypingTheTypingComesBackUnsavedInItsBoxes)
{
    {
        Padrune padrune(home, work("first"));
        ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
        ASSERT_TRUE(typeButton(padrune, "1", kButton1[0], kButton1[1]));
        keys("alt+s");
        ASSERT_TRUE(typeButton(padrune, "2", kButton2[0], kButton2[1]));
        // A moment after the typing stops, it is kept: then the program is killed.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !kept().isEmpty() && kept()[0].contains("unsaved\tWCS2\tb"); }, 10000));
        padrune.process.kill();
        ASSERT_TRUE(padrune.process.waitForFinished(10000));
    }
    Padrune padrune(home, work("second"));
    ASSERT_TRUE(continueAs(padrune, QString()));
    ASSERT_TRUE(padrune.menu("alt+f", {"r", "1"}));
    // The button editor on the control typed for, the typing in its boxes and not stored: the
    // game kept is as it was, the typing unsaved.
    ASSERT_TRUE(padrune.shows(Shown::Buttons));
    ASSERT_EQ(kept().size(), 1);
    EXPECT_TRUE(kept()[0].contains("unsaved\tWCS2\tb\trb\tb\trb\tb\trb\n"));
    EXPECT_TRUE(kept()[0].contains("\nWCS2\t\t\t\t\t\t\n"));
    // Save stores what the boxes show, and Create writes it.
    keys("alt+s");
    ASSERT_TRUE(QTest::qWaitFor([this] { return kept().size() == 1 && !kept()[0].contains("\nunsaved\t"); }, 10000));
    ASSERT_TRUE(
        createsFile(padrune, work("second"),
                    createdFor(QStringLiteral("Demo"), {{ControlId::WCS1, kButton1}, {ControlId::WCS2, kButton2}})));
}

// Done when: with Padrune running, padrune FILE opens FILE in the running copy, after its
// question when something is stored; the running copy comes to the front, and the second
// process ends with status 0.
TEST_F(RealProgram, PadruneFileWhileACopyRunsOpensItThereAfterItsQuestion)
{
    Padrune running(home, work("first"));
    ASSERT_TRUE(continueAs(running, QStringLiteral("Demo")));
    ASSERT_TRUE(typeButton(running, "1", kButton1[0], kButton1[1]));
    keys("alt+s");
    const QString games = work("games");
    QDir().mkpath(games);
    const QString file = QDir(games).filePath(QStringLiteral("worked.adv"));
    test::writeRaw(file, test::workedExampleFile());
    // Another program's window in front.
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(600, 500);
    other.show();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return QGuiApplication::focusWindow() == other.windowHandle(); }, 10000));

    QProcess second;
    second.setProcessEnvironment(running.process.processEnvironment());
    second.start(QStringLiteral(PADRUNE_BINARY), {file});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    // In front, asking; Yes opens the file, and Create writes it beside the file.
    ASSERT_TRUE(running.shows(Shown::Message));
    keys("alt+y");
    ASSERT_TRUE(running.shows(Shown::Throttle));
    ASSERT_TRUE(createsFile(running, games, test::workedExampleFile()));
}

// F1 typed in the File menu's Recover Unsaved Game, as a user types it: the menus close and the
// help opens at the section on lost work. (The program in this process, to see what the help was
// asked.)
TEST_F(RealProgram, F1InTheRecoverSubmenuOpensItsSection)
{
    // The window manager is up once it frames a window.
    QWidget probe;
    probe.resize(100, 100);
    probe.show();
    ASSERT_TRUE(QTest::qWaitFor([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }, 10000));
    probe.hide();
    // A game kept by an earlier run, so that the submenu is there from the start.
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    {
        RecoveryFolder kept(folder);
        RecoveryState state;
        state.store.GameName = QStringLiteral("Demo");
        state.store.GameRate = QStringLiteral("1");
        ASSERT_TRUE(kept.keep(state));
        kept.letGo();
    }
    test::ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Next")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(QTest::qWaitFor([&t] { return QGuiApplication::focusWindow() == t.windowHandle(); }, 10000));
    const auto openMenu = [] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return open ? open->objectName() : QString();
    };

    keys("alt+f");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == QLatin1String("mnuFile"); }, 10000));
    keys("r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == QLatin1String("mnuRecover"); }, 10000));
    keys("F1");

    ASSERT_TRUE(QTest::qWaitFor([&h] { return !h.help.requests.empty(); }, 10000));
    EXPECT_EQ(h.help.requests.back().topic, QStringLiteral("if-you-lose-your-work"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu().isEmpty(); }, 10000));
}

// Done when: a control saved, File, New, then Alt+E, U brings the game back with its name and
// type, which Create writes.
TEST_F(RealProgram, UndoAfterNewBringsTheGameBack)
{
    Padrune padrune(home, work("first"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
    ASSERT_TRUE(typeButton(padrune, "1", kButton1[0], kButton1[1]));
    keys("alt+s");
    ASSERT_TRUE(keptHolds("WCS1\ta"));
    ASSERT_TRUE(padrune.menu("alt+f", {"n"}));
    ASSERT_TRUE(padrune.shows(Shown::NameBox));
    text(QStringLiteral("Next"));
    keys("Return");
    ASSERT_TRUE(padrune.shows(Shown::Throttle));
    ASSERT_TRUE(padrune.menu("alt+e", {"u"}));
    ASSERT_TRUE(createsFile(padrune, work("first"), createdFor(QStringLiteral("Demo"), {{ControlId::WCS1, kButton1}})));
}

// Done when: Ctrl+Z in a box takes back that box's typing alone, not a step of the game; Copy on
// WCS Button 2 and Paste on WCS Button 5, and a tab-separated text put on the X clipboard by
// another program pasted on FCS Top, are written by Create.
TEST_F(RealProgram, BoxKeysActOnTheBoxAndCopyPasteActsOnTheGame)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "needs xclip (Debian's xclip) to put text on the X clipboard as another program";
    Padrune padrune(home, work("first"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
    ASSERT_TRUE(typeButton(padrune, "2", kButton2[0], kButton2[1]));
    keys("alt+s");
    ASSERT_TRUE(keptHolds("WCS2\tb"));
    // Typing in the Up box of WCS Button 6, taken back by the box's own key; Save then finds no
    // Up code, and nothing of the game was taken back.
    ASSERT_TRUE(padrune.menu("alt+w", {"6"}));
    ASSERT_TRUE(padrune.shows(Shown::Buttons));
    ASSERT_TRUE(QTest::qWaitFor([&padrune] { return padrune.windowsShown() == 1; }, 10000));
    text(QStringLiteral("zz"));
    keys("ctrl+z");
    keys("alt+s");
    ASSERT_TRUE(padrune.shows(Shown::Message));  // "You did not enter any codes for the Rocker Up Position!"
    keys("Return");
    ASSERT_TRUE(padrune.shows(Shown::Buttons));

    ASSERT_TRUE(padrune.menu("alt+w", {"2"}));
    ASSERT_TRUE(padrune.shows(Shown::Buttons));
    ASSERT_TRUE(padrune.menu("alt+e", {"c"}));
    ASSERT_TRUE(padrune.menu("alt+w", {"5"}));
    ASSERT_TRUE(padrune.shows(Shown::Buttons));
    ASSERT_TRUE(padrune.menu("alt+e", {"p"}));
    ASSERT_TRUE(keptHolds("WCS5\tb"));

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write("h\tHat\n");
    xclip.closeWriteChannel();
    ASSERT_TRUE(xclip.waitForFinished(5000));
    ASSERT_TRUE(padrune.menu("alt+c", {"t"}));
    ASSERT_TRUE(padrune.shows(Shown::Buttons));
    ASSERT_TRUE(padrune.menu("alt+e", {"p"}));
    ASSERT_TRUE(keptHolds("FCSTop\th"));
    const QStringList hat{QStringLiteral("h"), QStringLiteral("Hat")};
    ASSERT_TRUE(
        createsFile(padrune, work("first"),
                    createdFor(QStringLiteral("Demo"),
                               {{ControlId::WCS2, kButton2}, {ControlId::WCS5, kButton2}, {ControlId::FCSTop, hat}})));
}

// Done when: SIGTERM (a logout, a shutdown, kill) ends the program as Exit does: status 0, the
// typing not saved kept on disk, the handover's socket gone.
TEST_F(RealProgram, SigtermEndsAsExitDoesWithTheLastTypingKept)
{
    Padrune padrune(home, work("first"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
    ASSERT_TRUE(typeButton(padrune, "1", kButton1[0], kButton1[1]));
    const QDir runtime(home.filePath(QStringLiteral("runtime")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&runtime] { return !runtime.entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty(); }, 10000));
    // At once, before the pause after the typing has kept it.
    ASSERT_EQ(::kill(pid_t(padrune.process.processId()), SIGTERM), 0);
    ASSERT_TRUE(padrune.endsWithStatusZero());
    ASSERT_EQ(kept().size(), 1);
    EXPECT_TRUE(kept()[0].contains("unsaved\tWCS1\ta\tra\ta\tra\ta\tra\n")) << kept()[0].toStdString();
    EXPECT_EQ(runtime.entryList({QStringLiteral("*.socket")}, QDir::System), QStringList());
}

// Done when: F3 opens the table with the keyboard on WCS Button 1's Up code; cells typed and
// left with Tab and Return are stored as Save stores them; a block of another program's
// tab-separated text, pasted with Ctrl+V, is one step that Ctrl+Z takes back whole and Ctrl+Y
// brings again; Create writes what the table holds.
TEST_F(RealProgram, TheTableIsTypedPastedAndTakenBackWithTheKeyboard)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "needs xclip (Debian's xclip) to put text on the X clipboard as another program";
    Padrune padrune(home, work("first"));
    ASSERT_TRUE(continueAs(padrune, QStringLiteral("Demo")));
    keys("F3");
    ASSERT_TRUE(padrune.shows(Shown::Table));
    text(QStringLiteral("a\tra"));
    keys("Return");
    ASSERT_TRUE(keptHolds("WCS1\ta"));

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write("b\trb\r\nc\trc\r\n");
    xclip.closeWriteChannel();
    ASSERT_TRUE(xclip.waitForFinished(5000));
    // From WCS Button 1's Up remark to WCS Button 2's Up code.
    keys("Down");
    keys("Left");
    keys("ctrl+v");
    ASSERT_TRUE(keptHolds("WCS3\tc"));
    keys("ctrl+z");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !kept().isEmpty() && kept()[0].contains("WCS1\ta") && !kept()[0].contains("WCS2\tb"); },
        10000))
        << (kept().isEmpty() ? std::string() : kept()[0].toStdString());
    keys("ctrl+y");
    ASSERT_TRUE(keptHolds("WCS3\tc"));

    // Escape leaves the table for the editor, where Create is.
    keys("Escape");
    ASSERT_TRUE(padrune.shows(Shown::Throttle));
    ASSERT_TRUE(createsFile(padrune, work("first"),
                            createdFor(QStringLiteral("Demo"), {{ControlId::WCS1, {"a", "ra"}},
                                                                {ControlId::WCS2, {"b", "rb"}},
                                                                {ControlId::WCS3, {"c", "rc"}}})));
}

}  // namespace
}  // namespace padrune
