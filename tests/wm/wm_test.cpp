// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_file.h"
#include "help/help_window_engine.h"
#include "overview/overview_canvas.h"
#include "support/program_harness.h"
#include "support/real_boxes.h"
#include "support/worked_example.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// Only a window manager frames, places and activates windows as a desktop does; these cases run
// on an X screen with one (tests/wm/run_under_wm.sh), and are skipped anywhere else. Keys are
// typed through the X server (XTest, by xdotool), so they reach whichever window the window
// manager gave the keyboard, with the timing a user's keys have.
class UnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen with a window manager: run through tests/wm/run_under_wm.sh";
        static const bool managed = [] {
            // The window manager is up once it frames a window; a window that came too early
            // is shown again, for the window manager to take it up then.
            for (int attempt = 0; attempt < 30; ++attempt) {
                QWidget probe;
                probe.resize(100, 100);
                probe.show();
                if (QTest::qWaitFor([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }, 1000))
                    return true;
            }
            return false;
        }();
        ASSERT_TRUE(managed) << "no window manager framed a window";
    }
};

// Types keys on the X server's keyboard ("alt+h", "Return", "g"), then lets the program see them.
void type(const char *keys)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}), 0)
        << "xdotool key " << keys;
    // Waits until the X server has delivered them: a round trip of our own after the keys.
    QApplication::sync();
    QApplication::processEvents();
}

template <class Condition>
::testing::AssertionResult eventually(Condition condition, const char *what)
{
    if (QTest::qWaitFor(condition, 5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never: " << what;
}

// How far the window's outer box, frame included, stands from the centre of the screen.
QPoint offCentre(const QWindow *window)
{
    const QRect screen = window->screen()->geometry();
    const QRect outer = window->frameGeometry();
    return outer.topLeft() - QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                    screen.y() + (screen.height() - outer.height()) / 2);
}

// Waits for the window manager to frame the window and for the window to settle centred.
::testing::AssertionResult standsCentred(QWidget &widget)
{
    QWindow *window = widget.windowHandle();
    const auto centred = [window] {
        const QPoint off = offCentre(window);
        return !window->frameMargins().isNull() && std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
    };
    if (QTest::qWaitFor(centred, 5000))
        return ::testing::AssertionSuccess();
    std::ostringstream why;
    const QRect outer = window->frameGeometry();
    const QMargins frame = window->frameMargins();
    why << widget.objectName().toStdString() << ": outer box " << outer.x() << "," << outer.y() << " " << outer.width()
        << "x" << outer.height() << ", frame " << frame.left() << "/" << frame.top() << "/" << frame.right() << "/"
        << frame.bottom() << ", off centre by " << offCentre(window).x() << "," << offCentre(window).y();
    return ::testing::AssertionFailure() << why.str();
}

// Waits until the window manager has given the window the keyboard.
::testing::AssertionResult hasTheKeyboard(QWidget &widget)
{
    if (QTest::qWaitFor([&widget] { return QGuiApplication::focusWindow() == widget.windowHandle(); }, 5000))
        return ::testing::AssertionSuccess();
    const QWindow *focus = QGuiApplication::focusWindow();
    return ::testing::AssertionFailure() << widget.objectName().toStdString() << " never got the keyboard; "
                                         << (focus ? focus->objectName().toStdString() : "no window") << " has it";
}

QString openMenu()
{
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return open ? open->objectName() : QString();
}

TEST_F(UnderAWindowManager, EveryWindowStandsCentredFrameIncludedAndEscapeLeavesAboutAndTheViewer)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    FrmIntro &intro = h.mod->frmIntro.get();
    EXPECT_TRUE(standsCentred(intro));
    ASSERT_TRUE(hasTheKeyboard(intro));
    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    type("Return");
    ASSERT_TRUE(eventually([&h] { return h.mod->frmThrottle.loaded() && h.mod->frmThrottle->isVisible(); },
                           "Return on Continue opens the throttle editor"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_TRUE(standsCentred(t));
    ASSERT_TRUE(hasTheKeyboard(t));

    bool aboutCentred = false;
    bool viewerCentred = false;
    h.forms.setModalHook([&](ui::Form &shown) {
        QTimer::singleShot(0, &shown, [&] {
            const bool centred = static_cast<bool>(standsCentred(shown));
            (qobject_cast<FrmAbout *>(&shown) ? aboutCentred : viewerCentred) = centred;
            EXPECT_TRUE(hasTheKeyboard(shown));
            // The viewer is deleted once it is gone.
            const QPointer<ui::Form> window(&shown);
            type("Escape");
            if (!QTest::qWaitFor([window] { return !window || !window->isVisible(); }, 5000)) {
                ADD_FAILURE() << "Escape left " << window->objectName().toStdString() << " up";
                window->unload();
            }
        });
    });
    ASSERT_TRUE(choose(t, "mnuAbout"));
    EXPECT_TRUE(aboutCentred);
    EXPECT_FALSE(h.mod->frmAbout->isVisible());
    EXPECT_TRUE(hasTheKeyboard(t));

    ASSERT_TRUE(choose(t, "mnuCreate"));
    EXPECT_TRUE(viewerCentred);
    EXPECT_FALSE(h.mod->frmADV.loaded());
    EXPECT_TRUE(hasTheKeyboard(t));

    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    EXPECT_TRUE(standsCentred(h.mod->frmWCS.get()));
}

// The viewer's lines are never cut: Right and Left, typed on the keyboard, scroll the list
// sideways to the end of a line wider than it and back.
TEST_F(UnderAWindowManager, RightAndLeftScrollTheViewerToTheEndOfAWideLineAndBack)
{
    ProgramHarness h;
    const QString name = QString(80, QLatin1Char('W')) + QStringLiteral(" end");
    ASSERT_TRUE(h.startAndContinue(name));
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(hasTheKeyboard(t));
    QString firstEntry;
    int range = 0;
    int right = 0;
    int back = 0;
    h.forms.setModalHook([&](ui::Form &shown) {
        QTimer::singleShot(0, &shown, [&] {
            auto &viewer = static_cast<FrmADV &>(shown);
            QListWidget *list = viewer.lstADV;
            EXPECT_TRUE(hasTheKeyboard(viewer));
            EXPECT_TRUE(eventually([list] { return list->hasFocus(); }, "the list has the focus"));
            firstEntry = list->item(0)->text();
            QScrollBar *bar = list->horizontalScrollBar();
            range = bar->maximum();
            for (int i = 0; i < 40; ++i)
                type("Right");
            EXPECT_TRUE(eventually([bar] { return bar->value() == bar->maximum(); }, "Right reaches the end"));
            right = bar->value();
            type("Left");
            EXPECT_TRUE(eventually([bar, right] { return bar->value() < right; }, "Left scrolls back"));
            back = bar->value();
            // The viewer is deleted once it is gone.
            const QPointer<ui::Form> window(&viewer);
            type("Escape");
            if (!QTest::qWaitFor([window] { return !window || !window->isVisible(); }, 5000)) {
                ADD_FAILURE() << "Escape left the viewer up";
                window->unload();
            }
        });
    });
    ASSERT_TRUE(choose(t, "mnuCreate"));
    EXPECT_EQ(firstEntry, QStringLiteral("Rem This ADV file was created for the program: ") + name);
    EXPECT_GT(range, 0);
    EXPECT_EQ(right, range);
    EXPECT_LT(back, right);
    EXPECT_GT(back, 0);
}

TEST_F(UnderAWindowManager, AltHFiveTimesInARowOpensHatEachTime)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    struct Choice {
        const char *key;
        const char *caption;
    };
    for (const Choice &c :
         {Choice{"u", "FCS HAT Up  - Demo"}, Choice{"d", "FCS HAT Down - Demo"}, Choice{"l", "FCS HAT Left  - Demo"},
          Choice{"r", "FCS HAT Right  - Demo"}, Choice{"u", "FCS HAT Up  - Demo"}}) {
        type("alt+h");
        EXPECT_TRUE(eventually([] { return !openMenu().isEmpty(); }, "Alt+H opens a menu"));
        EXPECT_EQ(openMenu(), QStringLiteral("mnuHat"));
        type(c.key);
        EXPECT_TRUE(eventually([&f, &c] { return f.lblCaption->text() == QString::fromLatin1(c.caption); }, c.caption));
        ASSERT_TRUE(hasTheKeyboard(f));
    }
}

// The titles of the bar that stand on the screen in the highlight colour, as the X server shows
// them: most of a title's area is that colour in a picture of the whole screen.
QStringList titlesHighlightedOnScreen(QMenuBar &bar)
{
    const QImage screen = bar.screen()->grabWindow(0).toImage();
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    QStringList titles;
    for (QAction *title : bar.actions()) {
        const QRect area(bar.mapToGlobal(bar.actionGeometry(title).topLeft()), bar.actionGeometry(title).size());
        int marked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                marked += screen.pixel(x, y) == highlight ? 1 : 0;
        }
        if (marked * 2 > area.width() * area.height())
            titles.append(title->menu()->objectName());
    }
    return titles;
}

::testing::AssertionResult showsHighlighted(QMenuBar &bar, const QStringList &titles)
{
    if (QTest::qWaitFor([&bar, &titles] { return titlesHighlightedOnScreen(bar) == titles; }, 5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "on screen highlighted: "
                                         << titlesHighlightedOnScreen(bar).join(QLatin1Char(' ')).toStdString()
                                         << "; expected: " << titles.join(QLatin1Char(' ')).toStdString();
}

// Alt alone and F10 put the bar in menu mode, where letters go to the menus; the user sees it
// by the highlighted title. Escape leaves it, and typing goes on in the box: a "b" neither
// vanishes nor chooses a control (which would put the stored values over the typing).
TEST_F(UnderAWindowManager, MenuModeShowsItsTitleAndEscapeGivesTheKeyboardBackToTheBox)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    QMenuBar &bar = *f.findChild<QMenuBar *>();
    const QString caption = f.lblCaption->text();
    ASSERT_EQ(QApplication::focusWidget(), f.txtUp);
    type("g");
    ASSERT_TRUE(eventually([&f] { return f.txtUp->text() == QStringLiteral("g"); }, "typing reaches the Up box"));
    EXPECT_TRUE(showsHighlighted(bar, {}));

    struct Entry {
        const char *key;
        const char *typed;  // what the box holds after Escape and "b"
    };
    for (const Entry &entry : {Entry{"alt", "gb"}, Entry{"F10", "gbb"}}) {
        type(entry.key);
        EXPECT_TRUE(eventually([&bar] { return bar.activeAction() != nullptr; }, "the bar in menu mode")) << entry.key;
        EXPECT_TRUE(showsHighlighted(bar, {QStringLiteral("mnuFile")})) << entry.key;
        type("Escape");
        EXPECT_TRUE(eventually([&bar] { return bar.activeAction() == nullptr; }, "menu mode left")) << entry.key;
        EXPECT_TRUE(showsHighlighted(bar, {})) << entry.key;
        EXPECT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
        type("b");
        EXPECT_TRUE(eventually([&f, &entry] { return f.txtUp->text() == QString::fromLatin1(entry.typed); },
                               "typing goes on in the Up box"))
            << entry.key << ": " << f.txtUp->text().toStdString();
        EXPECT_EQ(f.lblCaption->text(), caption);
        EXPECT_TRUE(f.isVisible());
    }

    // Alt, then H: Hat highlighted, H again: Help; Escape leaves.
    type("alt");
    type("h");
    EXPECT_TRUE(showsHighlighted(bar, {QStringLiteral("mnuHat")}));
    type("h");
    EXPECT_TRUE(showsHighlighted(bar, {QStringLiteral("mnuHelp")}));
    type("Escape");
    EXPECT_TRUE(showsHighlighted(bar, {}));
    EXPECT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("gbb"));
}

// Asks the window manager, as a click on a window or its taskbar entry would, through xdotool.
void windowCommand(const char *command, QWidget &window)
{
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"), {QString::fromLatin1(command), QString::number(window.winId())}),
        0)
        << "xdotool " << command;
}

QString headingAtTop(QTextBrowser *browser)
{
    if (!browser)
        return QString();
    const QTextBlock block = browser->cursorForPosition(QPoint(4, 4)).block();
    return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
}

// The help by keyboard alone: Help, Contents from the menu, a link followed, Back, then F1 in
// the throttle editor shows its own page. Back used to leave the help without its topics. And a
// minimized help window comes back with F1.
TEST_F(UnderAWindowManager, HelpLinkBackThenF1ShowsTheEditorsPageAndAMinimizedHelpComesBack)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(hasTheKeyboard(t));

    type("alt+h");
    type("h");
    EXPECT_TRUE(eventually([] { return openMenu() == QStringLiteral("mnuHelp"); }, "the Help menu open"));
    type("c");
    ASSERT_TRUE(eventually([&help] { return help.window() != nullptr; }, "Help, Contents opens the help"));
    QWidget &window = *help.window();
    ASSERT_TRUE(hasTheKeyboard(window));
    EXPECT_TRUE(eventually([&help] { return headingAtTop(help.browser()) == QStringLiteral("Padrune Help"); },
                           "the contents page"));

    type("Tab");
    type("Return");
    EXPECT_TRUE(eventually([&help] { return headingAtTop(help.browser()) == QStringLiteral("Getting started"); },
                           "the first link's page"));
    type("alt+b");
    EXPECT_TRUE(eventually([&help] { return headingAtTop(help.browser()) == QStringLiteral("Padrune Help"); },
                           "Back to the contents"));

    windowCommand("windowactivate", t);
    ASSERT_TRUE(hasTheKeyboard(t));
    type("F1");
    EXPECT_TRUE(eventually([&help] { return headingAtTop(help.browser()) == QStringLiteral("The throttle editor"); },
                           "F1 in the throttle editor shows its page"))
        << headingAtTop(help.browser()).toStdString();
    EXPECT_TRUE(hasTheKeyboard(window));

    windowCommand("windowminimize", window);
    ASSERT_TRUE(eventually([&window] { return window.windowHandle()->windowStates() & Qt::WindowMinimized; },
                           "the help window minimized"));
    windowCommand("windowactivate", t);
    ASSERT_TRUE(hasTheKeyboard(t));
    type("F1");
    EXPECT_TRUE(eventually([&window] { return !(window.windowHandle()->windowStates() & Qt::WindowMinimized); },
                           "F1 brings the help window back"));
    EXPECT_TRUE(hasTheKeyboard(window));
}

// F1 in a real message box opens the page of the window the box belongs to; the help closes
// with Escape, and the box still waits for its answer, the keyboard back on it.
TEST_F(UnderAWindowManager, F1InAMessageBoxShowsItsWindowsPageAndTheBoxWaitsOn)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    test::RealBoxes boxes(h);
    boxes.waitUntilActive = true;
    QString heading;
    bool keyboardBack = false;
    boxes.pressReturn = [&](QWindow &box) {
        type("F1");
        if (eventually([&help] { return help.window() && help.window()->isVisible(); }, "F1 opens the help")) {
            EXPECT_TRUE(hasTheKeyboard(*help.window()));
            EXPECT_TRUE(eventually([&help] { return !headingAtTop(help.browser()).isEmpty(); }, "a page"));
            heading = headingAtTop(help.browser());
            type("Escape");
            EXPECT_TRUE(eventually([&help] { return help.window() == nullptr; }, "Escape closes the help"));
        }
        keyboardBack = QTest::qWaitFor([&box] { return QGuiApplication::focusWindow() == &box; }, 5000);
        if (!keyboardBack)
            box.requestActivate();
        type("Return");
    };
    type("alt+s");  // no Up code: the refusal
    ASSERT_TRUE(eventually([&boxes] { return boxes.seen.size() == 1; }, "the refusal"));
    EXPECT_EQ(heading, QStringLiteral("The button editor"));
    EXPECT_TRUE(keyboardBack);
    ASSERT_TRUE(hasTheKeyboard(f));
    EXPECT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
}

// The second of two notices comes when no window of the program is active (the first has just
// gone); it still belongs to the editor, and afterwards the keyboard is back in the Up box.
TEST_F(UnderAWindowManager, NoticesStandOverTheEditorAndTheKeyboardComesBackToTheUpBox)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    test::RealBoxes boxes(h);
    boxes.waitUntilActive = true;
    boxes.pressReturn = [](QWindow &) { type("Return"); };

    // Tab to Save and Return: the Up refusal, and the keyboard back in the Up box.
    ASSERT_EQ(QApplication::focusWidget(), f.txtUp);
    for (int i = 0; i < 6; ++i)
        type("Tab");
    ASSERT_EQ(QApplication::focusWidget(), f.cmdSave);
    type("Return");
    ASSERT_TRUE(eventually([&boxes] { return boxes.seen.size() == 1; }, "Return on Save shows the refusal"));
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("You must enter a code for the Rocker Up Position"));
    ASSERT_TRUE(hasTheKeyboard(f));
    ASSERT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));

    // Only the Up code: the Middle notice, then the Down notice.
    type("g");
    type("alt+s");
    ASSERT_TRUE(eventually([&boxes] { return boxes.seen.size() == 3; }, "two notices"));
    const QRect editor = f.windowHandle()->frameGeometry();
    for (std::size_t i = 1; i < boxes.seen.size(); ++i) {
        const test::RealBoxes::Seen &box = boxes.seen[i];
        EXPECT_EQ(box.transientParent, f.windowHandle()) << box.text.toStdString();
        EXPECT_TRUE(editor.contains(box.frame.center())) << box.text.toStdString();
    }
    ASSERT_TRUE(hasTheKeyboard(f));
    EXPECT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
    type("x");
    EXPECT_TRUE(eventually([&f] { return f.txtUp->text() == QStringLiteral("gx"); }, "typing reaches the Up box"))
        << f.txtUp->text().toStdString();
    EXPECT_EQ(f.txtDown->text(), QStringLiteral("g"));
}

// Runs the action for a window of the program's as soon as it is shown, from the event loop that
// then waits for it: a modal window's own.
class WhenShown : public QObject {
public:
    WhenShown(std::function<bool(QWidget &)> match, std::function<void(QWidget &)> action)
        : match_(std::move(match)), action_(std::move(action))
    {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && match_(*widget))
                QTimer::singleShot(0, widget, [this, widget] { action_(*widget); });
        }
        return false;
    }

private:
    std::function<bool(QWidget &)> match_;
    std::function<void(QWidget &)> action_;
};

// The print preview, reached by the menu's access keys: a modal window of the system's, over the
// editor. F1 opens the manual at the card's section, usable beside it; Escape closes the help,
// then the preview, and the keyboard is back in the Up box, where the unsaved typing waits.
TEST_F(UnderAWindowManager, ThePreviewFromTheMenuTakesF1AndEscapeAndGivesTheKeyboardBack)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ui::QtDialogs real(QStringLiteral("Padrune for Windows95"));
    real.showOver(h.forms);
    h.dialogs.realPreview = &real;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    h.store().rocker(ControlId::HatUp) = {QStringLiteral("u"),       QStringLiteral("u"),
                                          QStringLiteral("u"),       QStringLiteral("View up"),
                                          QStringLiteral("View up"), QStringLiteral("View up")};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    ASSERT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
    // A value the program fills shows from its start, the cursor there: End, then the typing.
    type("End");
    type("x");

    int previews = 0;
    bool helpShown = false;
    WhenShown inPreview([](QWidget &w) { return qobject_cast<QPrintPreviewDialog *>(&w) != nullptr; },
                        [&](QWidget &preview) {
                            ++previews;
                            EXPECT_TRUE(hasTheKeyboard(preview));
                            EXPECT_EQ(preview.windowHandle()->transientParent(), f.windowHandle());
                            auto *pages = preview.findChild<QPrintPreviewWidget *>();
                            EXPECT_TRUE(pages && pages->pageCount() == 1);
                            type("F1");
                            helpShown = eventually([&help] { return help.window() && help.window()->isVisible(); },
                                                   "F1 opens the help");
                            if (helpShown) {
                                EXPECT_TRUE(hasTheKeyboard(*help.window()));
                                EXPECT_TRUE(help.browser()->toPlainText().contains(QLatin1String("Printing a card")));
                                type("Escape");
                                EXPECT_TRUE(eventually([&help] { return !help.window(); }, "Escape closes the help"));
                            }
                            EXPECT_TRUE(hasTheKeyboard(preview));
                            type("Escape");
                            if (!eventually([&preview] { return !preview.isVisible(); }, "Escape closes the preview"))
                                static_cast<QDialog &>(preview).reject();
                        });
    type("alt+f");
    ASSERT_TRUE(eventually([] { return openMenu() == QStringLiteral("mnuFile"); }, "Alt+F opens the File menu"));
    type("v");
    ASSERT_TRUE(eventually([&previews] { return previews == 1; }, "V opens the print preview"));
    EXPECT_TRUE(helpShown);

    ASSERT_TRUE(hasTheKeyboard(f));
    EXPECT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
    type("y");
    EXPECT_TRUE(eventually([&f] { return f.txtUp->text() == QStringLiteral("xy"); }, "typing reaches the Up box"))
        << f.txtUp->text().toStdString();
}

// The point of the X screen where the control stands on the overview's drawing.
QPoint onScreen(overview::OverviewWindow &w, ControlId control)
{
    for (const overview::Choice &c : w.scene().choices) {
        if (c.target == KeyTarget(control))
            return w.canvas()->mapToGlobal(w.canvas()->cardToWidget().map(c.drawing.boundingRect().center()).toPoint());
    }
    ADD_FAILURE() << "no such control on the overview";
    return {};
}

QString focusedChoice()
{
    QWidget *focus = QApplication::focusWidget();
    return dynamic_cast<overview::ChoiceButton *>(focus) ? focus->objectName() : QString();
}

// The overview through the user's hands: F2 opens it on a fully programmed game; a click on
// FCS Hat Up on its drawing, and Return on it chosen by the keyboard, show the button editor
// with the control in its caption line, as its menu entry does; typing there shows as unsaved,
// and a Save shows in the overview at once.
TEST_F(UnderAWindowManager, TheOverviewChoosesByClickAndByReturnAndFollowsASave)
{
    ProgramHarness h;
    // A fully programmed game, opened from its file as a player comes back to one.
    ProgrammingStore full;
    full.GameName = QStringLiteral("Demo");
    full.GameType = GameType::Type1;
    for (QString *value : {&full.GameRate, &full.ThrottleSteps, &full.ABSteps, &full.IncThrottle, &full.DecThrottle,
                           &full.ABEntry, &full.ABExit, &full.IncAB, &full.DecAB})
        *value = QStringLiteral("9");
    for (const ControlId control : kControlIds) {
        const QString key = controlInfo(control).key.toString();
        full.rocker(control) = {key + QLatin1Char('u'),       key + QLatin1Char('m'),
                                key + QLatin1Char('d'),       QStringLiteral("Up ") + key,
                                QStringLiteral("Mid ") + key, QStringLiteral("Down ") + key};
    }
    const QString file = h.path(QStringLiteral("full.adv"));
    ASSERT_TRUE(WriteADVFile(full, file).ok);
    ASSERT_TRUE(h.mod->start(file));
    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    h.mod->frmIntro->cmdContinue_Click();
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(hasTheKeyboard(t));

    type("F2");
    ASSERT_TRUE(
        eventually([&h] { return h.mod->overview() && h.mod->overview()->isVisible(); }, "F2 opens the overview"));
    overview::OverviewWindow &w = *h.mod->overview();
    ASSERT_TRUE(hasTheKeyboard(w));
    for (const ControlId control : kControlIds)
        EXPECT_TRUE(w.scene().layout.callouts[indexOf(control)].programmed)
            << controlInfo(control).key.toString().toStdString();
    EXPECT_TRUE(w.scene().findings.empty());

    const QPoint hatUp = onScreen(w, ControlId::HatUp);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(hatUp.x()), QString::number(hatUp.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}),
              0);
    ASSERT_TRUE(eventually([&h] { return h.mod->frmWCS.loaded() && h.mod->frmWCS->isVisible(); },
                           "a click on FCS Hat Up shows the button editor"));
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("FCS HAT Up - Demo"));
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(hasTheKeyboard(f));
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("HatUpu"));

    // By the keyboard: back to the overview, from control to control with the arrow keys, Return.
    ASSERT_TRUE(choose(f, "mnuButton1"));
    windowCommand("windowactivate", w);
    ASSERT_TRUE(hasTheKeyboard(w));
    ASSERT_TRUE(eventually([] { return !focusedChoice().isEmpty(); }, "the keyboard on a control"));
    for (int i = 0; i < 6 && focusedChoice() != QLatin1String("HatUp"); ++i) {
        const QString before = focusedChoice();
        type("Right");
        ASSERT_TRUE(eventually([&before] { return focusedChoice() != before; }, "Right moves to the next control"));
    }
    ASSERT_EQ(focusedChoice(), QStringLiteral("HatUp"));
    type("Return");
    ASSERT_TRUE(eventually([&f] { return f.lblCaption->text() == QStringLiteral("FCS HAT Up  - Demo"); },
                           "Return on FCS Hat Up chooses it"));
    ASSERT_TRUE(hasTheKeyboard(f));

    // Typing shows as unsaved; Save (Alt+S) shows in the overview at once.
    ASSERT_TRUE(eventually([&f] { return QApplication::focusWidget() == f.txtUp; }, "the Up box has the focus"));
    // A value the program fills shows from its start, the cursor there: End, then the typing.
    type("End");
    type("x");
    ASSERT_TRUE(
        eventually([&w] { return w.scene().unsaved[indexOf(ControlId::HatUp)]; }, "the typing shows as unsaved"));
    type("alt+s");
    ASSERT_TRUE(eventually([&h] { return h.store().rocker(ControlId::HatUp).Up == QStringLiteral("HatUpux"); },
                           "Save stores the typing"));
    EXPECT_FALSE(w.scene().unsaved[indexOf(ControlId::HatUp)]);
    bool shown = false;
    for (const overview::Choice &c : w.scene().choices)
        shown = shown ||
                (c.target == KeyTarget(ControlId::HatUp) && c.description.contains(QStringLiteral("code HatUpux")));
    EXPECT_TRUE(shown);
}

// The Done-when path with the user's keys: Ctrl+O in the button editor, the real file dialog,
// a name typed and Return; the file is open and the throttle editor has the keyboard.
TEST_F(UnderAWindowManager, CtrlOInTheButtonEditorOpensTheFileTypedInTheFileDialog)
{
    ProgramHarness h;
    ui::QtDialogs real(QString::fromLatin1(kApplicationTitle));
    real.showOver(h.forms);
    h.dialogs.realFiles = &real;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(hasTheKeyboard(f));
    QFile file(h.path(QStringLiteral("worked.adv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::workedExampleFile());
    file.close();

    QPointer<QFileDialog> dialog;
    QString folderShown;
    h.dialogs.whileOpen = [&](const test::ShownBox &box) {
        if (box.kind != test::ShownBox::Kind::OpenFile)
            return;
        QTimer::singleShot(0, qApp, [&] {
            dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            folderShown = dialog->directory().absolutePath();
            ASSERT_TRUE(hasTheKeyboard(*dialog));
            ASSERT_EQ(
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                              QStringLiteral("30"), QStringLiteral("worked.adv")}),
                0);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(eventually([name] { return name->text() == QStringLiteral("worked.adv"); }, "the name typed"));
            type("Return");
        });
    };
    type("ctrl+o");

    ASSERT_TRUE(eventually([&h] { return h.store().GameName == QStringLiteral("Demo"); }, "the file opened"));
    EXPECT_EQ(folderShown, h.dir.path());
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).MidRemark, QStringLiteral("Flaps"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_TRUE(t.isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(hasTheKeyboard(t));
}

}  // namespace
}  // namespace padrune
