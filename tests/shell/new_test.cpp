// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/keyboard.h"
#include "support/program_harness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::fileLines;
using test::ProgramHarness;

// Programs a few things the way the user does: a type 2 throttle and two saved buttons.
[[nodiscard]] ::testing::AssertionResult programSomething(ProgramHarness &h)
{
    FrmThrottle &t = h.mod->frmThrottle.get();
    QTest::mouseClick(t.optType2, Qt::LeftButton);
    for (QLineEdit *box : {t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence})
        test::typeText(box, QStringLiteral("7"));
    t.cmdSave->click();
    if (::testing::AssertionResult chosen = choose(t, "mnuWCSButton2"); !chosen)
        return chosen;
    FrmWCS &f = h.mod->frmWCS.get();
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown, f.txtUpRemark})
        test::typeText(box, QStringLiteral("k"));
    f.cmdSave->click();
    if (::testing::AssertionResult chosen = choose(f, "mnuHatLeft"); !chosen)
        return chosen;
    test::typeText(f.txtUp, QStringLiteral("h"));
    f.cmdSave->click();
    return ::testing::AssertionSuccess();
}

// New leaves the saved file alone and resets the programming, so the next Create writes only the
// seven lines of a program with no controls: the header with the new name, then the game line.
TEST(New, ThenCreateWithoutSaveWritesTheNewNameTheTypeAndNoControls)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    ASSERT_TRUE(programSomething(h));
    // The viewer that Create opens is unloaded at once, so each Create returns without waiting on
    // a window.
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuCreate"));
    const QStringList before = fileLines();
    // More than seven lines shows that the saved controls reached the file, so the later count of
    // exactly seven shows that New dropped them.
    ASSERT_GT(before.size(), 7);

    // Queued as the answer to the name box that New opens.
    h.dialogs.inputs.push_back(QStringLiteral("New game"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    EXPECT_EQ(fileLines(), before);  // the file stays until the next Create

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuCreate"));
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Rem This ADV file was created for the program: New game"));
    // Type 2 survives New, the rate is back to 100, and the three trailing blanks separate the
    // emptied step counts and sequence: "THR" plus three empty values.
    EXPECT_EQ(lines[6], QStringLiteral("Game 2 100 THR   "));
}

TEST(New, OnTheThrottleEditorShowsEveryFieldAndKeepsTheChoiceAndTheTypeOneCodes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    QTest::mouseClick(t.optType1, Qt::LeftButton);
    const std::array<QLineEdit *, 6> codes{t.txtIncThrottle, t.txtDecThrottle, t.txtIncAB,
                                           t.txtDecAB,       t.txtABEntry,     t.txtABExit};
    for (QLineEdit *box : codes)
        test::typeText(box, QStringLiteral("c"));
    for (QLineEdit *box : {t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence}) {
        // Cleared first so each box ends up holding just "5", whatever it showed before.
        box->clear();
        test::typeText(box, QStringLiteral("5"));
    }
    t.cmdSave->click();
    // Proves that Save reached the store, so the empty IncThrottle checked later can only come
    // from New.
    ASSERT_EQ(h.store().IncThrottle, QStringLiteral("c"));

    // Starts true, so the check after New also fails if no dialog was ever open.
    bool editorShownDuringInput = true;
    h.dialogs.whileOpen = [&](const test::ShownBox &) {
        // Runs while the name box is open: neither editor may be on screen then.
        editorShownDuringInput = t.isVisible() || h.mod->frmWCS->isVisible();
    };
    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(t, "mnuNew"));

    EXPECT_FALSE(editorShownDuringInput);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(h.forms.activeForm(), &t);
    EXPECT_TRUE(t.optType1->isChecked());
    // New keeps the game type: Type1 both in the store and on the chosen button.
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_FALSE(t.lblGame1->font().bold());
    EXPECT_FALSE(t.lblGame2->font().bold());
    // Every box is shown, including the sequence box, which type 1 would otherwise hide.
    for (QLineEdit *box : t.client()->findChildren<QLineEdit *>())
        EXPECT_FALSE(box->isHidden()) << box->objectName().toStdString();
    // Only the rate is refilled from the reset store; the step counts are checked next.
    EXPECT_EQ(t.txtRate->text(), QStringLiteral("100"));
    // The throttle is current: the step counts come from the emptied store; the sequence
    // (not of type 1) and the six codes stay as typed, though the store no longer has them.
    EXPECT_EQ(t.txtThrottleSteps->text(), QString());
    EXPECT_EQ(t.txtABSteps->text(), QString());
    EXPECT_EQ(t.txtThrottleSequence->text(), QStringLiteral("5"));
    for (QLineEdit *box : codes)
        EXPECT_EQ(box->text(), QStringLiteral("c")) << box->objectName().toStdString();
    EXPECT_TRUE(h.store().IncThrottle.isEmpty());
    EXPECT_EQ(h.store().GameRate, QStringLiteral("100"));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Next"));
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));
}

TEST(New, OnTheButtonEditorEmptiesTheCurrentButtonBeforeItGoes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    ASSERT_TRUE(programSomething(h));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_TRUE(choose(f, "mnuButton2"));
    ASSERT_EQ(f.txtUp->text(), QStringLiteral("k"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    // Changed without Save, so the test can show that an editor that is not current keeps unsaved
    // text through New.
    t.txtThrottleSteps->setText(QStringLiteral("kp"));

    QStringList seenDuringInput;
    h.dialogs.whileOpen = [&](const test::ShownBox &) {
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(t.isVisible());
        // Read while the name box is open; all three must already be empty, so the current button
        // is emptied before the box appears.
        seenDuringInput << f.txtUp->text() << f.txtUpRemark->text() << f.summaryRow(2).up->text();
    };
    // Cancel still carries out New: the store ends with an empty name rather than keeping "Old".
    h.dialogs.inputs.push_back(std::nullopt);  // Cancel
    ASSERT_TRUE(choose(f, "mnuNew"));

    EXPECT_EQ(seenDuringInput, QStringList(3));
    EXPECT_TRUE(h.store().GameName.isEmpty());
    EXPECT_TRUE(t.isVisible());
    // The current control is still the button, yet the throttle editor is what New shows.
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("WCS2"));
    // The caption keeps the old name until a control is chosen again; afterwards it shows the
    // empty new name with its two spaces.
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 2 - Old"));
    // The throttle was not current: its boxes keep their texts, all shown.
    EXPECT_EQ(t.txtThrottleSteps->text(), QStringLiteral("kp"));
    EXPECT_FALSE(t.txtIncThrottle->isHidden());

    ASSERT_TRUE(choose(t, "mnuWCSButton2"));
    EXPECT_EQ(f.txtUp->text(), QString());
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 2  - "));
}

// Whole-store equality, once the name is made to match, shows that a second New leaves every other
// field as the first did.
TEST(New, TwiceLeavesTheSameStoreAsOnceButForTheName)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(programSomething(h));
    h.dialogs.inputs.push_back(QStringLiteral("One"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    ProgrammingStore once = h.store();

    h.dialogs.inputs.push_back(QStringLiteral("Two"));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuNew"));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Two"));
    once.GameName = QStringLiteral("Two");
    EXPECT_EQ(h.store(), once);
}

}  // namespace
}  // namespace padrune
