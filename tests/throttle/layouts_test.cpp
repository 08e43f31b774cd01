// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/keyboard.h"
#include "support/program_harness.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::ProgramHarness;

std::vector<QLineEdit *> nineBoxes(FrmThrottle &f)
{
    return {f.txtRate,  f.txtThrottleSteps, f.txtABSteps, f.txtIncThrottle, f.txtDecThrottle,
            f.txtIncAB, f.txtDecAB,         f.txtABEntry, f.txtABExit,      f.txtThrottleSequence};
}

// Names of the boxes that the layout shows (txtRate always among them).
QStringList shownBoxes(FrmThrottle &f)
{
    QStringList names;
    for (QLineEdit *box : nineBoxes(f)) {
        if (!box->isHidden())
            names.append(box->objectName());
    }
    return names;
}

TEST(ThrottleEditor, StateAtCreation)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();

    EXPECT_EQ(shownBoxes(f).size(), 10);
    EXPECT_TRUE(f.lblGame1->font().bold());
    EXPECT_TRUE(f.lblGame2->font().bold());
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("100"));
    for (QRadioButton *option : {f.optType0, f.optType1, f.optType2})
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_EQ(f.focusWidget(), f.txtRate);
    EXPECT_EQ(f.frmGameType->title(), QStringLiteral("Select Game Type"));
    EXPECT_EQ(f.lblDecThrottle->text(), QStringLiteral("Decrease  Throttle"));
    EXPECT_EQ(f.cmdSave->text(), QStringLiteral("&Save"));

    struct Box {
        QLineEdit *box;
        int maxLength;
        bool right;
    };
    for (const Box &b : {Box{f.txtRate, 3, true}, Box{f.txtThrottleSteps, 3, true}, Box{f.txtABSteps, 3, true},
                         Box{f.txtIncThrottle, 5, false}, Box{f.txtDecThrottle, 5, false}, Box{f.txtIncAB, 5, false},
                         Box{f.txtDecAB, 5, false}, Box{f.txtABEntry, 5, false}, Box{f.txtABExit, 5, false},
                         Box{f.txtThrottleSequence, 20, false}}) {
        EXPECT_EQ(b.box->maxLength(), b.maxLength) << b.box->objectName().toStdString();
        EXPECT_EQ(bool(b.box->alignment() & Qt::AlignRight), b.right) << b.box->objectName().toStdString();
    }
    EXPECT_EQ(f.txtThrottleSequence->geometry(), ui::toPixels(ui::TwipsRect{1680, 4920, 2295, 315}));
}

struct LayoutCase {
    const char *label;
    void (ModMain::*layout)();
    bool game1Bold;
    bool game2Bold;
    QStringList shown;
    GameType gameType;  // what GameType holds afterwards; it was Type1 before
    friend void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.label; }
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, SetsVisibilityBoldnessRateAndTypeAndNothingElse)
{
    ProgramHarness h;
    h.store().GameType = GameType::Type1;
    // Works on a window never shown: the first touch creates it, hidden.
    (h.mod.get()->*GetParam().layout)();
    ASSERT_TRUE(h.mod->frmThrottle.loaded());
    FrmThrottle &f = h.mod->frmThrottle.get();
    for (QLineEdit *box : nineBoxes(f))
        box->setText(QStringLiteral("t"));
    f.optType2->setChecked(true);

    (h.mod.get()->*GetParam().layout)();

    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.lblGame1->font().bold(), GetParam().game1Bold);
    EXPECT_EQ(f.lblGame2->font().bold(), GetParam().game2Bold);
    EXPECT_EQ(shownBoxes(f), GetParam().shown);
    EXPECT_EQ(h.store().GameType, GetParam().gameType);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("100"));
    // Hidden boxes keep their text; labels stay; the selection is untouched.
    for (QLineEdit *box : nineBoxes(f)) {
        if (box != f.txtRate) {
            EXPECT_EQ(box->text(), QStringLiteral("t"));
        }
    }
    for (QLabel *label : f.client()->findChildren<QLabel *>())
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_TRUE(f.optType2->isChecked());
}

const QStringList kCodes{"txtIncThrottle", "txtDecThrottle", "txtIncAB", "txtDecAB", "txtABEntry", "txtABExit"};

INSTANTIATE_TEST_SUITE_P(
    Types, Layout,
    ::testing::Values(LayoutCase{"type0", &ModMain::LayoutType0, false, false, {"txtRate"}, GameType::Type0},
                      LayoutCase{"type1", &ModMain::LayoutType1, true, false,
                                 QStringList{"txtRate", "txtThrottleSteps", "txtABSteps"} + kCodes, GameType::Type1},
                      LayoutCase{"type2",
                                 &ModMain::LayoutType2,
                                 false,
                                 true,
                                 {"txtRate", "txtThrottleSteps", "txtABSteps", "txtThrottleSequence"},
                                 GameType::Type2},
                      LayoutCase{"showAll", &ModMain::ShowAllThrottleFields, false, false,
                                 QStringList{"txtRate", "txtThrottleSteps", "txtABSteps"} + kCodes +
                                     QStringList{"txtThrottleSequence"},
                                 GameType::Type1}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ThrottleEditor, ChoosingATypePutsBackTheRateAndKeepsEveryOtherText)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    QTest::mouseClick(f.optType1, Qt::LeftButton);
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    f.txtRate->setText(QStringLiteral("250"));
    f.txtIncThrottle->setText(QStringLiteral("+"));
    f.txtThrottleSequence->setText(QStringLiteral("seq"));

    QTest::mouseClick(f.optType2, Qt::LeftButton);
    EXPECT_TRUE(f.optType2->isChecked());
    EXPECT_EQ(h.store().GameType, GameType::Type2);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("100"));
    EXPECT_TRUE(f.txtIncThrottle->isHidden());

    QTest::mouseClick(f.optType1, Qt::LeftButton);
    EXPECT_FALSE(f.txtIncThrottle->isHidden());
    EXPECT_EQ(f.txtIncThrottle->text(), QStringLiteral("+"));
    EXPECT_EQ(f.txtThrottleSequence->text(), QStringLiteral("seq"));
    // Only GameType reaches the store.
    EXPECT_TRUE(h.store().GameRate.isEmpty());
    EXPECT_TRUE(h.store().IncThrottle.isEmpty());
}

// On Windows the arrow keys in an option group choose the button they move to, with its click;
// Qt only moves the focus while no button is chosen.
TEST(ThrottleEditor, ArrowKeysChooseTheGameTypeTheyMoveToWhileNoneIsChosenToo)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&f);
    auto key = [&f](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(f.windowHandle(), k, m); };
    auto chosen = [&f] {
        QStringList names;
        for (QRadioButton *option : {f.optType0, f.optType1, f.optType2}) {
            if (option->isChecked())
                names.append(option->objectName());
        }
        return names;
    };
    f.txtThrottleSequence->setText(QStringLiteral("seq"));
    f.cmdSave->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.optType0);
    ASSERT_TRUE(chosen().isEmpty());
    f.txtRate->setText(QStringLiteral("250"));

    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.optType1);
    EXPECT_EQ(chosen(), QStringList{"optType1"});
    // Its click ran: the layout of type 1, with 100 back in the rate.
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_TRUE(f.lblGame1->font().bold());
    EXPECT_FALSE(f.lblGame2->font().bold());
    EXPECT_TRUE(f.txtThrottleSequence->isHidden());
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("100"));

    key(Qt::Key_Down);
    EXPECT_EQ(chosen(), QStringList{"optType2"});
    EXPECT_FALSE(f.txtThrottleSequence->isHidden());
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(chosen(), QStringList{"optType0"});
    EXPECT_EQ(h.store().GameType, GameType::Type0);
    EXPECT_TRUE(f.txtThrottleSteps->isHidden());
    EXPECT_EQ(f.txtThrottleSequence->text(), QStringLiteral("seq"));
}

// Option buttons on Windows go round their group: past the last the first, before the first
// the last. Qt stops at the ends.
TEST(ThrottleEditor, ArrowKeysGoRoundTheGameTypesFromTheLastToTheFirstAndBack)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&f);
    struct Step {
        Qt::Key key;
        QRadioButton *reached;
        GameType type;
    };
    f.optType2->setFocus();
    for (const Step &step :
         {Step{Qt::Key_Down, f.optType0, GameType::Type0}, Step{Qt::Key_Up, f.optType2, GameType::Type2},
          Step{Qt::Key_Right, f.optType0, GameType::Type0}, Step{Qt::Key_Left, f.optType2, GameType::Type2},
          Step{Qt::Key_Left, f.optType1, GameType::Type1}, Step{Qt::Key_Up, f.optType0, GameType::Type0}}) {
        QTest::keyClick(f.windowHandle(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.reached) << step.reached->objectName().toStdString();
        EXPECT_TRUE(step.reached->isChecked()) << step.reached->objectName().toStdString();
        EXPECT_EQ(h.store().GameType, step.type);  // its click ran
    }
    // A hidden button is passed over.
    f.optType1->hide();
    f.optType0->setFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.optType2);
}

TEST(ThrottleEditor, BoxesLimitTypingAndTakeOnlyCharactersTheFileCanHold)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    f.txtRate->clear();
    QTest::keyClicks(f.txtRate, QStringLiteral("1234"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("123"));
    test::typeText(f.txtThrottleSequence, QStringLiteral("\u00e9\u4e2d\u20ac\U0001F600 x"));
    EXPECT_EQ(f.txtThrottleSequence->text(), QStringLiteral("\u00e9\u20ac x"));
}

TEST(ThrottleEditor, EveryBoxRefusesALineBreakInsideAPasteOrAControlCharacter)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    for (QLineEdit *box : nineBoxes(f)) {
        box->setText(QStringLiteral("1"));
        // A line break anywhere but at the end of a paste is refused; at the end it is dropped,
        // and a paste of nothing else adds nothing.
        for (const QString &pasted : {QStringLiteral("\n2"), QStringLiteral("\r\n"), QStringLiteral("\x1a")}) {
            QGuiApplication::clipboard()->setText(pasted);
            box->paste();
            EXPECT_EQ(box->text(), QStringLiteral("1")) << box->objectName().toStdString();
        }
        test::typeText(box, QStringLiteral("\x1a\x7f"));
        EXPECT_EQ(box->text(), QStringLiteral("1")) << box->objectName().toStdString();
        QGuiApplication::clipboard()->setText(QStringLiteral("2\n"));
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("12")) << box->objectName().toStdString();
    }
    QGuiApplication::clipboard()->clear();
}

TEST(ThrottleEditor, FocusOrderSkipsTheBoxesTheLayoutHides)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &f = h.mod->frmThrottle.get();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.optType2, Qt::LeftButton);
    f.txtRate->setFocus();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order.mid(0, 4), (QStringList{"txtThrottleSteps", "txtABSteps", "txtThrottleSequence", "cmdSave"}));
    EXPECT_TRUE(order[4].startsWith(QLatin1String("optType")));
}

}  // namespace
}  // namespace padrune
