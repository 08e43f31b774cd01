// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// Return pressed in a window, by way of the window system, while the control has the focus.
// Whether it clicked the button.
bool returnClicks(ui::Form &window, QWidget *focused, QAbstractButton *button)
{
    QApplication::setActiveWindow(&window);
    focused->setFocus();
    if (QApplication::focusWidget() != focused) {
        ADD_FAILURE() << "no focus on " << focused->objectName().toStdString();
        return false;
    }
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    return clicked.count() == 1;
}

// Runs the action once the modal window waits for the user.
void whenModalWaits(ProgramHarness &h, std::function<void(ui::Form &)> action)
{
    h.forms.setModalHook([action = std::move(action)](ui::Form &shown) {
        QTimer::singleShot(0, &shown, [action, &shown] { action(shown); });
    });
}

TEST(Keyboard, ReturnPressesTheFocusedButtonOfEveryWindowAndNothingFromATextBox)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    FrmIntro &intro = h.mod->frmIntro.get();
    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    EXPECT_TRUE(returnClicks(intro, intro.cmdContinue, intro.cmdContinue));
    ASSERT_TRUE(h.mod->frmThrottle->isVisible());

    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_FALSE(returnClicks(t, t.txtRate, t.cmdSave));
    EXPECT_FALSE(returnClicks(t, t.txtThrottleSteps, t.cmdSave));
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(returnClicks(t, t.cmdSave, t.cmdSave));
    EXPECT_EQ(h.dialogs.messageTexts().size(), 2);  // type 1 with its fields empty

    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    h.dialogs.shown.clear();
    for (QLineEdit *box : {f.txtUp, f.txtUpRemark, f.txtMid, f.txtDownRemark})
        EXPECT_FALSE(returnClicks(f, box, f.cmdSave)) << box->objectName().toStdString();
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(returnClicks(f, f.cmdSave, f.cmdSave));
    EXPECT_EQ(h.dialogs.messageTexts(), QStringList{"You must enter a code for the Rocker Up Position"});

    // The viewer: Return on its list presses nothing, on its button it returns.
    bool listKept = false;
    bool returned = false;
    whenModalWaits(h, [&](ui::Form &shown) {
        auto &viewer = static_cast<FrmADV &>(shown);
        listKept = !returnClicks(viewer, viewer.lstADV, viewer.Command2) && viewer.isVisible();
        const QPointer<FrmADV> guard(&viewer);  // deleted once it has returned
        returned = returnClicks(viewer, viewer.Command2, viewer.Command2);
        if (guard && !guard->isUnloaded())
            guard->Command2->click();
    });
    ASSERT_TRUE(choose(f, "mnuCreate"));
    EXPECT_TRUE(listKept);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(h.mod->frmADV.loaded());

    // About: its OK is the default button and has the focus from the start.
    bool hidden = false;
    whenModalWaits(h, [&](ui::Form &shown) {
        auto &about = static_cast<FrmAbout &>(shown);
        hidden = returnClicks(about, about.Command1, about.Command1) && !about.isVisible();
        if (about.isVisible())
            about.Command1->click();
    });
    ASSERT_TRUE(choose(f, "mnuAbout"));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(h.mod->frmAbout.loaded());
}

}  // namespace
}  // namespace padrune
