// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows as the X server shows them and as a screen reader reads them over AT-SPI: text
// that reads under a dark and a high-contrast desktop theme, divider lines at 125 % to 175 %, a
// tree without unnamed pictures, labels or documents. What Qt reads once at start (the theme,
// the scale, the accessibility bridge) is set for cases run again in a process of their own.

#include "help/help_window_engine.h"
#include "support/pixels.h"
#include "support/program_harness.h"
#include "support/self_run.h"
#include "test_paths.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace padrune {
namespace {

using test::ProgramHarness;

// On an X screen with a window manager (tests/wm/run_under_wm.sh), skipped anywhere else.
class OnTheScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen with a window manager: run through tests/wm/run_under_wm.sh";
    }
};

// Waits until the window is on the screen, drawn.
::testing::AssertionResult shown(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        return ::testing::AssertionFailure() << window.objectName().toStdString() << " never came on the screen";
    // Drawn, and the X server has the picture: the round trip of sync() returns once the server
    // has done every request before it, the picture's among them. What the window manager said
    // meanwhile (where the window stands) is taken in before the screen is read.
    window.repaint();
    QApplication::sync();
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult textReadsNow(const QWidget &window)
{
    const test::ScreenPicture screen = test::onScreen(window);
    int measured = 0;
    for (const test::TextContrast &c : test::textContrasts(window, screen.picture, screen.origin)) {
        ++measured;
        if (c.ratio < 4.5)
            return ::testing::AssertionFailure()
                   << c.control.toStdString() << " reads at " << c.ratio << " : 1, " << c.text.name().toStdString()
                   << " on " << c.background.name().toStdString();
    }
    if (measured == 0)
        return ::testing::AssertionFailure() << window.objectName().toStdString() << ": no text measured";
    return ::testing::AssertionSuccess();
}

// Every text of the window reads on the screen. On a busy machine the screen may still show a
// control as it was a moment before (a button pressed, a window being mapped): read again until
// it shows the window as drawn, or two seconds have passed; a colour that fails stays failing.
::testing::AssertionResult textReads(const QWidget &window)
{
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    const bool drawn = QTest::qWaitFor(
        [&] {
            result = textReadsNow(window);
            return bool(result);
        },
        2000);
    return drawn ? ::testing::AssertionSuccess() : result;
}

// A modal window of the program, checked while it is up, then closed.
void whileModal(ProgramHarness &h, const std::function<void(ui::Form &)> &check)
{
    h.forms.setModalHook([check](ui::Form &window) {
        QTimer::singleShot(0, &window, [&window, check] {
            check(window);
            window.hideForm();
        });
    });
}

// Every text of the five windows, on the X server's picture of the screen, under the theme
// this process was started with.
TEST_F(OnTheScreen, EveryTextReadsAtFourAndAHalfToOneUnderThisTheme)
{
    // When run for a dark theme, the theme must have taken: its windows are dark.
    if (qEnvironmentVariableIsSet("PADRUNE_EXPECT_DARK_THEME")) {
        ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100) << "the theme did not take";
    }
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    ASSERT_TRUE(shown(h.mod->frmIntro.get()));
    EXPECT_TRUE(textReads(h.mod->frmIntro.get()));
    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    h.mod->frmIntro->cmdContinue_Click();
    for (RockerSet &r : h.store().Rockers)
        r = {QStringLiteral("CTL F1"), QStringLiteral("F2"),    QStringLiteral("F3"),
             QStringLiteral("Gear"),   QStringLiteral("Flaps"), QStringLiteral("Brakes")};
    FrmThrottle &t = h.mod->frmThrottle.get();
    for (QLineEdit *box : t.findChildren<QLineEdit *>())
        box->setText(QStringLiteral("1"));
    ASSERT_TRUE(shown(t));
    EXPECT_TRUE(textReads(t));
    ASSERT_TRUE(test::choose(t, "mnuHatUp"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(shown(f));
    EXPECT_TRUE(textReads(f));

    int modals = 0;
    whileModal(h, [&modals](ui::Form &window) {
        ++modals;
        EXPECT_TRUE(shown(window));
        EXPECT_TRUE(textReads(window));
    });
    ASSERT_TRUE(test::choose(f, "mnuCreate"));
    ASSERT_TRUE(test::choose(f, "mnuAbout"));
    EXPECT_EQ(modals, 2);
}

bool platformThemeInstalled(const char *name)
{
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libq") +
                           QLatin1String(name) + QStringLiteral(".so");
    return QFileInfo::exists(plugin);
}

// A dark theme gave the windows light text on their light grey; a high-contrast theme must
// stay readable too.
TEST_F(OnTheScreen, EveryTextReadsUnderADarkAndAHighContrastTheme)
{
    if (!platformThemeInstalled("gtk3"))
        GTEST_SKIP() << "Qt's GTK platform theme is not installed (Debian: apt-get install qt6-gtk-platformtheme)";
    // Qt 6.4's GTK theme gives Qt's light palette for GTK's high-contrast themes (it tells only a
    // dark variant apart); the offscreen suite tries a black high-contrast palette of its own.
    for (const char *theme : {"Adwaita:dark", "HighContrastInverse"}) {
        QProcessEnvironment desktop;
        desktop.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        desktop.insert(QStringLiteral("GTK_THEME"), QString::fromLatin1(theme));
        if (QLatin1String(theme).endsWith(QLatin1String(":dark")))
            desktop.insert(QStringLiteral("PADRUNE_EXPECT_DARK_THEME"), QStringLiteral("1"));
        EXPECT_TRUE(
            test::runSelf(QStringLiteral("OnTheScreen.EveryTextReadsAtFourAndAHalfToOneUnderThisTheme"), desktop))
            << theme;
    }
}

// Every divider line of the window on the screen, read again (as textReads does) until the
// screen shows the window as drawn, for up to two seconds.
::testing::AssertionResult linesShown(const QWidget &window)
{
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    const bool drawn = QTest::qWaitFor(
        [&] {
            const test::ScreenPicture screen = test::onScreen(window);
            result = test::everyLineDrawn(window, screen.picture, screen.origin);
            return bool(result);
        },
        2000);
    return drawn ? ::testing::AssertionSuccess() : result;
}

// The divider lines of both editors as the X server shows them, at this process's scale.
TEST_F(OnTheScreen, EveryDividerLineIsOnTheScreenAtThisScale)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(shown(t));
    EXPECT_TRUE(linesShown(t));
    ASSERT_TRUE(test::choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(shown(f));
    EXPECT_TRUE(linesShown(f));
}

// At 125 % and 150 % the lines were missing from the screen; 175 % is checked alike.
TEST_F(OnTheScreen, EveryDividerLineIsOnTheScreenAt125150And175PerCent)
{
    for (const char *scale : {"1.25", "1.5", "1.75"}) {
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        EXPECT_TRUE(test::runSelf(QStringLiteral("OnTheScreen.EveryDividerLineIsOnTheScreenAtThisScale"), scaled))
            << scale;
    }
}

// One object of the AT-SPI tree, as tests/wm/atspi_tree.py prints it.
struct Node {
    QString role;
    QString name;
    bool showing = false;
    std::vector<std::pair<QString, QString>> relations;  // type, target's role
    int caret = -1;
    QString text;
};

QString python()
{
    // Debian's own Python has the AT-SPI bindings (python3-gi, gir1.2-atspi-2.0).
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Why the AT-SPI tree cannot be read here; empty when it can.
QString whyNoAtSpi()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no D-Bus session (tests/wm/run_under_wm.sh starts one with dbus-run-session)");
    const QString interpreter = python();
    if (interpreter.isEmpty() ||
        QProcess::execute(interpreter,
                          {QStringLiteral("-c"), QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                                                                "from gi.repository import Atspi")}) != 0)
        return QStringLiteral("no AT-SPI bindings for Python (Debian: apt-get install python3-gi gir1.2-atspi-2.0)");
    return {};
}

// The application's tree as a screen reader reads it now; events keep running meanwhile, as the
// program must answer the reader.
std::vector<Node> atSpiTree()
{
    QProcess walk;
    // The reader asks the program object by object: the program answers at once, in a loop of
    // its own, not between the pauses of a wait.
    QEventLoop answering;
    QObject::connect(&walk, &QProcess::finished, &answering, &QEventLoop::quit);
    QObject::connect(&walk, &QProcess::errorOccurred, &answering, &QEventLoop::quit);
    QTimer::singleShot(60000, &answering, &QEventLoop::quit);
    walk.start(python(), {QStringLiteral(PADRUNE_WM_TESTS "/atspi_tree.py"),
                          QString::number(QCoreApplication::applicationPid())});
    answering.exec();
    EXPECT_EQ(walk.state(), QProcess::NotRunning) << "the tree was not read in a minute";
    EXPECT_EQ(walk.exitCode(), 0) << walk.readAllStandardError().toStdString();
    std::vector<Node> nodes;
    for (const QByteArray &line : walk.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty())
            continue;
        Node n;
        n.role = o[QStringLiteral("role")].toString();
        n.name = o[QStringLiteral("name")].toString();
        n.showing = o[QStringLiteral("showing")].toBool();
        for (const QJsonValue &r : o[QStringLiteral("relations")].toArray())
            n.relations.emplace_back(r.toArray()[0].toString(), r.toArray()[1].toString());
        n.caret = o[QStringLiteral("caret")].toInt(-1);
        n.text = o[QStringLiteral("text")].toString();
        nodes.push_back(n);
    }
    return nodes;
}

bool hasRelation(const Node &n, const char *type, const char *targetRole = nullptr)
{
    return std::any_of(n.relations.begin(), n.relations.end(), [&](const auto &r) {
        return r.first == QLatin1String(type) && (!targetRole || r.second == QLatin1String(targetRole));
    });
}

// What a screen reader finds wrong in the tree: an unnamed picture, label or document on the
// screen; a box without its label; a button controlling a window.
QStringList faultsOf(const std::vector<Node> &tree)
{
    QStringList faults;
    for (const Node &n : tree) {
        if (!n.showing)
            continue;
        const bool namedKind = n.role == QLatin1String("image") || n.role == QLatin1String("label") ||
                               n.role.contains(QLatin1String("document"));
        if (namedKind && n.name.isEmpty())
            faults.append(QStringLiteral("an unnamed ") + n.role);
        if (n.role == QLatin1String("text") && !hasRelation(n, "labelled-by", "label"))
            faults.append(QStringLiteral("the box \"%1\" has no label").arg(n.name));
        if (hasRelation(n, "controller-for", "frame"))
            faults.append(QStringLiteral("the %1 \"%2\" is the controller of a window").arg(n.role, n.name));
    }
    return faults;
}

// The AT-SPI tree of every window, read over the accessibility bus, with the bridge on in this
// process (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
TEST_F(OnTheScreen, TheAtSpiTreeOfEveryWindowNamesWhatItShows)
{
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        GTEST_SKIP() << "run by OnTheScreen.AScreenReaderReadsEveryWindowOverAtSpi, with the bridge on";
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.mod->start());
    ASSERT_TRUE(shown(h.mod->frmIntro.get()));
    std::vector<std::pair<QString, QStringList>> faults;
    std::vector<Node> tree = atSpiTree();
    faults.emplace_back(QStringLiteral("intro"), faultsOf(tree));
    const auto frames = [](const std::vector<Node> &nodes, const char *name) {
        return std::count_if(nodes.begin(), nodes.end(), [name](const Node &n) {
            return n.role == QLatin1String("frame") && n.name == QLatin1String(name) && n.showing;
        });
    };
    EXPECT_EQ(frames(tree, "Padrune for Windows 95"), 1);
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const Node &n) {
        return n.role == QLatin1String("image") && n.showing && !n.name.isEmpty();
    }));

    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    h.mod->frmIntro->cmdContinue_Click();
    const QString remark = QStringLiteral("Countermeasures Prog");
    for (RockerSet &r : h.store().Rockers)
        r = {QStringLiteral("CTL F1"), QStringLiteral("F2"), QStringLiteral("F3"), remark, remark, remark};
    ASSERT_TRUE(shown(h.mod->frmThrottle.get()));
    faults.emplace_back(QStringLiteral("throttle editor"), faultsOf(atSpiTree()));
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuHatUp"));
    ASSERT_TRUE(shown(h.mod->frmWCS.get()));
    tree = atSpiTree();
    faults.emplace_back(QStringLiteral("button editor"), faultsOf(tree));
    // A remark wider than its box reads from its start: the caret at 0.
    int remarks = 0;
    for (const Node &n : tree) {
        if (n.role == QLatin1String("text") && n.showing && n.text == remark) {
            ++remarks;
            EXPECT_EQ(n.caret, 0) << n.name.toStdString();
        }
    }
    EXPECT_EQ(remarks, 3 + 21);

    std::vector<Node> modal;
    whileModal(h, [&](ui::Form &window) {
        EXPECT_TRUE(shown(window));
        modal = atSpiTree();
        faults.emplace_back(window.objectName(), faultsOf(modal));
    });
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuCreate"));
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuAbout"));
    EXPECT_EQ(frames(modal, "Padrune"), 1);

    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuContents"));
    ASSERT_TRUE(shown(*help.window()));
    tree = atSpiTree();
    faults.emplace_back(QStringLiteral("help"), faultsOf(tree));
    EXPECT_EQ(frames(tree, "Padrune Help"), 1);
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const Node &n) {
        return n.role == QLatin1String("document frame") && n.name == QLatin1String("Contents") &&
               n.text.contains(QLatin1String("Getting started"));
    }));
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);

    for (const auto &[window, found] : faults)
        EXPECT_TRUE(found.isEmpty()) << window.toStdString() << ": " << found.join(QStringLiteral("; ")).toStdString();
}

TEST_F(OnTheScreen, AScreenReaderReadsEveryWindowOverAtSpi)
{
    if (const QString why = whyNoAtSpi(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QProcessEnvironment bridge;
    bridge.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    EXPECT_TRUE(test::runSelf(QStringLiteral("OnTheScreen.TheAtSpiTreeOfEveryWindowNamesWhatItShows"), bridge));
}

}  // namespace
}  // namespace padrune
