// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card/card_drawings.h"
#include "overview/overview_canvas.h"
#include "overview/overview_scene.h"
#include "overview/overview_window.h"
#include "support/screen_reader.h"
#include "support/scripted_dialogs.h"
#include "support/worked_example.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace padrune::overview {
namespace {

std::string nameOf(const KeyTarget &target)
{
    if (const ControlId *c = std::get_if<ControlId>(&target))
        return controlInfo(*c).key.toString().toStdString();
    return std::holds_alternative<ThrottleControl>(target) ? "Throttle" : "";
}

OverviewInput workedExample()
{
    OverviewInput in;
    in.shown = test::workedExampleStore();
    return in;
}

const Choice &choiceOf(const OverviewScene &scene, const KeyTarget &target)
{
    for (const Choice &c : scene.choices) {
        if (c.target == target)
            return c;
    }
    static const Choice none;
    ADD_FAILURE() << "no choice " << nameOf(target);
    return none;
}

// The places to choose come in reading order, panel by panel and column by column, each with
// what the file carries of it in words.
TEST(OverviewScene, OffersEveryControlAndTheThrottleInReadingOrderSaidInWords)
{
    const OverviewScene scene = buildScene(workedExample());
    std::vector<std::string> order;
    for (const Choice &c : scene.choices)
        order.push_back(nameOf(c.target));
    EXPECT_EQ(order, (std::vector<std::string>{"WCS1", "WCS2", "WCS3", "Throttle", "WCS4", "WCS5", "WCS6", "HatUp",
                                               "HatLeft", "FCSMid", "FCSBottom", "FCSTop", "HatRight", "HatDown"}));
    EXPECT_EQ(choiceOf(scene, ControlId::HatUp).name, QStringLiteral("FCS Hat Up"));
    EXPECT_EQ(choiceOf(scene, ControlId::HatUp).description, QStringLiteral("Every position: remark View up, code u."));
    EXPECT_EQ(choiceOf(scene, ControlId::WCS1).description,
              QStringLiteral("Up: remark Gear, code a. Middle: remark Flaps, code b. Down: no remark, code c."));
    EXPECT_EQ(choiceOf(scene, ControlId::FCSTop).description, QStringLiteral("Not programmed."));
    EXPECT_EQ(choiceOf(scene, ThrottleControl{}).description,
              QStringLiteral("Game type 1: Game Rate 100, No. Throttle Steps 8, No. AB Steps 2, Increase Throttle i1, "
                             "Decrease Throttle d1, AB Entry e1, AB Exit x1, Increase AB i2, Decrease AB d2."));
    // The worked example is clean but for the controls it leaves alone, which the drawing shows faint.
    ASSERT_EQ(scene.findings.size(), 1u);
    EXPECT_EQ(scene.findings[0].id, FindingId::NeverProgrammed);
    for (const Choice &c : scene.choices)
        EXPECT_EQ(c.worst, std::nullopt) << nameOf(c.target);
}

// A click finds its control wherever the control shows: on the drawing, a little beside it
// too (a hat arrow is a few pixels across), or in its box; the throttle by its body or the
// box of its settings; the stick's grip and the paper around choose nothing.
TEST(OverviewScene, AClickFindsTheControlOnTheDrawingOrInItsBox)
{
    const OverviewScene scene = buildScene(workedExample());
    for (std::size_t i = 0; i < scene.choices.size(); ++i) {
        const Choice &c = scene.choices[i];
        SCOPED_TRACE(nameOf(c.target));
        EXPECT_EQ(choiceAt(scene, c.callout.center()), int(i));
        if (std::holds_alternative<ControlId>(c.target)) {
            const QPointF centre = c.drawing.boundingRect().center();
            EXPECT_EQ(choiceAt(scene, centre), int(i));
            // A little beyond its outer edge (a hat arrow's tip).
            const QPointF edge = c.drawing.pointAtPercent(0);
            const QPointF out = edge - centre;
            EXPECT_EQ(choiceAt(scene, edge + out * (40 / std::hypot(out.x(), out.y()))), int(i));
        }
    }
    const int throttle = int(&choiceOf(scene, ThrottleControl{}) - scene.choices.data());
    const QRectF base = card::throttleDrawing().body.boundingRect();
    EXPECT_EQ(choiceAt(scene, QPointF(base.center().x(), base.bottom() - 200)), throttle);
    EXPECT_EQ(choiceAt(scene, QPointF(10, 10)), -1);
    const QRectF stick = card::stickDrawing().body.boundingRect();
    EXPECT_EQ(choiceAt(scene, QPointF(stick.center().x(), stick.center().y() + 1500)), -1);
}

// Another game beside this one: each control's box holds both, what differs marked, and so
// does the box of the throttle's settings.
TEST(OverviewScene, AComparedGameStandsBesideAndWhatDiffersIsMarked)
{
    OverviewInput in = workedExample();
    ProgrammingStore other = in.shown;
    other.rocker(ControlId::WCS1).MidRemark = QStringLiteral("Slats");
    other.rocker(ControlId::FCSTop) = {QStringLiteral("t"),    QStringLiteral("t"),    QStringLiteral("t"),
                                       QStringLiteral("Trim"), QStringLiteral("Trim"), QStringLiteral("Trim")};
    other.GameType = GameType::Type2;
    other.ThrottleSequence = QStringLiteral("789");
    in.other = other;
    in.otherName = QStringLiteral("other.adv");
    const OverviewScene scene = buildScene(in);
    ASSERT_TRUE(scene.comparing);
    std::vector<std::pair<QString, QString>> differing;
    for (const OverviewScene::Cell &cell : scene.cells) {
        if (cell.differs)
            differing.emplace_back(cell.remark, cell.code);
    }
    // WCS1's Middle; FCS Top, programmed in the other alone; the game type, the six codes of
    // type 1 the other has not, and the sequence of type 2 this one has not.
    const std::vector<std::pair<QString, QString>> expected{
        {"Flaps", "b"}, {"Slats", "b"}, {"(none)", ""}, {"Trim", "t"},  {"", "1"},      {"", "2"},  {"", "i1"},
        {"", "\u2013"}, {"", "d1"},     {"", "\u2013"}, {"", "e1"},     {"", "\u2013"}, {"", "x1"}, {"", "\u2013"},
        {"", "i2"},     {"", "\u2013"}, {"", "d2"},     {"", "\u2013"}, {"", "\u2013"}, {"", "789"}};
    EXPECT_EQ(differing, expected);
    // Only what differs is marked: WCS1's Middle remark, not its code, the same in both; and a
    // screen reader, which sees no marking, is told.
    for (const OverviewScene::Cell &cell : scene.cells) {
        if (cell.remark == QLatin1String("Flaps") || cell.remark == QLatin1String("Slats")) {
            EXPECT_TRUE(cell.remarkDiffers);
            EXPECT_FALSE(cell.codeDiffers);
        }
    }
    EXPECT_TRUE(choiceOf(scene, ControlId::WCS1).description.startsWith(QStringLiteral("Differs: Middle remark.")))
        << choiceOf(scene, ControlId::WCS1).description.toStdString();
    EXPECT_TRUE(choiceOf(scene, ControlId::HatUp).description.startsWith(QStringLiteral("The same in both.")));
    // Every box still holds its cells: none runs into the next one's slot.
    const card::CardLayout plain = card::layoutCard(in.shown, {});
    for (const ControlId control : kControlIds) {
        const QRectF frame = scene.layout.callouts[indexOf(control)].frame;
        EXPECT_EQ(frame.topLeft(), plain.callouts[indexOf(control)].frame.topLeft());
        EXPECT_LE(frame.height(), 1760) << controlInfo(control).key.toString().toStdString();
    }
    EXPECT_LE(scene.layout.gameTypeBox.bottom(), card::kCardHeight);
    EXPECT_TRUE(choiceOf(scene, ControlId::FCSTop)
                    .description.endsWith(QStringLiteral("other.adv: Every position: remark Trim, code t.")));
}

// The keyboard moves between the controls by the arrow keys (to the nearest box that way) and
// Tab (in reading order); Return chooses. Each control is a button a screen reader names
// after the control and describes by its remarks and findings.
TEST(OverviewCanvas, ArrowsAndTabMoveReturnChoosesAndEachControlIsNamed)
{
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    OverviewWindow window(forms, nullptr);
    OverviewInput in = workedExample();
    in.shown.rocker(ControlId::HatRight) = in.shown.rocker(ControlId::HatUp);
    window.setProgramming(in);
    std::vector<KeyTarget> chosen;
    window.setChooseHandler([&chosen](const KeyTarget &target) { chosen.push_back(target); });
    window.open();
    QApplication::setActiveWindow(&window);
    OverviewCanvas &canvas = *window.canvas();

    ChoiceButton *start = canvas.buttonOf(ControlId::WCS1);
    ASSERT_NE(start, nullptr);
    start->setFocus();
    const auto focused = [] {
        auto *button = dynamic_cast<ChoiceButton *>(QApplication::focusWidget());
        return button ? button->objectName().toStdString() : std::string("-");
    };
    struct Step {
        Qt::Key key;
        const char *to;
    };
    for (const Step &step : {Step{Qt::Key_Right, "WCS4"}, Step{Qt::Key_Down, "WCS5"}, Step{Qt::Key_Right, "HatLeft"},
                             Step{Qt::Key_Up, "HatUp"}, Step{Qt::Key_Right, "FCSTop"}, Step{Qt::Key_Down, "HatRight"},
                             Step{Qt::Key_Left, "HatLeft"}, Step{Qt::Key_Tab, "FCSMid"},
                             Step{Qt::Key_Backtab, "HatLeft"}, Step{Qt::Key_Left, "WCS5"}, Step{Qt::Key_Down, "WCS6"},
                             Step{Qt::Key_Left, "WCS3"}, Step{Qt::Key_Down, "Throttle"}}) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(focused(), step.to) << QKeySequence(step.key).toString().toStdString();
    }
    EXPECT_EQ(canvas.focusedIndex(), int(&choiceOf(canvas.scene(), ThrottleControl{}) - canvas.scene().choices.data()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    canvas.buttonOf(ControlId::HatUp)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(chosen, (std::vector<KeyTarget>{ThrottleControl{}, ControlId::HatUp, ControlId::HatUp}));

    ChoiceButton *hat = canvas.buttonOf(ControlId::HatRight);
    EXPECT_EQ(test::spokenName(hat), QStringLiteral("FCS Hat Right"));
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(hat);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    const QString description = test::spokenText(hat, QAccessible::Description);
    EXPECT_TRUE(
        description.startsWith(QStringLiteral("Every position: remark View up, code u. Warning: FCS Hat Up and FCS "
                                              "Hat Right send \"u\" in every rocker position")))
        << description.toStdString();
    EXPECT_EQ(test::spokenName(window.findingList()), QStringLiteral("Findings"));
}

// In any shape of the window the drawing keeps a margin, so that a box's focus frame at the edge
// is whole; and the title, with no date beside it on screen, has the whole line.
TEST(OverviewCanvas, TheDrawingKeepsAMarginAndTheTitleTheWholeLine)
{
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    OverviewWindow window(forms, nullptr);
    OverviewInput in = workedExample();
    const QString name = QStringLiteral("Combat Flight Simulator Europe Series Deluxe Edition Gold");
    in.shown.GameName = name;
    window.setProgramming(in);
    const card::CardText *title = nullptr;
    for (const card::CardText &text : window.scene().layout.texts) {
        if (text.style == card::TextStyle::Title)
            title = &text;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, name);
    EXPECT_EQ(title->rect.right(), card::kCardWidth);

    OverviewCanvas &canvas = *window.canvas();
    for (const QSize size : {QSize(1000, 780), QSize(420, 900), QSize(1400, 360), QSize(300, 300)}) {
        canvas.resize(size);
        const QRectF card = canvas.cardToWidget().mapRect(QRectF(0, 0, card::kCardWidth, card::kCardHeight));
        const QRectF inside = QRectF(canvas.rect()).adjusted(5.9, 5.9, -5.9, -5.9);
        EXPECT_TRUE(inside.contains(card)) << size.width() << "x" << size.height();
        // The box at the top left corner, with its focus frame two pixels round it.
        const QRectF box = canvas.cardToWidget().mapRect(window.scene().layout.callouts[indexOf(ControlId::WCS1)].frame);
        EXPECT_TRUE(QRectF(canvas.rect()).contains(box.adjusted(-2, -2, 2, 2))) << size.width() << "x" << size.height();
    }
}

// A screen reader hears of one focused place at a time: the findings list's item is focused only
// while the list has the keyboard, and the list comes back to it.
TEST(OverviewWindow, AFindingIsFocusedOnlyWhileTheListHasTheKeyboard)
{
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    OverviewWindow window(forms, nullptr);
    OverviewInput in = workedExample();
    in.shown.rocker(ControlId::HatRight) = in.shown.rocker(ControlId::HatUp);
    window.setProgramming(in);
    window.open();
    QApplication::setActiveWindow(&window);
    QListWidget *list = window.findingList();
    ASSERT_GE(list->count(), 2);
    list->setFocus();
    list->setCurrentRow(1);
    const auto focusedItems = [list] {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
        int focused = 0;
        for (int i = 0; i < view->childCount(); ++i)
            focused += view->child(i)->state().focused ? 1 : 0;
        return focused;
    };
    EXPECT_EQ(focusedItems(), 1);
    window.canvas()->buttonOf(ControlId::WCS1)->setFocus();
    EXPECT_EQ(focusedItems(), 0);
    list->setFocus();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(focusedItems(), 1);
}

}  // namespace
}  // namespace padrune::overview
