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

// Runs the action once the modal window is up and its own loop waits for the user.
void whenModalWaits(ProgramHarness &h, std::function<void(FrmAbout &)> action)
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
    whenModalWaits(h, [&](FrmAbout &about) {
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

    whenModalWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(&about, first);
        EXPECT_EQ(about.pos(), left);  // not centred again
        about.close();                  // the close box
    });
    choose(t, "mnuAbout");
    test::flushDeletes();
    EXPECT_FALSE(h.mod->frmAbout.loaded());
    EXPECT_FALSE(h.mod->ended());

    whenModalWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(about.pos(), centred);  // a new window, centred
        about.Command1->click();
    });
    choose(t, "mnuAbout");
    EXPECT_TRUE(t.isVisible());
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

    whenModalWaits(h, [](FrmAbout &about) { about.Command1->click(); });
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
    whenModalWaits(h, [&](FrmAbout &about) {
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

// Where the help window shows its text: the first heading at the top of the view.
QString headingAtTop(QTextBrowser &browser)
{
    const QTextCursor cursor = browser.cursorForPosition(QPoint(4, 4));
    for (QTextBlock block = cursor.block(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
    }
    return {};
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
    for (ui::Form *form : std::initializer_list<ui::Form *>{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(),
                                                            &h.mod->frmWCS.get(), &h.mod->frmADV.get(),
                                                            &h.mod->frmAbout.get()})
        links += form->helpTopic();
    for (const QString &link : links) {
        EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
        help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, link);
        EXPECT_FALSE(headingAtTop(window).isEmpty()) << link.toStdString();
    }
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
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
