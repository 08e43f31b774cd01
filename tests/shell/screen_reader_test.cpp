// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/screen_reader.h"

#include "help/help_window_engine.h"
#include "support/program_harness.h"
#include "ui/line_control.h"
#include "ui/picture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace padrune {
namespace {

using test::ProgramHarness;
using test::spokenName;

struct SpokenName {
    const char *control;
    const char *name;
};

struct WindowNames {
    const char *label;
    ui::Form &(*window)(ModMain &);
    std::vector<SpokenName> names;
    friend void PrintTo(const WindowNames &w, std::ostream *os) { *os << w.label; }
};

class ScreenReaderNames : public ::testing::TestWithParam<WindowNames> {};

TEST_P(ScreenReaderNames, EachControlIsNamedByTheWordsBesideIt)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ui::Form &window = GetParam().window(*h.mod);
    for (const SpokenName &expected : GetParam().names) {
        auto *control = window.findChild<QWidget *>(QString::fromLatin1(expected.control));
        ASSERT_NE(control, nullptr) << expected.control;
        EXPECT_EQ(spokenName(control), QString::fromLatin1(expected.name)) << expected.control;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenReaderNames,
                         ::testing::Values(WindowNames{"throttle",
                                                       [](ModMain &m) -> ui::Form & { return m.frmThrottle.get(); },
                                                       {{"optType0", "Type 0"},
                                                        {"optType1", "Type 1"},
                                                        {"optType2", "Type 2"},
                                                        {"txtRate", "Game Rate"},
                                                        {"txtThrottleSteps", "No. Throttle Steps"},
                                                        {"txtABSteps", "No. AB Steps"},
                                                        {"txtIncThrottle", "Increase Throttle"},
                                                        {"txtDecThrottle", "Decrease Throttle"},
                                                        {"txtIncAB", "Increase AB"},
                                                        {"txtDecAB", "Decrease AB"},
                                                        {"txtABEntry", "AB Entry"},
                                                        {"txtABExit", "AB Exit"},
                                                        {"txtThrottleSequence", "Throttle Character Sequence"},
                                                        {"cmdSave", "Save"}}},
                                           WindowNames{"buttons",
                                                       [](ModMain &m) -> ui::Form & { return m.frmWCS.get(); },
                                                       {{"txtUp", "Button Code, Rocker Up"},
                                                        {"txtMid", "Button Code, Rocker Middle"},
                                                        {"txtDown", "Button Code, Rocker Down"},
                                                        {"txtUpRemark", "Button Remark, Rocker Up"},
                                                        {"txtMidRemark", "Button Remark, Rocker Middle"},
                                                        {"txtDownRemark", "Button Remark, Rocker Down"},
                                                        {"txtSave1Up", "WCS Button 1, Rocker Up"},
                                                        {"txtSave3up", "WCS Button 3, Rocker Up"},
                                                        {"txtSave6Down", "WCS Button 6, Rocker Down"},
                                                        {"txtSave7Mid", "FCS Hat Right, Rocker Middle"},
                                                        {"cmdSave", "Save"}}},
                                           WindowNames{"viewer",
                                                       [](ModMain &m) -> ui::Form & { return m.frmADV.get(); },
                                                       {{"lstADV", "REGISTER.ADV"}, {"Command2", "Return"}}}),
                         [](const auto &info) { return std::string(info.param.label); });

// The summary's row labels change with the group on display, and the boxes' names with them.
TEST(ScreenReaderNames, SummaryBoxesFollowTheirRowLabelAcrossGroups)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuHatUp"));
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(spokenName(f.summaryRow(1).up), QStringLiteral("FCS Top, Rocker Up"));
    EXPECT_EQ(spokenName(f.summaryRow(4).down), QStringLiteral("FCS Hat Up, Rocker Down"));
    ASSERT_TRUE(test::choose(f, "mnuButton4"));
    EXPECT_EQ(spokenName(f.summaryRow(4).down), QStringLiteral("WCS Button 4, Rocker Down"));
}

TEST(ScreenReaderNames, GameTypeButtonsTellTheFrameTheyStandIn)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    for (QRadioButton *option : {f.optType0, f.optType1, f.optType2})
        EXPECT_EQ(test::spokenText(option, QAccessible::Description), QStringLiteral("Select Game Type"))
            << option->objectName().toStdString();
}

// Every box, option button and list of every window: a name to act on, read as it looks
// (no doubled blanks), and not shared with another control of the same window.
TEST(ScreenReaderNames, EveryBoxOfEveryWindowHasItsOwnName)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    const std::vector<ui::Form *> windows{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(), &h.mod->frmWCS.get(),
                                          &h.mod->frmADV.get(), &h.mod->frmAbout.get()};
    int checked = 0;
    for (ui::Form *window : windows) {
        std::map<QString, QString> owners;  // name -> control
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!qobject_cast<QLineEdit *>(control) && !qobject_cast<QRadioButton *>(control) &&
                !qobject_cast<QListWidget *>(control))
                continue;
            ++checked;
            const QString where = window->objectName() + QLatin1Char('.') + control->objectName();
            const QString name = spokenName(control);
            if (name.isEmpty()) {
                ADD_FAILURE() << where.toStdString() << " has no name";
                continue;
            }
            EXPECT_EQ(name, name.simplified()) << where.toStdString();
            const auto [it, fresh] = owners.emplace(name, control->objectName());
            EXPECT_TRUE(fresh) << where.toStdString() << " shares its name " << name.toStdString() << " with "
                               << it->second.toStdString();
        }
    }
    // The throttle editor alone has ten boxes and three option buttons; the viewer its list.
    EXPECT_GE(checked, 14);
}

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A picture says what it shows; a line is a separator, not an unnamed part of the window.
TEST(ScreenReaderRoles, PicturesAreNamedImagesAndLinesAreSeparators)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    for (ui::Picture *picture : {h.mod->frmIntro->Image1, h.mod->frmAbout.get().Image2}) {
        QAccessibleInterface *iface = accessibleOf(picture);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Graphic) << picture->objectName().toStdString();
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << picture->objectName().toStdString();
    }
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    int lines = 0;
    for (ui::Form *editor : std::initializer_list<ui::Form *>{&h.mod->frmThrottle.get(), &h.mod->frmWCS.get()}) {
        for (ui::LineControl *line : editor->findChildren<ui::LineControl *>()) {
            ++lines;
            EXPECT_EQ(accessibleOf(line)->role(), QAccessible::Separator) << line->objectName().toStdString();
        }
    }
    EXPECT_EQ(lines, 4);
}

// The labels a box is related to, in the order given.
QStringList labelledBy(QWidget *box)
{
    QStringList labels;
    for (const auto &[label, relation] : accessibleOf(box)->relations(QAccessible::Label)) {
        auto *caption = qobject_cast<QLabel *>(label->object());
        labels.append(caption ? caption->text().simplified() : QStringLiteral("<not a label>"));
    }
    return labels;
}

// Every box of both editors is labelled by the captions whose words name it: its own caption in
// the throttle editor, its row's and its column's in the button editor, as a screen reader
// tells the user which labels belong to the box.
TEST(ScreenReaderRelations, EveryBoxOfBothEditorsIsLabelledByTheCaptionsThatNameIt)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuHatUp"));  // all seven summary rows
    int boxes = 0;
    for (ui::Form *editor : std::initializer_list<ui::Form *>{&h.mod->frmThrottle.get(), &h.mod->frmWCS.get()}) {
        for (QLineEdit *box : editor->findChildren<QLineEdit *>()) {
            ++boxes;
            const QStringList labels = labelledBy(box);
            const std::string where = editor->objectName().toStdString() + "." + box->objectName().toStdString();
            EXPECT_EQ(labels.size(), editor == &h.mod->frmWCS.get() ? 2 : 1) << where;
            EXPECT_EQ(labels.join(QStringLiteral(", ")), test::spokenName(box)) << where;
        }
    }
    EXPECT_EQ(boxes, 10 + 6 + 21);
}

// A box reads as Qt's own box does: its text, the caret and the selection, where each character
// stands on the screen and which character stands at a point.
TEST(ScreenReaderText, ABoxReadsItsTextCaretSelectionAndCharacters)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    QLineEdit *box = h.mod->frmWCS->txtUpRemark;  // right-aligned
    box->setText(QStringLiteral("Gear up"));
    QAccessibleInterface *iface = accessibleOf(box);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Gear up"));
    EXPECT_TRUE(iface->state().editable);
    QAccessibleTextInterface *text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 7);
    EXPECT_EQ(text->text(5, 7), QStringLiteral("up"));
    text->setSelection(0, 0, 4);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 4));
    EXPECT_EQ(box->selectedText(), QStringLiteral("Gear"));
    text->setCursorPosition(2);
    EXPECT_EQ(box->cursorPosition(), 2);
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    for (int offset = 0; offset < 7; ++offset) {
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(boxOnScreen.contains(character)) << offset;
        // The blank is too narrow to point at reliably.
        if (offset != 4) {
            EXPECT_EQ(text->offsetAtPoint(character.center()), offset) << offset;
        }
    }
    EXPECT_LT(text->characterRect(0).left(), text->characterRect(6).left());
    // A summary box takes no typing.
    EXPECT_TRUE(accessibleOf(h.mod->frmWCS->summaryRow(1).up)->state().readOnly);
}

// A row's label changes with the group on display, and the relation follows it.
TEST(ScreenReaderRelations, SummaryBoxesAreLabelledByTheirRowLabelAcrossGroups)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuHatUp"));
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(labelledBy(f.summaryRow(5).mid), (QStringList{"FCS Hat Down", "Rocker Middle"}));
    ASSERT_TRUE(test::choose(f, "mnuButton1"));
    EXPECT_EQ(labelledBy(f.summaryRow(5).mid), (QStringList{"WCS Button 5", "Rocker Middle"}));
}

// A button controls nothing a screen reader should name: not its own window, which took its
// click only to run its command.
TEST(ScreenReaderRelations, NoButtonIsTheControllerOfAWindow)
{
    HelpWindowEngine help;
    ProgramHarness h(help);
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuContents"));
    std::vector<QWidget *> windows{&h.mod->frmIntro.get(), &h.mod->frmThrottle.get(), &h.mod->frmWCS.get(),
                                   &h.mod->frmADV.get(),   &h.mod->frmAbout.get(),    help.window()};
    int buttons = 0;
    for (QWidget *window : windows) {
        ASSERT_NE(window, nullptr);
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            ++buttons;
            for (const auto &[target, relation] : accessibleOf(button)->relations(QAccessible::Controlled)) {
                auto *controlled = qobject_cast<QWidget *>(target->object());
                EXPECT_FALSE(controlled && controlled->isWindow())
                    << window->objectName().toStdString() << "." << button->objectName().toStdString()
                    << " is the controller of the window " << controlled->objectName().toStdString();
            }
        }
    }
    EXPECT_GE(buttons, 10);
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
}

// The help window is a window to a screen reader, and its page a document named by its heading,
// whose text the reader reads and moves through with the caret.
TEST(ScreenReaderHelp, TheWindowIsAFrameAndItsPageADocumentNamedByItsHeading)
{
    HelpWindowEngine help;
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, QStringLiteral("the-throttle-editor"));
    ASSERT_NE(help.window(), nullptr);
    QAccessibleInterface *window = accessibleOf(help.window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Padrune Help"));

    QTextBrowser *browser = help.browser();
    QAccessibleInterface *page = accessibleOf(browser);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("The throttle editor"));
    EXPECT_TRUE(page->state().readOnly);
    QAccessibleTextInterface *text = page->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(all.startsWith(QStringLiteral("The throttle editor\n"))) << all.left(60).toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Game Rate"))) << all.left(200).toStdString();
    // Moving through it: the caret, a word at it, where a character stands.
    const int at = int(all.indexOf(QStringLiteral("Game Rate")));
    text->setCursorPosition(at);
    EXPECT_EQ(text->cursorPosition(), at);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(at, QAccessible::WordBoundary, &start, &end), QStringLiteral("Game"));
    const QRect character = text->characterRect(at);
    EXPECT_FALSE(character.isEmpty());
    EXPECT_EQ(text->offsetAtPoint(character.center()), at);

    // Another page, and Back: the document is named by the page it shows.
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpContext, QStringLiteral("printing-a-card"));
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Printing a card"));
    browser->backward();
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("The throttle editor"));
    help.request(QStringLiteral("PADRUNE.HLP"), ui::kHelpQuit);
    test::flushDeletes();
}

}  // namespace
}  // namespace padrune
