// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/code_page.h"
#include "help/help_pages.h"
#include "help/help_window_engine.h"
#include "shell/card_commands.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"
#include "ui/common_dialog.h"
#include "ui/dialogs.h"
#include "ui/picture.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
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
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();

    FrmAbout *first = nullptr;
    QPoint centred;
    whenAboutWaits(h, [&](FrmAbout &about) {
        first = &about;
        centred = about.pos();
        about.move(about.pos() + QPoint(40, 30));
        ASSERT_TRUE(test::pressAccessKey(&about, about.Command1, 'o'));
    });
    ASSERT_TRUE(choose(t, "mnuAbout"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(h.forms.activeForm(), &t);
    const QPoint left = first->pos();

    whenAboutWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(&about, first);
        EXPECT_EQ(about.pos(), left);  // not centred again
        about.close();                 // the close box
    });
    ASSERT_TRUE(choose(t, "mnuAbout"));
    test::flushDeletes();
    EXPECT_FALSE(h.mod->frmAbout.loaded());
    EXPECT_FALSE(h.mod->ended());

    whenAboutWaits(h, [&](FrmAbout &about) {
        EXPECT_EQ(about.pos(), centred);  // a new window, centred
        about.Command1->click();
    });
    ASSERT_TRUE(choose(t, "mnuAbout"));
    EXPECT_TRUE(t.isVisible());
}

TEST(About, EscapeLeavesItAsOkDoes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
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
    ASSERT_TRUE(choose(t, "mnuAbout"));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(h.mod->frmAbout.loaded());  // hidden, not destroyed: the next About finds it there
    EXPECT_EQ(&h.mod->frmAbout.get(), shown);
    EXPECT_EQ(shown->pos(), left);
    EXPECT_EQ(h.forms.activeForm(), &t);
}

TEST(About, OverTheButtonEditorItsGoingReloadsTheControl)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.store().rocker(ControlId::FCSTop) = {QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("t"), {}, {}, {}};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuFCSTopButton"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtMid, QStringLiteral("unsaved"));
    QSignalSpy activations(&f, &ui::Form::activated);

    whenAboutWaits(h, [](FrmAbout &about) { about.Command1->click(); });
    ASSERT_TRUE(choose(f, "mnuAbout"));

    EXPECT_EQ(activations.count(), 1);
    EXPECT_EQ(f.txtMid->text(), QStringLiteral("t"));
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
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(fileMenuOpensOn(t));  // the probe works on an editor free to take input

    bool opened = true;
    whenAboutWaits(h, [&](FrmAbout &about) {
        opened = fileMenuOpensOn(t);
        about.Command1->click();
    });
    ASSERT_TRUE(choose(t, "mnuAbout"));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(h.mod->ended());
}

TEST(Help, ContentsFromEitherEditorGoesThroughTheThrottleEditorsOneControl)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuContents"));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuContents"));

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
}

// The program's boxes shown for real over its windows as it shows them; in each, F1 is pressed
// and then Escape. Records the topic each F1 asked the help for ("contents" for the contents,
// "none" when nothing was asked).
class F1InEveryBox {
public:
    explicit F1InEveryBox(ProgramHarness &h) : h_(h), real_(QString::fromLatin1(kApplicationTitle), adv::canEncode)
    {
        real_.showOver(h.forms);
        // Under Wine, without a window system, a box's loop can sleep through the request to
        // end it (nothing else ever comes to wake it); a beat keeps it looking.
        heartbeat_.start(20);
        h.dialogs.whileOpen = [this](const test::ShownBox &box) {
            QTimer::singleShot(0, qApp, [this] { pressF1AndLeave(); });
            switch (box.kind) {
            case test::ShownBox::Kind::Input:
                real_.inputBox(box.text, box.title, box.defaultText);
                break;
            case test::ShownBox::Kind::Message:
                real_.messageBox(box.text, box.icon);
                break;
            case test::ShownBox::Kind::Question:
                real_.questionBox(box.text);
                break;
            default:  // no dialog of the system's in this test
                break;
            }
        };
    }
    ~F1InEveryBox() { h_.dialogs.whileOpen = nullptr; }
    F1InEveryBox(const F1InEveryBox &) = delete;
    F1InEveryBox &operator=(const F1InEveryBox &) = delete;

    QStringList topics;

private:
    void pressF1AndLeave()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no box waits for the user";
            return;
        }
        h_.help.requests.clear();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box->windowHandle(), Qt::Key_F1);
        if (h_.help.requests.empty())
            topics += QStringLiteral("none");
        else if (h_.help.requests.back().command == ui::kHelpContents)
            topics += QStringLiteral("contents");
        else
            topics += h_.help.requests.back().topic;
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    }

    ProgramHarness &h_;
    ui::QtDialogs real_;
    QTimer heartbeat_;
};

// F1 in a message box or in the game-name box used to do nothing: the box is a window of its
// own, without the program's F1. It opens the topic of the window the box belongs to, also
// when the command hid that window before asking (Continue, New).
TEST(Help, F1InAMessageOrTheNameBoxOpensTheTopicOfTheWindowItBelongsTo)
{
    ProgramHarness h;
    F1InEveryBox boxes(h);
    ASSERT_TRUE(h.startAndContinue());  // the name box of Continue, the intro window hidden
    FrmThrottle &t = h.mod->frmThrottle.get();
    t.cmdSave->click();  // type 1 with its fields empty: two refusals
    ASSERT_TRUE(test::choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    f.cmdSave->click();                      // no Up code
    ASSERT_TRUE(test::choose(f, "mnuNew"));  // the name box of New, the button editor hidden
    // Nothing stored after New, so no question: the refusal of a file that is not there.
    h.mod->openGame(Editor::Throttle, h.path(QStringLiteral("REGISTER.ADV")));
    EXPECT_EQ(boxes.topics, (QStringList{"getting-started", "the-throttle-editor", "the-throttle-editor",
                                         "the-button-editor", "the-button-editor", "the-throttle-editor"}));
    h.mod->ExitProgram();

    // A box before any window, as for a file refused at the start: the contents.
    ProgramHarness early;
    F1InEveryBox earlyBoxes(early);
    early.mod->start(early.path(QStringLiteral("missing.adv")));
    EXPECT_EQ(earlyBoxes.topics, QStringList{"contents"});
}

// A manual with what a manual may hold: a title and opening words, sections and subsections,
// a deeper heading, a heading repeated, closing hashes, and headings inside fenced code.
constexpr auto kSmallManual = R"(# Title

Opening words.

## Contents

- [First](#first)

## First

First words.

### First, part one ##

Part one.

#### Deeper

Deeper words.

```
## Not a heading
```

~~~~
### Nor this
```
~~~~

## First

Again.
)";

TEST(HelpPages, EachSectionAndSubsectionIsAPageTheOpeningWordsStandOnTheFirst)
{
    const HelpPages pages(QString::fromUtf8(kSmallManual));
    struct Expected {
        const char *topic;
        const char *heading;
        const char *starts;  // the page's first words
        const char *ends;    // its last
    };
    const std::vector<Expected> expected{
        {"contents", "Contents", "# Title\n\nOpening words.", "- [First](#first)\n\n"},
        {"first", "First", "## First\n", "First words.\n\n\n- [First, part one](#first-part-one)\n"},
        {"first-part-one", "First, part one", "### First, part one ##\n",
         "```\n## Not a heading\n```\n\n~~~~\n### Nor this\n```\n~~~~\n\n"},
        {"first-1", "First", "## First\n\nAgain.", "Again.\n\n"}};
    ASSERT_EQ(pages.pages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HelpPage &page = pages.pages()[i];
        EXPECT_EQ(page.topic, QString::fromLatin1(expected[i].topic));
        EXPECT_EQ(page.heading, QString::fromLatin1(expected[i].heading));
        EXPECT_TRUE(page.markdown.startsWith(QString::fromLatin1(expected[i].starts))) << page.markdown.toStdString();
        EXPECT_TRUE(page.markdown.endsWith(QString::fromLatin1(expected[i].ends))) << page.markdown.toStdString();
    }
    EXPECT_EQ(pages.contents(), &pages.pages()[0]);
    // A heading inside a page, and the title, lead to the page that holds them.
    EXPECT_EQ(pages.pageOf(u"deeper"), &pages.pages()[2]);
    EXPECT_EQ(pages.pageOf(u"title"), &pages.pages()[0]);
    EXPECT_EQ(pages.pageOf(u"not-a-heading"), nullptr);
    EXPECT_EQ(pages.pageOf(u""), nullptr);

    EXPECT_EQ(HelpPages::anchorOf(u"Game types 0, 1 and 2"), QStringLiteral("game-types-0-1-and-2"));
    EXPECT_EQ(HelpPages::anchorOf(u"Print **Card** `now`_x"), QStringLiteral("print-card-now_x"));
    EXPECT_TRUE(HelpPages(u"").isEmpty());
    EXPECT_EQ(HelpPages(u"Just words\r\n").pages().size(), 1u);
}

// The heading the view shows at its top, and whether the page holds the words.
QString headingAtTop(QTextBrowser &browser)
{
    const QTextBlock block = browser.cursorForPosition(QPoint(4, 4)).block();
    return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
}

// The heading the page opens with, wherever it is scrolled to.
QString pageHeading(QTextBrowser &browser)
{
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
    }
    return {};
}

bool pageHolds(QTextBrowser &browser, const char *words)
{
    return browser.toPlainText().contains(QString::fromLatin1(words));
}

TEST(HelpWindow, ShowsTheContentsPageOrATopicsPageAloneAndClosesOnQuit)
{
    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    QTextBrowser *browser = help.browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(headingAtTop(*browser), QStringLiteral("Padrune Help"));
    EXPECT_TRUE(pageHolds(*browser, "Contents"));
    EXPECT_TRUE(pageHolds(*browser, "The button editor"));  // its link
    EXPECT_FALSE(pageHolds(*browser, "shows one control at a time"));

    // The same file under the application's name for it; the same window, one page.
    help.request(QStringLiteral("padrune.hlp"), ui::kHelpContext, QStringLiteral("the-button-editor"));
    EXPECT_EQ(help.browser(), browser);
    EXPECT_EQ(headingAtTop(*browser), QStringLiteral("The button editor"));
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(pageHolds(*browser, "shows one control at a time"));
    EXPECT_FALSE(pageHolds(*browser, "The controls fall into two groups"));  // the next page's
    EXPECT_FALSE(pageHolds(*browser, "Opening words"));

    // A topic the manual lacks: the contents.
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, QStringLiteral("no-such-topic"));
    EXPECT_EQ(headingAtTop(*browser), QStringLiteral("Padrune Help"));

    const QPointer<QWidget> watch(help.window());
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
    test::flushDeletes();
    EXPECT_TRUE(watch.isNull());
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);  // none open: nothing shows
    EXPECT_EQ(help.window(), nullptr);
}

// A link of the contents as the user sees it.
struct Link {
    QString target;  // "#the-button-editor"
    QString text;    // "The button editor", the words of the heading it leads to
};

std::vector<Link> linksOnThePage(QTextBrowser &browser)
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

// The contents link every section and subsection of the manual, each link leads to the page
// of its heading, and every window's topic is a page: a section added to the manual shows up
// as a page of its own, and one left out of the contents is found here.
TEST(HelpWindow, TheContentsLinkEveryPageAndEveryWindowsTopicIsOne)
{
    QFile file(QStringLiteral(":/padrune/manual.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const HelpPages pages(QString::fromUtf8(file.readAll()));
    ASSERT_GE(pages.pages().size(), 10u);

    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    QTextBrowser &browser = *help.browser();
    QStringList linked;
    for (const Link &link : linksOnThePage(browser))
        linked += link.target.mid(1);
    for (const HelpPage &page : pages.pages()) {
        if (&page != pages.contents()) {
            EXPECT_TRUE(linked.contains(page.topic)) << "not in the contents: " << page.topic.toStdString();
        }
    }
    for (const QString &topic : linked) {
        const HelpPage *page = pages.pageOf(topic);
        ASSERT_NE(page, nullptr) << topic.toStdString();
        EXPECT_EQ(page->topic, topic);  // the page's own heading, not one inside another
    }
    // Every link of every page leads to a page.
    for (const HelpPage &page : pages.pages()) {
        help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, page.topic);
        for (const Link &link : linksOnThePage(browser))
            EXPECT_NE(pages.pageOf(link.target.mid(1)), nullptr)
                << page.topic.toStdString() << ": " << link.target.toStdString();
    }

    ProgramHarness h;
    for (ui::Form *form :
         std::initializer_list<ui::Form *>{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(), &h.mod->frmWCS.get(),
                                           &h.mod->frmADV.get(), &h.mod->frmAbout.get()}) {
        const HelpPage *page = pages.pageOf(form->helpTopic());
        ASSERT_NE(page, nullptr) << form->helpTopic().toStdString();
        EXPECT_EQ(page->topic, form->helpTopic());
        help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, form->helpTopic());
        EXPECT_EQ(headingAtTop(browser),
                  form->helpTopic() == QLatin1String("contents") ? QStringLiteral("Padrune Help") : page->heading);
    }
    // The topics of the print preview, the overview and the table, which are no forms.
    for (const char *topic : {kCardHelpTopic, overview::kOverviewHelpTopic, table::kAllControlsHelpTopic}) {
        const HelpPage *page = pages.pageOf(QString::fromLatin1(topic));
        ASSERT_NE(page, nullptr) << topic;
        EXPECT_EQ(page->topic, QString::fromLatin1(topic));
    }
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
}

// The manual's example is the file Padrune writes for the worked example, byte for byte but
// for the line ends: a change of the writer shows here.
TEST(Manual, ItsExampleFileIsTheOneCreateWrites)
{
    QFile file(QStringLiteral(":/padrune/manual.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const HelpPages pages(QString::fromUtf8(file.readAll()));
    const HelpPage *example = pages.pageOf(u"an-example");
    ASSERT_NE(example, nullptr);
    const QString fence = QStringLiteral("```\n");
    const qsizetype start = example->markdown.indexOf(fence);
    ASSERT_GE(start, 0);
    const qsizetype end = example->markdown.indexOf(fence, start + fence.size());
    ASSERT_GT(end, start);
    const QString shown = example->markdown.mid(start + fence.size(), end - start - fence.size());
    const QByteArray written = test::workedExampleFile();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(shown, QString::fromLatin1(written).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// Follows the link as the user does: clicks it, or reaches it with Tab from the top of the page
// and presses Return.
void follow(QTextBrowser &browser, const Link &link, std::size_t index, bool byKeyboard)
{
    QApplication::setActiveWindow(browser.window());
    if (byKeyboard) {
        browser.setTextCursor(QTextCursor(browser.document()));
        for (std::size_t i = 0; i <= index; ++i)
            QTest::keyClick(browser.window()->windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(browser.textCursor().selectedText(), link.text);
        QTest::keyClick(browser.window()->windowHandle(), Qt::Key_Return);
        return;
    }
    // Whole and in its letter case: "Comparing files" is inside "Checking and comparing files…".
    const QTextCursor found = browser.document()->find(link.text, 0, QTextDocument::FindCaseSensitively);
    ASSERT_FALSE(found.isNull()) << link.text.toStdString();
    QTextCursor start(found);
    start.setPosition(found.selectionStart() + 1);
    const QPoint at = browser.cursorRect(start).center();
    ASSERT_EQ(browser.anchorAt(at), link.target);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
}

// Back and Forward used to load the whole manual again past the code that named its headings,
// so that F1 found no topic afterwards. Every link of the contents, Back, Forward and the F1 of
// a window in turn show their page.
TEST(HelpWindow, LinksBackForwardAndEveryWindowsF1InTurnShowTheirPage)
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
                                    {&h.mod->frmAbout.get(), "Padrune Help"}};
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuContents"));
    QTextBrowser *browser = help.browser();
    ASSERT_NE(browser, nullptr);
    auto *back = help.window()->findChild<QPushButton *>(QStringLiteral("helpBack"));
    auto *forward = help.window()->findChild<QPushButton *>(QStringLiteral("helpForward"));
    auto *contents = help.window()->findChild<QPushButton *>(QStringLiteral("helpContents"));
    const std::vector<Link> links = linksOnThePage(*browser);
    ASSERT_GE(links.size(), 10u);

    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string which = "link " + links[i].target.toStdString();
        contents->click();
        ASSERT_EQ(headingAtTop(*browser), QStringLiteral("Padrune Help")) << which;
        follow(*browser, links[i], i, i % 2 == 1);
        EXPECT_EQ(headingAtTop(*browser), links[i].text) << which;
        EXPECT_FALSE(pageHolds(*browser, "Opening words")) << which;

        // Back by its button or Alt+Left, Forward by its access key or Alt+Right.
        EXPECT_TRUE(back->isEnabled()) << which;
        if (i % 2 == 0)
            back->click();
        else
            QTest::keyClick(browser->window()->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        // Back where the link was: the contents, scrolled as they were when it was followed.
        EXPECT_EQ(pageHeading(*browser), QStringLiteral("Padrune Help")) << which;
        EXPECT_TRUE(forward->isEnabled()) << which;
        if (i % 2 == 0)
            EXPECT_TRUE(test::pressAccessKey(help.window(), forward, 'f')) << which;
        else
            QTest::keyClick(browser->window()->windowHandle(), Qt::Key_Right, Qt::AltModifier);
        EXPECT_EQ(headingAtTop(*browser), links[i].text) << which;
        back->click();

        const Topic &topic = topics[i % topics.size()];
        topic.window->showModeless();
        QApplication::setActiveWindow(topic.window);
        QTest::keyClick(topic.window->windowHandle(), Qt::Key_F1);
        EXPECT_EQ(help.browser(), browser);
        EXPECT_EQ(headingAtTop(*browser), QString::fromLatin1(topic.heading))
            << "F1 in " << topic.window->objectName().toStdString() << " after " << which;
        topic.window->hideForm();
    }
}

// The widths the page's pictures are laid out at.
std::vector<qreal> pictureWidths(QTextBrowser &browser)
{
    std::vector<qreal> widths;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                widths.push_back(it.fragment().charFormat().toImageFormat().width());
        }
    }
    return widths;
}

// The card's picture is wider than the help window: it is scaled to the page's width, so that
// the page needs no scrolling sideways; in a wider window it shows at its own size, and a page
// that comes back by Back is fitted too.
TEST(HelpWindow, PicturesAreScaledToTheWindowsWidth)
{
    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, QString::fromLatin1(kCardHelpTopic));
    QTextBrowser *browser = help.browser();
    ASSERT_NE(browser, nullptr);
    const auto fits = [browser] {
        const std::vector<qreal> widths = pictureWidths(*browser);
        const qreal room = browser->viewport()->width() - 2 * browser->document()->documentMargin();
        return widths.size() == 1 && widths[0] > 0 && widths[0] <= room &&
               browser->horizontalScrollBar()->maximum() == 0;
    };
    constexpr int kPictureWidth = 580;  // assets/card-preview.png
    ASSERT_LT(browser->viewport()->width(), kPictureWidth);
    EXPECT_TRUE(fits());

    help.window()->resize(900, 700);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pictureWidths(*browser) == std::vector<qreal>{kPictureWidth}; }, 2000));
    EXPECT_TRUE(fits());

    help.window()->resize(420, 600);
    EXPECT_TRUE(QTest::qWaitFor(fits, 2000));
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContents);
    browser->backward();
    EXPECT_EQ(headingAtTop(*browser), QStringLiteral("Printing a card"));
    EXPECT_TRUE(fits());
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
    test::flushDeletes();
}

TEST(HelpWindow, EscapeCtrlWAndAltF4CloseOnlyTheHelpWindow)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue());
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_F4)}) {
        ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuContents"));
        ASSERT_NE(help.window(), nullptr);
        QApplication::setActiveWindow(help.window());
        QTest::keySequence(help.window()->windowHandle(), key);
        test::flushDeletes();
        EXPECT_EQ(help.window(), nullptr) << key.toString().toStdString();
        EXPECT_FALSE(h.mod->ended());
        EXPECT_TRUE(h.mod->frmThrottle->isVisible());
    }
}

// A minimized help window stayed minimized when asked for again: F1 and Help, Contents seemed
// to do nothing.
TEST(HelpWindow, MinimizedItComesBackWithF1OrHelpContents)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    for (int by = 0; by < 2; ++by) {
        ASSERT_TRUE(test::choose(t, "mnuContents"));
        QWidget *window = help.window();
        ASSERT_NE(window, nullptr);
        window->showMinimized();
        ASSERT_TRUE(window->isMinimized());
        if (by == 0) {
            QApplication::setActiveWindow(&t);
            QTest::keyClick(t.windowHandle(), Qt::Key_F1);
        } else {
            ASSERT_TRUE(test::choose(t, "mnuContents"));
        }
        EXPECT_EQ(help.window(), window);
        EXPECT_FALSE(window->isMinimized()) << (by == 0 ? "F1" : "Help, Contents");
        EXPECT_TRUE(window->isVisible());
    }
}

// Whether the help window takes a key: Tab from the top of its page reaches the first link.
bool takesKeys(HelpWindowEngine &help)
{
    QTextBrowser *browser = help.browser();
    if (!browser)
        return false;
    QApplication::setActiveWindow(help.window());
    browser->setTextCursor(QTextCursor(browser->document()));
    QTest::keyClick(help.window()->windowHandle(), Qt::Key_Tab);
    const bool took = browser->textCursor().hasSelection();
    browser->setTextCursor(QTextCursor(browser->document()));
    return took;
}

// The help is a program of its own to the user: while About or the viewer holds the editors, it
// takes keys and its close box closes it, and still no command of an editor gets through.
TEST(HelpWindow, OpenBeforeAboutOrTheViewerItStaysUsableWhileTheyAreUp)
{
    for (const char *entry : {"mnuAbout", "mnuCreate"}) {
        HelpWindowEngine help;
        ProgramHarness h(help);
        ASSERT_TRUE(h.startAndContinue());
        FrmThrottle &t = h.mod->frmThrottle.get();
        ASSERT_TRUE(test::choose(t, "mnuContents"));
        ASSERT_NE(help.window(), nullptr);

        bool tookKeys = false;
        bool closed = false;
        bool menusTookInput = true;
        h.forms.setModalHook([&](ui::Form &shown) {
            QTimer::singleShot(0, &shown, [&] {
                ASSERT_NE(help.window(), nullptr);
                tookKeys = takesKeys(help);
                help.window()->windowHandle()->close();  // its close box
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
        ASSERT_TRUE(test::choose(t, entry));
        EXPECT_TRUE(tookKeys) << entry;
        EXPECT_TRUE(closed) << entry;
        EXPECT_FALSE(menusTookInput) << entry;
        EXPECT_FALSE(h.mod->ended());
    }
}

// F1 in About opens the help over it; the user can read it while About is still up.
TEST(HelpWindow, OpenedFromAModalWindowItTakesInput)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue());
    ModMain &mod = *h.mod;

    // The probe works on a help window that nothing blocks.
    ASSERT_TRUE(test::choose(mod.frmThrottle.get(), "mnuContents"));
    ASSERT_TRUE(takesKeys(help));

    bool tookKeys = false;
    h.forms.setModalHook([&](ui::Form &about) {
        QTimer::singleShot(0, &about, [&] {
            QApplication::setActiveWindow(&about);
            QTest::keyClick(&about, Qt::Key_F1);
            tookKeys = takesKeys(help);
            static_cast<FrmAbout &>(about).Command1->click();
        });
    });
    ASSERT_TRUE(test::choose(mod.frmThrottle.get(), "mnuAbout"));
    EXPECT_TRUE(tookKeys);
    mod.ExitProgram();
    test::flushDeletes();
    EXPECT_EQ(help.window(), nullptr);
}

}  // namespace
}  // namespace padrune
