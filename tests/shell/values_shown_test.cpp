// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A value the program puts into a box shows from its start: the start says what a remark is
// ("Countermeasures Prog", not "ntermeasures Prog"). What the user types stays where it is typed.

#include "format/adv_file.h"
#include "support/keyboard.h"
#include "support/program_harness.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

const QString kRemark = QStringLiteral("Countermeasures Prog");  // 20 characters, wider than its box
const QString kCode = QStringLiteral("CTL SHF ALT F12 CTL SHF ALT 1");

// A store whose every value is as long as its box takes.
ProgrammingStore longValues()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Demo");
    s.GameType = GameType::Type2;
    s.GameRate = QStringLiteral("120");
    s.ThrottleSteps = QStringLiteral("8");
    s.ABSteps = QStringLiteral("2");
    for (QString *code : {&s.IncThrottle, &s.DecThrottle, &s.IncAB, &s.DecAB, &s.ABEntry, &s.ABExit})
        *code = QStringLiteral("ALT+Q");
    s.ThrottleSequence = QStringLiteral("Afterburner sequence");
    for (RockerSet &r : s.Rockers)
        r = {kCode, kCode, kCode, kRemark, kRemark, kRemark};
    return s;
}

// The caret as a screen reader learns it, and what the box holds, through Qt's accessibility
// interface.
struct Caret {
    int offset = -1;
    QString text;
};

Caret caretOf(QLineEdit *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return {};
    return {text->cursorPosition(), text->text(0, text->characterCount())};
}

::testing::AssertionResult showsItsStart(QLineEdit *box)
{
    const Caret caret = caretOf(box);
    if (caret.offset == 0 && caret.text == box->text())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box->objectName().toStdString() << ": caret at " << caret.offset << " in \""
                                         << caret.text.toStdString() << "\"";
}

struct FilledBy {
    const char *label;
    // Brings the program to fill the boxes; the boxes it filled.
    std::function<std::vector<QLineEdit *>(ProgramHarness &)> fill;
    friend void PrintTo(const FilledBy &f, std::ostream *os) { *os << f.label; }
};

std::vector<QLineEdit *> editingAndSummary(FrmWCS &f, int rows)
{
    std::vector<QLineEdit *> boxes{f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark};
    for (int row = 1; row <= rows; ++row)
        boxes.insert(boxes.end(), {f.summaryRow(row).up, f.summaryRow(row).mid, f.summaryRow(row).down});
    return boxes;
}

std::vector<QLineEdit *> throttleBoxes(FrmThrottle &t)
{
    return {t.txtRate,  t.txtThrottleSteps, t.txtABSteps, t.txtIncThrottle, t.txtDecThrottle,
            t.txtIncAB, t.txtDecAB,         t.txtABEntry, t.txtABExit,      t.txtThrottleSequence};
}

class ProgramFilled : public ::testing::TestWithParam<FilledBy> {};

TEST_P(ProgramFilled, EveryBoxShowsTheStartOfItsValue)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    const std::vector<QLineEdit *> boxes = GetParam().fill(h);
    ASSERT_FALSE(boxes.empty());
    for (QLineEdit *box : boxes) {
        ASSERT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_TRUE(showsItsStart(box));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ProgramFilled,
    ::testing::Values(
        FilledBy{"aWcsButtonChosen",
                 [](ProgramHarness &h) {
                     h.store() = longValues();
                     EXPECT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
                     return editingAndSummary(h.mod->frmWCS.get(), 6);
                 }},
        FilledBy{"anFcsControlChosen",
                 [](ProgramHarness &h) {
                     h.store() = longValues();
                     EXPECT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatRight"));
                     return editingAndSummary(h.mod->frmWCS.get(), 7);
                 }},
        FilledBy{"saveFillingMiddleAndDownFromUp",
                 [](ProgramHarness &h) {
                     EXPECT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton2"));
                     FrmWCS &f = h.mod->frmWCS.get();
                     f.txtUp->setText(kCode);
                     f.txtUpRemark->setText(kRemark);
                     f.cmdSave_Click();
                     std::vector<QLineEdit *> boxes{f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark};
                     boxes.insert(boxes.end(), {f.summaryRow(2).up, f.summaryRow(2).mid, f.summaryRow(2).down});
                     return boxes;
                 }},
        FilledBy{
            "backToTheThrottleEditor",
            [](ProgramHarness &h) {
                h.store() = longValues();
                EXPECT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
                EXPECT_TRUE(choose(h.mod->frmWCS.get(), "mnuWCSThrottle"));
                FrmThrottle &t = h.mod->frmThrottle.get();
                return std::vector<QLineEdit *>{t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence};
            }},
        FilledBy{"aGameOpened",
                 [](ProgramHarness &h) {
                     // A type 1 game: the file carries the six codes, not the sequence.
                     ProgrammingStore game = longValues();
                     game.GameType = GameType::Type1;
                     EXPECT_TRUE(WriteADVFile(game, QStringLiteral("long.adv")).ok);
                     h.mod->openGame(Editor::Throttle, h.path(QStringLiteral("long.adv")));
                     std::vector<QLineEdit *> boxes = throttleBoxes(h.mod->frmThrottle.get());
                     boxes.pop_back();
                     return boxes;
                 }}),
    [](const auto &info) { return std::string(info.param.label); });

// Typing that was never saved comes back in its boxes from the recovery file: the program puts
// it there, so it shows from its start like any value it fills.
TEST(RecoveredValues, ShowTheStartOfWhatWasTyped)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    {
        ProgramHarness h(folder);
        ASSERT_TRUE(h.startAndContinue());
        FrmThrottle &t = h.mod->frmThrottle.get();
        test::typeText(t.txtThrottleSequence, QStringLiteral("Afterburner sequence"));
        ASSERT_TRUE(choose(t, "mnuWCSButton1"));
        FrmWCS &f = h.mod->frmWCS.get();
        test::typeText(f.txtUp, kCode);
        test::typeText(f.txtUpRemark, kRemark);
        // Kept a moment after the typing stops.
        ASSERT_TRUE(QTest::qWaitFor(
            [&h] {
                h.mod->recovery()->finishWrites();
                QFile kept(h.mod->recovery()->currentFile());
                return kept.open(QIODevice::ReadOnly) && kept.readAll().contains(kRemark.toLatin1());
            },
            5000));
    }
    ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Other")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuRecover1"));
    FrmWCS &f = h.mod->frmWCS.get();
    ASSERT_EQ(f.txtUpRemark->text(), kRemark);
    for (QLineEdit *box : {f.txtUp, f.txtUpRemark, h.mod->frmThrottle->txtThrottleSequence})
        EXPECT_TRUE(showsItsStart(box));
}

// Typing is the user's: the caret stays after what is typed, in a box the program filled too.
TEST(TypedValues, KeepTheCaretWhereTheUserTypes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.store() = longValues();
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    f.txtUpRemark->setFocus();
    f.txtUpRemark->end(false);
    f.txtUpRemark->backspace();
    QTest::keyClicks(f.txtUpRemark, QStringLiteral("X"));
    EXPECT_EQ(f.txtUpRemark->text(), kRemark.chopped(1) + QLatin1Char('X'));
    EXPECT_EQ(caretOf(f.txtUpRemark).offset, kRemark.size());
    f.txtDown->clear();
    QTest::keyClicks(f.txtDown, QStringLiteral("CTL F1"));
    EXPECT_EQ(caretOf(f.txtDown).offset, 6);
}

// What the box shows on its left half.
QImage leftHalf(QLineEdit *box)
{
    const QImage picture = box->grab().toImage();
    return picture.copy(QRect(QPoint(0, 0), QSize(picture.width() / 2, picture.height())));
}

// The same box's left half while it holds only a start that fits it, drawn from its left edge:
// the picture of the start, in the box's own style, state and colours.
QImage leftHalfHolding(QLineEdit *box, const QString &start)
{
    const QString text = box->text();
    const int caret = box->cursorPosition();
    const Qt::Alignment alignment = box->alignment();
    const QSignalBlocker quiet(box);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setText(start);
    box->setCursorPosition(0);
    const QImage picture = leftHalf(box);
    box->setAlignment(alignment);
    box->setText(text);
    box->setCursorPosition(caret);
    return picture;
}

TEST(ProgramFilledPictures, ARemarkWiderThanItsBoxShowsItsFirstCharacters)
{
#ifdef _WIN32
    // Under Wine the same box draws its first characters a little differently while it holds the
    // whole remark and while it holds only its start, so the pictures cannot be compared here;
    // the caret checks of Boxes/ProgramFilled run on this system.
    GTEST_SKIP() << "a box's picture of its start is not comparable under Wine; the caret is checked instead";
#endif
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.store() = longValues();
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    // A summary box (left-aligned) and a remark box (right-aligned), neither with the focus.
    for (QLineEdit *box : {f.summaryRow(3).mid, f.txtDownRemark}) {
        ASSERT_FALSE(box->hasFocus());
        ASSERT_GT(box->fontMetrics().horizontalAdvance(kRemark), box->width()) << "nothing to scroll";
        // A start that reaches past the box's middle and fits it with room to spare.
        QString start = kRemark;
        while (box->fontMetrics().horizontalAdvance(start) > box->width() * 3 / 4)
            start.chop(1);
        const QImage shown = leftHalf(box);
        EXPECT_EQ(shown, leftHalfHolding(box, start))
            << box->objectName().toStdString() << " does not show \"" << start.toStdString() << "\"";
        EXPECT_EQ(box->text(), kRemark);
    }
}

}  // namespace
}  // namespace padrune
