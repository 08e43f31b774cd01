// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/card_commands.h"
#include "shell/help_window_engine.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "ui/common_dialog.h"
#include "ui/picture.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// Runs the action once About is up and its own loop waits for the user.
void whenAboutWaits(ProgramHarness &h, std::function<void(FrmAbout &)> action)
{
    h.forms.setModalHook([action = std::move(action)](ui::Form &shown) {
        QTimer::singleShot(0, &shown, [action, &shown] {
            ASSERT_EQ(QApplication::activeModalWidget(), &shown);
            action(static_cast<FrmAbout &>(shown));
        });
    });
}

TEST(About, WindowAsDesigned)
{
    ProgramHarness h;
    FrmAbout &a = h.mod->frmAbout.get();
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Padrune"));
    EXPECT_TRUE(a.Image2->isValid());
    EXPECT_EQ(a.Image2->geometry(), ui::toPixels(ui::TwipsRect{120, 0, 4095, 1575}));
    EXPECT_EQ(a.Command1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(a.Command1->geometry(), ui::toPixels(ui::TwipsRect{3120, 1440, 735, 495}));
    EXPECT_TRUE(a.Command1->font().bold());
    EXPECT_EQ(a.Label2->text(), QStringLiteral("Programmed By:"));
    EXPECT_TRUE(a.Label3->font().italic());
    EXPECT_DOUBLE_EQ(a.Label3->font().pointSizeF(), 14.25);
    EXPECT_FALSE(a.Label3->text().isEmpty());
    EXPECT_FALSE(a.Label4->text().isEmpty());
    for (const QLabel *label : {a.Label2, a.Label3, a.Label4})
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << label->objectName().toStdString();
}

TEST(About, OkHidesItWhereTheUserLeftItTheCloseBoxDestroysIt)
{
    ProgramHarness h;
    h.startAndContinue();
    FrmThrottle &t = h.mod->frmThrottle.get();

    FrmAbout *first = nullptr;
    QPoint centred;
    whenAboutWaits(h, [&](FrmAbout &about) {
        first = &about;
        centred = about.pos();
        about.move(about.pos() + QPoint(40, 30));
        ASSERT_TRUE(test::pressAccessKey(&about, about.Command1, 'o'));
    });
    choose(t, "mnuAbout");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(h.forms.activeForm(), &t);
    const QPoint left = first->pos();

    whenAboutWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(&about, first);
        EXPECT_EQ(about.pos(), left);  // not centred again
        about.close();                 // the close box
    });
    choose(t, "mnuAbout");
    test::flushDeletes();
    EXPECT_FALSE(h.mod->frmAbout.loaded());
    EXPECT_FALSE(h.mod->ended());

    whenAboutWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(about.pos(), centred);  // a new window, centred
        about.Command1->click();
    });
    choose(t, "mnuAbout");
    EXPECT_TRUE(t.isVisible());
    h.mod->ExitProgram();
}

TEST(About, EscapeLeavesItAsOkDoes)
{
    ProgramHarness h;
    h.startAndContinue();
    FrmThrottle &t = h.mod->frmThrottle.get();
    FrmAbout *shown = nullptr;
    QPoint left;
    whenAboutWaits(h, [&](FrmAbout &about) {
        shown = &about;
        about.move(about.pos() + QPoint(25, 15));
        left = about.pos();
        QApplication::setActiveWindow(&about);
        QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
        if (about.isVisible()) {
            ADD_FAILURE() << "Escape left About up";
            about.Command1->click();
        }
    });
    choose(t, "mnuAbout");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(h.mod->frmAbout.loaded());  // hidden, not destroyed: the next About finds it there
    EXPECT_EQ(&h.mod->frmAbout.get(), shown);
    EXPECT_EQ(shown->pos(), left);
    EXPECT_EQ(h.forms.activeForm(), &t);
    h.mod->ExitProgram();
}

TEST(About, OverTheButtonEditorItsGoingReloadsTheControl)
{
    ProgramHarness h;
    h.startAndContinue();
    *h.store().rockerSet(u"FCSTop") = {QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("t"), {}, {}, {}};
    choose(h.mod->frmThrottle.get(), "mnuFCSTopButton");
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtMid, QStringLiteral("unsaved"));
    QSignalSpy activations(&f, &ui::Form::activated);

    whenAboutWaits(h, [](FrmAbout &about) { about.Command1->click(); });
    choose(f, "mnuAbout");

    EXPECT_EQ(activations.count(), 1);
    EXPECT_EQ(f.txtMid->text(), QStringLiteral("t"));
    h.mod->ExitProgram();
}

// Alt+F through the window system, as a keyboard would send it: opens the File menu of an
// editor that takes input.
bool fileMenuOpensOn(ui::Form &editor)
{
    QTest::keyClick(editor.windowHandle(), Qt::Key_F, Qt::AltModifier);
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    return qobject_cast<QMenu *>(popup) != nullptr;
}

TEST(About, WhileItIsUpTheEditorsMenusTakeNoInput)
{
    ProgramHarness h;
    h.startAndContinue();
    FrmThrottle &t = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(fileMenuOpensOn(t));  // the probe works on an editor free to take input

    bool opened = true;
    whenAboutWaits(h, [&](FrmAbout &about) {
        opened = fileMenuOpensOn(t);
        about.Command1->click();
    });
    choose(t, "mnuAbout");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(h.mod->ended());
    h.mod->ExitProgram();
}

TEST(Help, ContentsFromEitherEditorGoesThroughTheThrottleEditorsOneControl)
{
    ProgramHarness h;
    h.startAndContinue();
    choose(h.mod->frmThrottle.get(), "mnuContents");
    choose(h.mod->frmThrottle.get(), "mnuWCSButton1");
    choose(h.mod->frmWCS.get(), "mnuContents");

    ASSERT_EQ(h.help.requests.size(), 2u);
    for (const auto &request : h.help.requests) {
        EXPECT_EQ(request.file, QStringLiteral("PADRUNE.HLP"));
        EXPECT_EQ(request.command, ui::kHelpContents);
    }
    const ui::CommonDialog *dialog = h.mod->frmThrottle->CMDialog1;
    EXPECT_EQ(dialog->objectName(), QStringLiteral("CMDialog1"));
    EXPECT_EQ(dialog->helpCommand(), ui::kHelpContents);
    EXPECT_TRUE(h.mod->frmWCS->findChildren<ui::CommonDialog *>().isEmpty());
    h.mod->ExitProgram();
    EXPECT_EQ(h.help.requests.back().command, ui::kHelpQuit);
}

TEST(Help, F1InEveryWindowOpensTheApplicationHelpFileAtTheWindowsTopic)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    struct Case {
        ui::Form *window;
        const char *topic;
    };
    const std::vector<Case> cases{{&h.mod->frmIntro.get(), "getting-started"},
                                  {&h.mod->frmThrottle.get(), "the-throttle-editor"},
                                  {&h.mod->frmWCS.get(), "the-button-editor"},
                                  {&h.mod->frmADV.get(), "creating-the-adv-file"},
                                  {&h.mod->frmAbout.get(), "contents"}};
    for (const Case &c : cases) {
        c.window->showModeless();
        QApplication::setActiveWindow(c.window);
        h.help.requests.clear();
        QTest::keyClick(c.window, Qt::Key_F1);
        ASSERT_EQ(h.help.requests.size(), 1u) << c.topic;
        EXPECT_EQ(h.help.requests[0].file, QStringLiteral("padrune.hlp"));
        EXPECT_EQ(h.help.requests[0].command, ui::kHelpContext);
        EXPECT_EQ(h.help.requests[0].topic, QString::fromLatin1(c.topic));
        c.window->hideForm();
    }
    h.mod->ExitProgram();
}

// The heading that stands at the top of the help window's view; empty when the top shows
// anything else.
QString headingAtTop(QTextBrowser &browser)
{
    const QTextBlock block = browser.cursorForPosition(QPoint(4, 4)).block();
    return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
}

TEST(HelpWindow, ShowsTheManualAtItsContentsOrAtATopicAndClosesOnQuit)
{
    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    QTextBrowser *window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window->toPlainText().startsWith(QLatin1String("Padrune Help")));

    // The same file under the application's name for it; the same window.
    help.request(QStringLiteral("padrune.hlp"), ui::kHelpContext, QStringLiteral("the-button-editor"));
    EXPECT_EQ(help.window(), window);
    EXPECT_GT(window->verticalScrollBar()->value(), 0);
    EXPECT_EQ(headingAtTop(*window), QStringLiteral("The button editor"));

    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    EXPECT_EQ(window->verticalScrollBar()->value(), 0);

    const QPointer<QTextBrowser> watch(window);
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
    test::flushDeletes();
    EXPECT_TRUE(watch.isNull());
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);  // none open: nothing shows
    EXPECT_EQ(help.window(), nullptr);
}

// Every link of the contents and every window's topic leads to a heading of the manual.
TEST(HelpWindow, EveryContentsLinkAndWindowTopicLeadsToAHeading)
{
    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    QTextBrowser &window = *help.window();
    QStringList anchors;
    QStringList links;
    for (QTextBlock block = window.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            anchors += format.anchorNames();
            if (format.anchorHref().startsWith(QLatin1Char('#')))
                links += format.anchorHref().mid(1);
        }
    }
    EXPECT_GE(links.size(), 10);
    ProgramHarness h;
    for (ui::Form *form :
         std::initializer_list<ui::Form *>{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(), &h.mod->frmWCS.get(),
                                           &h.mod->frmADV.get(), &h.mod->frmAbout.get()})
        links += form->helpTopic();
    links += QString::fromLatin1(kCardHelpTopic);  // the print preview's
    for (const QString &link : links) {
        EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
        help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, link);
        EXPECT_FALSE(headingAtTop(window).isEmpty()) << link.toStdString();
    }
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
}

// A link of the contents as the user sees it.
struct Link {
    QString target;  // "#the-button-editor"
    QString text;    // "The button editor", the words of the heading it leads to
};

std::vector<Link> contentsLinks(QTextBrowser &browser)
{
    std::vector<Link> links;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().startsWith(QLatin1Char('#')))
                links.push_back({fragment.charFormat().anchorHref(), fragment.text()});
        }
    }
    return links;
}

// Follows the link as the user does: scrolls up to the contents and clicks it, or reaches it
// with Tab from the top and presses Return.
void follow(QTextBrowser &browser, const Link &link, std::size_t index, bool byKeyboard)
{
    QApplication::setActiveWindow(&browser);
    browser.verticalScrollBar()->setValue(0);
    if (byKeyboard) {
        browser.setTextCursor(QTextCursor(browser.document()));
        for (std::size_t i = 0; i <= index; ++i)
            QTest::keyClick(browser.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(browser.textCursor().selectedText(), link.text);
        QTest::keyClick(browser.windowHandle(), Qt::Key_Return);
        return;
    }
    const QTextCursor found = browser.document()->find(link.text);
    ASSERT_FALSE(found.isNull()) << link.text.toStdString();
    QTextCursor start(found);
    start.setPosition(found.selectionStart() + 1);
    const QPoint at = browser.cursorRect(start).center();
    ASSERT_EQ(browser.anchorAt(at), link.target);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
}

// Following a link used to load the manual afresh and drop the headings' anchors: the link
// went to the top of the manual, and F1 found no topic until the help window was closed.
TEST(HelpWindow, EveryContentsLinkAndEveryWindowsF1TopicInTurnShowTheirHeadingAtTheTop)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.mod->start());
    struct Topic {
        ui::Form *window;
        const char *heading;
    };
    const std::vector<Topic> topics{{&h.mod->frmIntro.get(), "Getting started"},
                                    {&h.mod->frmThrottle.get(), "The throttle editor"},
                                    {&h.mod->frmWCS.get(), "The button editor"},
                                    {&h.mod->frmADV.get(), "Creating the ADV file"},
                                    {&h.mod->frmAbout.get(), "Contents"}};
    test::choose(h.mod->frmThrottle.get(), "mnuContents");
    QTextBrowser *browser = help.window();
    ASSERT_NE(browser, nullptr);
    const std::vector<Link> links = contentsLinks(*browser);
    ASSERT_GE(links.size(), 10u);

    for (std::size_t i = 0; i < links.size(); ++i) {
        follow(*browser, links[i], i, i % 2 == 1);
        EXPECT_EQ(headingAtTop(*browser), links[i].text) << "link " << links[i].target.toStdString();

        const Topic &topic = topics[i % topics.size()];
        topic.window->showModeless();
        QApplication::setActiveWindow(topic.window);
        QTest::keyClick(topic.window->windowHandle(), Qt::Key_F1);
        EXPECT_EQ(help.window(), browser);
        EXPECT_EQ(headingAtTop(*browser), QString::fromLatin1(topic.heading))
            << "F1 in " << topic.window->objectName().toStdString() << " after link " << i;
        topic.window->hideForm();
    }
    h.mod->ExitProgram();
}

TEST(HelpWindow, EscapeCtrlWAndAltF4CloseOnlyTheHelpWindow)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    h.startAndContinue();
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_F4)}) {
        test::choose(h.mod->frmThrottle.get(), "mnuContents");
        ASSERT_NE(help.window(), nullptr);
        QApplication::setActiveWindow(help.window());
        QTest::keySequence(help.window()->windowHandle(), key);
        test::flushDeletes();
        EXPECT_EQ(help.window(), nullptr) << key.toString().toStdString();
        EXPECT_FALSE(h.mod->ended());
        EXPECT_TRUE(h.mod->frmThrottle->isVisible());
    }
    h.mod->ExitProgram();
}

// The help is a program of its own to the user: while About or the viewer holds the editors, it
// scrolls and its close box closes it, and still no command of an editor gets through.
TEST(HelpWindow, OpenBeforeAboutOrTheViewerItStaysUsableWhileTheyAreUp)
{
    for (const char *entry : {"mnuAbout", "mnuCreate"}) {
        HelpWindowEngine help;
        ProgramHarness h(help);
        h.startAndContinue();
        FrmThrottle &t = h.mod->frmThrottle.get();
        test::choose(t, "mnuContents");
        ASSERT_NE(help.window(), nullptr);

        int scrolledTo = 0;
        bool closed = false;
        bool menusTookInput = true;
        h.forms.setModalHook([&](ui::Form &shown) {
            QTimer::singleShot(0, &shown, [&] {
                QTextBrowser *window = help.window();
                ASSERT_NE(window, nullptr);
                QApplication::setActiveWindow(window);
                QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
                scrolledTo = window->verticalScrollBar()->value();
                window->windowHandle()->close();  // its close box
                test::flushDeletes();
                closed = help.window() == nullptr;
                QApplication::setActiveWindow(&t);
                menusTookInput = fileMenuOpensOn(t);
                if (auto *about = qobject_cast<FrmAbout *>(&shown))
                    about->Command1->click();
                else
                    static_cast<FrmADV &>(shown).Command2->click();
            });
        });
        test::choose(t, entry);
        EXPECT_GT(scrolledTo, 0) << entry;
        EXPECT_TRUE(closed) << entry;
        EXPECT_FALSE(menusTookInput) << entry;
        EXPECT_FALSE(h.mod->ended());
        h.mod->ExitProgram();
    }
}

// F1 in About opens the help over it; the user can read it while About is still up.
TEST(HelpWindow, OpenedFromAModalWindowItTakesInput)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    h.startAndContinue();
    ModMain &mod = *h.mod;

    // The probe works on a help window that nothing blocks.
    test::choose(mod.frmThrottle.get(), "mnuContents");
    ASSERT_NE(help.window(), nullptr);
    QTest::keyClick(help.window()->windowHandle(), Qt::Key_PageDown);
    ASSERT_GT(help.window()->verticalScrollBar()->value(), 0);

    int scrolledTo = 0;
    h.forms.setModalHook([&](ui::Form &about) {
        QTimer::singleShot(0, &about, [&] {
            QApplication::setActiveWindow(&about);
            QTest::keyClick(&about, Qt::Key_F1);
            QTextBrowser *window = help.window();
            ASSERT_NE(window, nullptr);
            window->verticalScrollBar()->setValue(0);
            QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
            scrolledTo = window->verticalScrollBar()->value();
            static_cast<FrmAbout &>(about).Command1->click();
        });
    });
    test::choose(mod.frmThrottle.get(), "mnuAbout");
    EXPECT_GT(scrolledTo, 0);
    mod.ExitProgram();
    test::flushDeletes();
    EXPECT_EQ(help.window(), nullptr);
}

}  // namespace
}  // namespace padrune
