// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttons/control_clipboard.h"
#include "format/adv_file.h"
#include "overview/overview_canvas.h"
#include "overview/overview_window.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// Every control and the throttle programmed, each position its own.
ProgrammingStore fullyProgrammed()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Falcon");
    s.GameType = GameType::Type1;
    s.GameRate = QStringLiteral("50");
    s.ThrottleSteps = QStringLiteral("10");
    s.ABSteps = QStringLiteral("5");
    s.IncThrottle = QStringLiteral("a");
    s.DecThrottle = QStringLiteral("z");
    s.IncAB = QStringLiteral("s");
    s.DecAB = QStringLiteral("x");
    s.ABEntry = QStringLiteral("d");
    s.ABExit = QStringLiteral("c");
    for (const ControlId control : kControlIds) {
        const QString key = controlInfo(control).key.toString();
        s.rocker(control) = {key + QLatin1Char('u'),      key + QLatin1Char('m'),       key + QLatin1Char('d'),
                             key + QStringLiteral(" up"), key + QStringLiteral(" mid"), key + QStringLiteral(" down")};
    }
    return s;
}

ui::Form &inView(ProgramHarness &h)
{
    if (h.mod->frmWCS.loaded() && h.mod->frmWCS->isVisible())
        return h.mod->frmWCS.get();
    return h.mod->frmThrottle.get();
}

QString entryText(ui::Form &editor, const char *name)
{
    auto *action = editor.findChild<QAction *>(QString::fromLatin1(name));
    return action ? action->text() : QString();
}

ProgrammingStore withoutPlace(ProgrammingStore s)
{
    s.CurrentControl.clear();
    return s;
}

// The overview and the recovery file hold the store: they follow every change, a step taken
// back or again included, through the session's one signal.
::testing::AssertionResult followed(ProgramHarness &h)
{
    const ProgrammingStore now = withoutPlace(h.store());
    // The overview shows the typing of the editor on screen in its place.
    const overview::OverviewInput &in = h.mod->overview()->input();
    ProgrammingStore shown = withoutPlace(in.shown);
    for (const ControlId control : kControlIds) {
        if (in.unsaved[indexOf(control)])
            shown.rocker(control) = now.rocker(control);
    }
    for (const auto field : kThrottleFields) {
        if (in.throttleUnsaved)
            shown.*field = now.*field;
    }
    if (shown != now)
        return ::testing::AssertionFailure() << "the overview shows another programming";
    const RecoveryState state = h.mod->session.recoveryState();
    h.mod->recovery()->finishWrites();
    const QString file = h.mod->recovery()->currentFile();
    if (!h.mod->session.inNoFile(state))
        return file.isEmpty() ? ::testing::AssertionSuccess()
                              : ::testing::AssertionFailure() << "a game in its file kept for recovery";
    if (file.isEmpty())
        return ::testing::AssertionFailure() << "a game in no file not kept";
    const RecoveryRead kept = h.mod->recovery()->read(file);
    if (!kept.state || kept.state->store != now)
        return ::testing::AssertionFailure() << "the recovery file holds another programming";
    return ::testing::AssertionSuccess();
}

struct Step {
    const char *name;  // as Undo names it
    std::function<void(ProgramHarness &)> take;
};

// Each change of the store is one step: Undo gives back the store before it exactly, Redo the
// one after, and the overview and the recovery file follow each.
TEST(EditUndo, EveryStepIsTakenBackAndDoneAgainExactly)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    h.mod->session.replace(QStringLiteral("Program"), fullyProgrammed(), QByteArray());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOverview"));
    const QString falcon = h.path(QStringLiteral("Falcon.adv"));
    test::writeRaw(falcon, test::workedExampleFile());

    const std::vector<Step> steps{
        {"Save WCS Button 1",
         [](ProgramHarness &p) {
             ASSERT_TRUE(choose(p.mod->frmThrottle.get(), "mnuWCSButton1"));
             FrmWCS &f = p.mod->frmWCS.get();
             for (QLineEdit *box : {f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark})
                 box->clear();
             test::typeText(f.txtUp, QStringLiteral("g"));
             test::typeText(f.txtUpRemark, QStringLiteral("Gear"));
             f.cmdSave->click();  // Middle takes Up's code and remark
         }},
        {"Paste to FCS Top",
         [](ProgramHarness &p) {
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuFCSTopButton"));
             QGuiApplication::clipboard()->setText(QStringLiteral("j\tJettison\r\n\t\r\nJ\tJ all\r\n"));
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuPasteControl"));
         }},
        {"Swap WCS Button 2 and WCS Button 5",
         [](ProgramHarness &p) {
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuButton2"));
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuSwapWCS5"));
         }},
        {"Clear FCS Hat Up",
         [](ProgramHarness &p) {
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuHatUp"));
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuClearControl"));
         }},
        {"Game Type 2",
         [](ProgramHarness &p) {
             ASSERT_TRUE(choose(p.mod->frmWCS.get(), "mnuWCSThrottle"));
             p.mod->frmThrottle->optType2->click();
         }},
        {"Save Throttle",
         [](ProgramHarness &p) {
             FrmThrottle &t = p.mod->frmThrottle.get();
             t.txtRate->clear();
             test::typeText(t.txtRate, QStringLiteral("75"));
             test::typeText(t.txtThrottleSequence, QStringLiteral("qwe"));
             t.cmdSave->click();
         }},
        {"Open Falcon.adv",
         [&falcon](ProgramHarness &p) {
             p.dialogs.questions.push_back(true);
             p.mod->openGame(Editor::Throttle, falcon);
         }},
        {"New",
         [](ProgramHarness &p) {
             p.dialogs.inputs.push_back(QStringLiteral("Next"));
             ASSERT_TRUE(choose(p.mod->frmThrottle.get(), "mnuNew"));
         }},
        {"Recover",
         [](ProgramHarness &p) {
             // The game given way to at the open, kept; New left nothing to ask about.
             ASSERT_TRUE(choose(p.mod->frmThrottle.get(), "mnuRecover1"));
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const ProgrammingStore before = withoutPlace(h.store());
        const QByteArray fileBefore = h.mod->gameFileName();
        step.take(h);
        const ProgrammingStore after = withoutPlace(h.store());
        const QByteArray fileAfter = h.mod->gameFileName();
        ASSERT_NE(after, before) << "the step changed nothing";
        ASSERT_TRUE(followed(h));
        ui::Form &editor = inView(h);
        EXPECT_EQ(entryText(editor, "mnuUndo"), QStringLiteral("&Undo ") + QString::fromLatin1(step.name));

        ASSERT_TRUE(choose(inView(h), "mnuUndo"));
        EXPECT_EQ(withoutPlace(h.store()), before);
        EXPECT_EQ(h.mod->gameFileName(), fileBefore);
        EXPECT_TRUE(followed(h));
        EXPECT_EQ(entryText(inView(h), "mnuRedo"), QStringLiteral("&Redo ") + QString::fromLatin1(step.name));

        ASSERT_TRUE(choose(inView(h), "mnuRedo"));
        EXPECT_EQ(withoutPlace(h.store()), after);
        EXPECT_EQ(h.mod->gameFileName(), fileAfter);
        EXPECT_TRUE(followed(h));
    }
}

// Undo New brings the game back, its name and type too, and the editor in view shows it.
TEST(EditUndo, UndoNewBringsTheGameBackWithItsNameAndType)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    t.optType2->click();
    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("a"));
    f.cmdSave->click();
    const ProgrammingStore game = withoutPlace(h.store());

    h.dialogs.inputs.push_back(QStringLiteral("Other"));
    ASSERT_TRUE(choose(f, "mnuNew"));
    ASSERT_EQ(h.store().GameName, QStringLiteral("Other"));
    ASSERT_TRUE(choose(t, "mnuUndo"));

    EXPECT_EQ(withoutPlace(h.store()), game);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.optType2->isChecked());
    EXPECT_TRUE(t.txtThrottleSequence->isVisible());
    // Nothing is lost for good: the game given way to is one step on.
    EXPECT_EQ(entryText(t, "mnuRedo"), QStringLiteral("&Redo New"));
}

// The typing in the boxes is the newest step: Undo puts the stored values back, Redo the typing;
// only then does Undo take back a change of the store.
TEST(EditUndo, TypingIsTakenBackFirstAndComesBackWithRedo)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("a"));
    f.cmdSave->click();
    test::typeText(f.txtUpRemark, QStringLiteral("not saved"));
    EXPECT_EQ(entryText(f, "mnuUndo"), QStringLiteral("&Undo Typing"));

    ASSERT_TRUE(choose(f, "mnuUndo"));
    EXPECT_EQ(f.txtUpRemark->text(), QString());
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).Up, QStringLiteral("a"));
    EXPECT_EQ(entryText(f, "mnuUndo"), QStringLiteral("&Undo Save WCS Button 1"));
    EXPECT_EQ(entryText(f, "mnuRedo"), QStringLiteral("&Redo Typing"));

    ASSERT_TRUE(choose(f, "mnuRedo"));
    EXPECT_EQ(f.txtUpRemark->text(), QStringLiteral("not saved"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).UpRemark, QString());
    EXPECT_TRUE(h.mod->session.recoveryState().buttons.has_value()) << "the typing is unsaved work again";

    ASSERT_TRUE(choose(f, "mnuUndo"));
    ASSERT_TRUE(choose(f, "mnuUndo"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS1), RockerSet{});
    EXPECT_EQ(f.txtUp->text(), QString());
}

// Copy puts the control on the clipboard as a spreadsheet takes it and exactly; Paste on
// another control stores it as Save would, blanks and all, and Create writes both blocks.
TEST(EditCopyPaste, ACopiedControlPastesExactlyAndCreateWritesBoth)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton2"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral(" j "));
    test::typeText(f.txtUpRemark, QStringLiteral("Jettison "));
    test::typeText(f.txtMid, QStringLiteral("k"));
    test::typeText(f.txtDown, QStringLiteral("l"));
    f.cmdSave->click();
    const RockerSet copied = h.store().rocker(ControlId::WCS2);

    ASSERT_TRUE(choose(f, "mnuCopyControl"));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Up\t j \tJettison \nMiddle\tk\t\nDown\tl\t\n"));
    EXPECT_TRUE(data->hasFormat(QLatin1String(kControlMimeType)));

    ASSERT_TRUE(choose(f, "mnuButton5"));
    h.dialogs.shown.clear();
    ASSERT_TRUE(choose(f, "mnuPasteControl"));
    EXPECT_TRUE(h.dialogs.shown.empty()) << "a paste shows no notice";
    EXPECT_EQ(h.store().rocker(ControlId::WCS5), copied);
    EXPECT_EQ(f.txtUp->text(), QStringLiteral(" j "));
    EXPECT_EQ(f.summaryRow(5).up->text(), QStringLiteral("Jettison "));

    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    ASSERT_TRUE(choose(f, "mnuCreate"));
    h.forms.setModalHook({});
    // Both blocks, each in the long form with the blank-edged code as it was typed.
    const QStringList lines = test::fileLines();
    EXPECT_EQ(lines.filter(QStringLiteral(" j ")).size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
}

// A paste that a box could not take is refused whole, naming the position and the field, and
// changes nothing; a paste without an Up code gets the group's Up message, as Save does.
TEST(EditCopyPaste, APasteThatDoesNotFitIsRefusedWholeAndChangesNothing)
{
    struct Case {
        const char *name;
        QString text;
        QString message;  // the start of the message
    };
    const QString thirtyOne(31, QLatin1Char('c'));
    const QString twentyOne(21, QLatin1Char('r'));
    const std::vector<Case> cases{
        {"a code too long", QStringLiteral("a\tA\n") + thirtyOne,
         QStringLiteral("Nothing was pasted: the Middle code has 31 characters, more than the 30")},
        {"a remark too long", QStringLiteral("a\tA\nb\tB\nc\t") + twentyOne,
         QStringLiteral("Nothing was pasted: the Down remark has 21 characters, more than the 20")},
        {"a character the file cannot carry", QStringLiteral("a\t\u20ac\u4e2d"),
         QStringLiteral("Nothing was pasted: the Up remark holds the character U+4E2D")},
        {"four lines", QStringLiteral("a\nb\nc\nd"),
         QStringLiteral("Nothing was pasted: the clipboard holds no control")},
        {"a field too many", QStringLiteral("a\tb\tc\td"),
         QStringLiteral("Nothing was pasted: the clipboard holds no control")},
        {"nothing", QString(), QStringLiteral("Nothing was pasted: the clipboard holds no control")},
        {"no Up code", QStringLiteral("\tA\nb\tB"),
         QStringLiteral("You must enter codes for the Rocker Up on the HAT!")},
    };
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatLeft"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("h"));
    f.cmdSave->click();
    const ProgrammingStore before = h.store();
    const int steps = h.mod->session.history().count();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(c.text);
        h.dialogs.shown.clear();
        ASSERT_TRUE(choose(f, "mnuPasteControl"));
        ASSERT_EQ(h.dialogs.shown.size(), 1u);
        EXPECT_TRUE(h.dialogs.shown[0].text.startsWith(c.message)) << h.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
        EXPECT_EQ(h.store(), before);
        EXPECT_EQ(h.mod->session.history().count(), steps);
        EXPECT_EQ(f.txtUp->text(), QStringLiteral("h"));
    }
}

// Padrune's own type keeps what plain text cannot: a tab or blanks at a field's end, empty texts.
TEST(EditCopyPaste, OwnTypeKeepsBlanksAndEmptyTextsExactly)
{
    const RockerSet texts{
        QStringLiteral("a "), QStringLiteral(" "), QStringLiteral("a "), QString(), QStringLiteral("  "), QString()};
    std::unique_ptr<QMimeData> data(controlMimeData(texts));
    const ControlPaste pasted = readControlPaste(*data);
    ASSERT_TRUE(pasted.texts) << pasted.refusal.toStdString();
    EXPECT_EQ(*pasted.texts, texts);

    // Damaged or hostile data of the type is no control; the text beside it still is.
    QMimeData damaged;
    damaged.setData(QLatin1String(kControlMimeType), QByteArrayLiteral("{\"positions\":[[1,2]]}"));
    damaged.setText(QStringLiteral("x\tX"));
    const ControlPaste fromText = readControlPaste(damaged);
    ASSERT_TRUE(fromText.texts);
    EXPECT_EQ(fromText.texts->Up, QStringLiteral("x"));
}

// The overview offers the same on the control the keyboard is on: Ctrl+C, Ctrl+V, Delete, and
// Ctrl+Z and Ctrl+Y for the steps of the game.
TEST(EditOverview, TheEditKeysActOnTheControlTheKeyboardIsOn)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    h.mod->session.replace(QStringLiteral("Program"), fullyProgrammed(), QByteArray());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOverview"));
    overview::OverviewCanvas &canvas = *h.mod->overview()->canvas();
    const auto press = [&canvas](ControlId control, QKeySequence::StandardKey key) {
        QWidget *button = canvas.buttonOf(control);
        ASSERT_NE(button, nullptr);
        button->setFocus();
        const QKeySequence keys(key);
        QTest::keyClick(button, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    };
    const ProgrammingStore before = h.store();

    press(ControlId::WCS1, QKeySequence::Copy);
    press(ControlId::HatDown, QKeySequence::Paste);
    EXPECT_EQ(h.store().rocker(ControlId::HatDown), before.rocker(ControlId::WCS1));
    QWidget *hatDown = canvas.buttonOf(ControlId::HatDown);
    QTest::keyClick(hatDown, Qt::Key_Delete);
    EXPECT_EQ(h.store().rocker(ControlId::HatDown), RockerSet{});

    QTest::keyClick(canvas.buttonOf(ControlId::HatDown), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.store().rocker(ControlId::HatDown), before.rocker(ControlId::WCS1));
    QTest::keyClick(canvas.buttonOf(ControlId::HatDown), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(h.store().rocker(ControlId::HatDown), RockerSet{});
    // The overview follows, drawn anew: its buttons are the new scene's.
    EXPECT_EQ(h.mod->overview()->input().shown.rocker(ControlId::HatDown), RockerSet{});
}

}  // namespace
}  // namespace padrune
