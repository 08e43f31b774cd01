// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/frm_adv.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/screen_reader.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// Code and remark per column, left to right, where the store keeps three codes before three
// remarks: stored x, y, z with remarks 1, 2, 3 read here as x, 1, y, 2, z, 3.
std::array<QLineEdit *, 6> editingBoxes(FrmWCS &f)
{
    return {f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark};
}

QStringList texts(const std::array<QLineEdit *, 6> &boxes)
{
    QStringList list;
    for (const QLineEdit *box : boxes)
        list.append(box->text());
    return list;
}

// The three remarks a summary row shows, and its label.
QStringList summaryRow(FrmWCS &f, int row)
{
    // The label first, then the remarks under Up, Middle and Down.
    const FrmWCS::SummaryRow &r = f.summaryRow(row);
    return {r.label->text(), r.up->text(), r.mid->text(), r.down->text()};
}

// isHidden looks at the widget's own hidden flag, so a row counts even while the editor window
// itself is not shown; each of the three boxes must agree with the label.
bool rowShown(FrmWCS &f, int row)
{
    const FrmWCS::SummaryRow &r = f.summaryRow(row);
    const bool shown = !r.label->isHidden();
    for (const QLineEdit *box : {r.up, r.mid, r.down})
        EXPECT_EQ(!box->isHidden(), shown) << box->objectName().toStdString();
    return shown;
}

// A store in which every control's remarks name the control, and its codes differ from them.
void fillEveryControl(ProgrammingStore &s)
{
    // Codes end in "-u", "-m", "-d" and remarks in " U", " M", " D", so a check tells at once
    // whether a box shows a code or a remark, and of which control.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const QString key = kControlKeys[i].key.toString();
        s.Rockers[i] = {key + QStringLiteral("-u"), key + QStringLiteral("-m"), key + QStringLiteral("-d"),
                        key + QStringLiteral(" U"), key + QStringLiteral(" M"), key + QStringLiteral(" D")};
    }
}

// Geometry is compared through toPixels, so the designed twips hold at whatever logical DPI the
// test screen reports.
TEST(ButtonEditor, WindowAsDesigned)
{
    ProgramHarness h;
    FrmWCS &f = h.mod->frmWCS.get();

    // The caption line's designed state before any control is chosen: its placeholder text, blue,
    // italic, 15.75 points.
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Label7"));
    EXPECT_EQ(f.lblCaption->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(f.lblCaption->font().italic());
    EXPECT_DOUBLE_EQ(f.lblCaption->font().pointSizeF(), 15.75);
    EXPECT_TRUE(f.lblCaption->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(f.lblWCSCode->text(), QStringLiteral("Button  Code"));
    EXPECT_EQ(f.lblWCSRemark->text(), QStringLiteral("Button  Remark"));
    EXPECT_EQ(f.cmdSave->text(), QStringLiteral("&Save"));

    struct Box {
        QLineEdit *box;
        ui::TwipsRect rect;
        int maxLength;
    };
    // Code boxes take 30 characters and remark boxes 20; codes sit on the row at 840 twips,
    // remarks on the row at 1320.
    for (const Box &b :
         {Box{f.txtUp, {1800, 840, 1575, 315}, 30}, Box{f.txtMid, {3840, 840, 1575, 315}, 30},
          Box{f.txtDown, {5880, 840, 1575, 315}, 30}, Box{f.txtUpRemark, {1800, 1320, 1575, 315}, 20},
          Box{f.txtMidRemark, {3840, 1320, 1575, 315}, 20}, Box{f.txtDownRemark, {5880, 1320, 1575, 315}, 20}}) {
        const std::string name = b.box->objectName().toStdString();
        EXPECT_EQ(b.box->geometry(), ui::toPixels(b.rect)) << name;
        EXPECT_EQ(b.box->maxLength(), b.maxLength) << name;
        // All six editing boxes are right-aligned and bold, unlike the left-aligned summary boxes.
        EXPECT_TRUE(b.box->alignment() & Qt::AlignRight) << name;
        EXPECT_TRUE(b.box->font().bold()) << name;
        EXPECT_FALSE(b.box->isReadOnly()) << name;
    }

    // The two triples of column labels, under the remarks and under the summary.
    for (const auto &[name, caption] :
         std::initializer_list<std::pair<const char *, const char *>>{{"Label4", "Rocker Up"},
                                                                      {"Label5", "Rocker Middle"},
                                                                      {"Label3", "Rocker Down"},
                                                                      {"Label2", "Rocker Up"},
                                                                      {"Label1", "Rocker Middle"},
                                                                      {"Label6", "Rocker Down"}}) {
        auto *label = f.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << name;
    }

    // Seven summary rows, one every 360 twips, under their designed names.
    for (int row = 1; row <= 7; ++row) {
        // Row tops step by 360 twips from 2640, so row 7 stands at 2640 + 6 × 360 = 4800.
        const int top = 2640 + (row - 1) * 360;
        const QString n = QString::number(row);
        auto *label = f.findChild<QLabel *>(QStringLiteral("lblSave") + n);
        ASSERT_EQ(label, f.summaryRow(row).label);
        EXPECT_EQ(label->geometry(), ui::toPixels(ui::TwipsRect{120, top, 1455, 255}));
        // Row 3's Up box is named with a lower-case "up", unlike the other rows.
        const QString upName = row == 3 ? QStringLiteral("txtSave3up") : QStringLiteral("txtSave%1Up").arg(row);
        const std::array<std::pair<QString, int>, 3> boxes{{{upName, 1800},
                                                            {QStringLiteral("txtSave%1Mid").arg(row), 3840},
                                                            {QStringLiteral("txtSave%1Down").arg(row), 5880}}};
        for (const auto &[name, left] : boxes) {
            auto *box = f.findChild<QLineEdit *>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            EXPECT_EQ(box->geometry(), ui::toPixels(ui::TwipsRect{left, top, 1575, 315}));
            // Summary boxes take 30 characters, like the code boxes, though they show remarks.
            EXPECT_EQ(box->maxLength(), 30);
            EXPECT_TRUE(box->alignment() & Qt::AlignLeft);
            // Refilled at every load: nothing typed there would last.
            EXPECT_TRUE(box->isReadOnly()) << name.toStdString();
            // Out of the tab chain, so Tab moves only among the editing boxes and Save.
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << name.toStdString();
        }
    }
    // The designed labels before any control is chosen: the WCS group's first and the FCS group's
    // last.
    EXPECT_EQ(summaryRow(f, 1)[0], QStringLiteral("WCS Button 1"));
    EXPECT_EQ(summaryRow(f, 7)[0], QStringLiteral("FCS Hat Right"));
}

TEST(ButtonEditor, FirstShowFocusesTheUpCodeAndTabGoesCodeThenRemarkColumnByColumn)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Made active explicitly, since QApplication::focusWidget reports only the active window's
    // focus.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.txtUp);

    QStringList order;
    // Seven Tabs from txtUp pass the five other editing boxes and Save and come back round, so no
    // summary box or label takes the focus.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order,
              (QStringList{"txtUpRemark", "txtMid", "txtMidRemark", "txtDown", "txtDownRemark", "cmdSave", "txtUp"}));
}

// The caption line as it is drawn, next to a plain label of the same look drawing the text.
bool drawnAs(QLabel *line, const QString &text)
{
    // A standalone label copying the font, colours, alignment and size of the caption line, so two
    // pixel grabs can be compared.
    QLabel plain;
    plain.setFont(line->font());
    QPalette colours = line->palette();
    // Marks every role as set, so the plain label keeps these colours rather than resolving them
    // against the application palette.
    colours.setResolveMask(~QPalette::ResolveMask{});
    plain.setPalette(colours);
    plain.setAlignment(line->alignment());
    plain.resize(line->size());
    plain.setText(text);
    // The line stands on its window; the plain label alone, with no alpha channel.
    const auto pixels = [](QWidget *label) { return label->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Equal images mean the line draws exactly the given text, elided or whole, in the same place.
    return pixels(line) == pixels(&plain);
}

// The tooltip that pointing at the line shows; empty: none.
QString tooltipOf(QLabel *line)
{
    // A tooltip help event delivered directly, as hovering at (4, 4) would send it.
    QHelpEvent point(QEvent::ToolTip, QPoint(4, 4), line->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(line, &point);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Hidden and waited out so a later call does not read this tooltip.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    return shown;
}

TEST(ButtonEditor, ACaptionLineTooLongToFitEndsInAnEllipsisAndItsTooltipShowsItWhole)
{
    // A game name long enough that the caption overflows the line.
    const QString game = QStringLiteral("Falcon Allied Force Collector's Special Edition, Campaign Disk Two");
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(game));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuFCSMidButton"));
    FrmWCS &f = h.mod->frmWCS.get();
    const QString caption = QStringLiteral("FCS Middle Button  - ") + game;
    const QFontMetrics metrics(f.lblCaption->font());
    // Precondition: the caption must be wider than the line, or the elision checks below would
    // prove nothing.
    ASSERT_GT(metrics.horizontalAdvance(caption), f.lblCaption->width());

    // Its text, which a screen reader reads, is the whole caption; the line shows its
    // beginning. It used to be cut at both ends, centred.
    EXPECT_EQ(f.lblCaption->text(), caption);
    EXPECT_EQ(test::spokenName(f.lblCaption), caption);
    // The expected drawn text is elided with the same font metrics over the label's contents
    // width.
    const QString shown = metrics.elidedText(caption, Qt::ElideRight, f.lblCaption->contentsRect().width());
    EXPECT_TRUE(shown.startsWith(QLatin1String("FCS Middle Button  - Falcon")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_TRUE(drawnAs(f.lblCaption, shown));
    // The tooltip carries the whole caption that the line cuts short.
    EXPECT_EQ(tooltipOf(f.lblCaption), caption);

    // A caption that fits is drawn whole, with no tooltip.
    h.store().GameName = QStringLiteral("Demo");
    // Choosing a control from the button editor's own menu rebuilds the caption with the game name
    // now stored.
    ASSERT_TRUE(choose(f, "mnuHatLeft"));
    EXPECT_TRUE(drawnAs(f.lblCaption, QStringLiteral("FCS HAT Left  - Demo")));
    EXPECT_EQ(tooltipOf(f.lblCaption), QString());
}

// One menu entry: key is the CurrentControl it must set, prefix the caption before the game name.
struct SelectionCase {
    const char *entry;
    bool onThrottle;  // chosen on the throttle editor, else on the button editor
    const char *key;
    const char *prefix;
    friend void PrintTo(const SelectionCase &c, std::ostream *os)
    {
        *os << (c.onThrottle ? "throttle " : "buttons ") << c.entry;
    }
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, MakesTheControlCurrentShowsOnlyTheButtonEditorAndSetsTheCaptionLine)
{
    const SelectionCase &c = GetParam();
    // Each entry is checked with a game name and with an empty one, where the caption is the
    // prefix alone.
    for (const QString &game : {QStringLiteral("Demo"), QString()}) {
        ProgramHarness h;
        ASSERT_TRUE(h.startAndContinue(game));
        fillEveryControl(h.store());
        // Button editor entries need that editor open, so HatRight is chosen from the throttle
        // editor first.
        if (!c.onThrottle) {
            ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatRight"));
        }
        // Both editors are chosen from through their common ui::Form base.
        ui::Form &editor = c.onThrottle ? static_cast<ui::Form &>(h.mod->frmThrottle.get())
                                        : static_cast<ui::Form &>(h.mod->frmWCS.get());

        // The entry under test, chosen on the editor its case names.
        ASSERT_TRUE(choose(editor, c.entry));

        FrmWCS &f = h.mod->frmWCS.get();
        // The chosen control becomes current, and of the three windows only the button editor
        // stays shown and active.
        EXPECT_EQ(h.store().CurrentControl, QString::fromLatin1(c.key));
        EXPECT_EQ(f.lblCaption->text(), QString::fromLatin1(c.prefix) + game);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(h.mod->frmThrottle->isVisible());
        EXPECT_FALSE(h.mod->frmIntro->isVisible());
        EXPECT_EQ(h.forms.activeForm(), &f);
        // The "-u" and " D" texts from fillEveryControl show that the chosen control's stored
        // codes and remarks reached the boxes.
        EXPECT_EQ(f.txtUp->text(), QString::fromLatin1(c.key) + QStringLiteral("-u"));
        EXPECT_EQ(f.txtDownRemark->text(), QString::fromLatin1(c.key) + QStringLiteral(" D"));
    }
}

// Every blank as the user sees it: the count before the hyphen differs per entry and editor.
INSTANTIATE_TEST_SUITE_P(
    Entries, Selection,
    ::testing::Values(SelectionCase{"mnuButton1", false, "WCS1", "WCS Button 1 - "},
                      SelectionCase{"mnuButton2", false, "WCS2", "WCS Button 2 - "},
                      SelectionCase{"mnuButton3", false, "WCS3", "WCS Button 3 - "},
                      SelectionCase{"mnuButton4", false, "WCS4", "WCS Button 4 - "},
                      SelectionCase{"mnuButton5", false, "WCS5", "WCS Button 5 - "},
                      SelectionCase{"mnuButton6", false, "WCS6", "WCS Button 6 - "},
                      SelectionCase{"mnuFCSTopButton", false, "FCSTop", "FCS Top Button  - "},
                      SelectionCase{"mnuFCSMidButton", false, "FCSMid", "FCS Middle Button  - "},
                      SelectionCase{"mnuFCSBottomButton", false, "FCSBottom", "FCS Bottom Button  - "},
                      SelectionCase{"mnuHatUp", false, "HatUp", "FCS HAT Up  - "},
                      SelectionCase{"mnuHatDown", false, "HatDown", "FCS HAT Down - "},
                      SelectionCase{"mnuHatLeft", false, "HatLeft", "FCS HAT Left  - "},
                      SelectionCase{"mnuHatRight", false, "HatRight", "FCS HAT Right  - "},
                      SelectionCase{"mnuWCSButton1", true, "WCS1", "WCS Button 1  - "},
                      SelectionCase{"mnuWCSButton2", true, "WCS2", "WCS Button 2  - "},
                      SelectionCase{"mnuWCSButton3", true, "WCS3", "WCS Button 3  - "},
                      SelectionCase{"mnuWCSButton4", true, "WCS4", "WCS Button 4  - "},
                      SelectionCase{"mnuWCSButton5", true, "WCS5", "WCS Button 5  - "},
                      SelectionCase{"mnuWCSButton6", true, "WCS6", "WCS Button 6  - "},
                      SelectionCase{"mnuFCSTopButton", true, "FCSTop", "FCS Top Button  - "},
                      SelectionCase{"mnuFCSMidButton", true, "FCSMid", "FCS Middle Button  - "},
                      SelectionCase{"mnuFCSBottomButton", true, "FCSBottom", "FCS Bottom Button  - "},
                      SelectionCase{"mnuHatUp", true, "HatUp", "FCS HAT Up - "},
                      SelectionCase{"mnuHatDown", true, "HatDown", "FCS HAT Down - "},
                      SelectionCase{"mnuHatLeft", true, "HatLeft", "FCS HAT Left - "},
                      SelectionCase{"mnuHatRight", true, "HatRight", "FCS HAT Right - "}),
    [](const auto &info) { return std::string(info.param.onThrottle ? "throttle_" : "buttons_") + info.param.entry; });

TEST(ButtonEditor, SummaryShowsTheRemarksOfTheCurrentGroup)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    fillEveryControl(h.store());
    // WCS3 selects the WCS group: six rows, one per WCS button, with row 7 hidden.
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton3"));
    FrmWCS &f = h.mod->frmWCS.get();

    for (int row = 1; row <= 6; ++row) {
        const QString key = QStringLiteral("WCS%1").arg(row);
        // Each WCS row shows the button's label and its three remarks, never its codes.
        EXPECT_EQ(summaryRow(f, row),
                  (QStringList{QStringLiteral("WCS Button %1").arg(row), key + " U", key + " M", key + " D"}));
        EXPECT_TRUE(rowShown(f, row));
    }
    EXPECT_FALSE(rowShown(f, 7));

    // HatLeft switches to the FCS group, whose seven controls fill every row.
    ASSERT_TRUE(choose(f, "mnuHatLeft"));
    const QStringList fcsLabels{"FCS Top",      "FCS Middle",   "FCS Bottom",   "FCS Hat Up",
                                "FCS Hat Down", "FCS Hat Left", "FCS Hat Right"};
    const QStringList fcsKeys{"FCSTop", "FCSMid", "FCSBottom", "HatUp", "HatDown", "HatLeft", "HatRight"};
    for (int row = 1; row <= 7; ++row) {
        const QString &key = fcsKeys[row - 1];
        EXPECT_EQ(summaryRow(f, row), (QStringList{fcsLabels[row - 1], key + " U", key + " M", key + " D"}));
        EXPECT_TRUE(rowShown(f, row));
    }

    // Back to the WCS group: row 7 goes, keeping what it showed.
    ASSERT_TRUE(choose(f, "mnuButton6"));
    EXPECT_FALSE(rowShown(f, 7));
    // Hidden, not cleared: row 7 still holds HatRight's remarks from the FCS group.
    EXPECT_EQ(summaryRow(f, 7), (QStringList{"FCS Hat Right", "HatRight U", "HatRight M", "HatRight D"}));
    EXPECT_EQ(summaryRow(f, 1)[0], QStringLiteral("WCS Button 1"));
}

TEST(ButtonEditor, ShowsStoredCodesInTheBoxesAndOnlyRemarksInTheSummary)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // Codes without remarks: the row stays blank. A control never saved: all empty.
    h.store().rocker(ControlId::FCSMid) = {QStringLiteral(" a "), QStringLiteral("b"), QStringLiteral("c"), {}, {}, {}};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuFCSMidButton"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Codes are shown as stored, spaces included, in the interleaved code-then-remark order.
    EXPECT_EQ(texts(editingBoxes(f)), (QStringList{" a ", "", "b", "", "c", ""}));
    // FCSMid is the FCS group's second row; with no remarks stored its three boxes stay empty.
    EXPECT_EQ(summaryRow(f, 2), (QStringList{"FCS Middle", "", "", ""}));

    ASSERT_TRUE(choose(f, "mnuFCSTopButton"));
    // FCSTop was never stored, so all six boxes are empty.
    EXPECT_EQ(texts(editingBoxes(f)), QStringList(6));
}

TEST(ButtonEditor, ChoosingTheShownControlAgainReplacesUnsavedTyping)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.store().rocker(ControlId::WCS2) = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                                         QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton2"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Every editing box gets typed text that is never saved.
    for (QLineEdit *box : editingBoxes(f))
        test::typeText(box, QStringLiteral("typed"));

    // Choosing the shown control again reloads it from the store, which typing alone never
    // changed.
    ASSERT_TRUE(choose(f, "mnuButton2"));
    EXPECT_EQ(texts(editingBoxes(f)), (QStringList{"x", "1", "y", "2", "z", "3"}));
    // The store still holds the stored code: typing changed only the boxes.
    EXPECT_TRUE(h.store().rocker(ControlId::WCS2).Up == QStringLiteral("x"));
}

// How a modal window over the button editor goes away, while its own event loop runs.
enum class Leave { ReturnKey, EscapeKey, CloseBox };

// Names the parameter for the test instance names and for PrintTo.
const char *wayName(Leave how)
{
    switch (how) {
    case Leave::ReturnKey:
        return "returnKey";
    case Leave::EscapeKey:
        return "escapeKey";
    case Leave::CloseBox:
        break;
    }
    return "closeBox";
}

void PrintTo(Leave how, std::ostream *os)
{
    *os << wayName(how);
}

class LeavingTheViewer : public ::testing::TestWithParam<Leave> {};

TEST_P(LeavingTheViewer, ActivatesTheButtonEditorOnceAndReloadsItsControl)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    h.store().rocker(ControlId::HatDown) = {
        QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("look"), {}, {}};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatDown"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Unsaved typing, which the reload on leaving the viewer must replace.
    test::typeText(f.txtUp, QStringLiteral("unsaved"));
    test::typeText(f.txtUpRemark, QStringLiteral("x"));

    bool loopRan = false;
    // The hook receives the form shown modally; the work is posted with a zero timer so it runs
    // inside that form's own event loop, once it waits for input.
    h.forms.setModalHook([&loopRan, how = GetParam()](ui::Form &shown) {
        // Left to the modal loop: the user acts once the viewer waits for input.
        QTimer::singleShot(0, &shown, [&loopRan, &shown, how] {
            // Set once the posted work runs; checked after choose returns.
            loopRan = true;
            if (how == Leave::CloseBox) {
                // Leaves through closing the window, with no keys pressed.
                shown.close();
                return;
            }
            QApplication::setActiveWindow(&shown);
            if (how == Leave::EscapeKey) {
                const QPointer<ui::Form> viewer(&shown);                // deleted once it has gone
                QTest::keyClick(shown.windowHandle(), Qt::Key_Escape);  // from the list, which has the focus
                // If Escape left the viewer up, it is unloaded here so its modal loop ends and the
                // test does not hang.
                if (viewer && !viewer->isUnloaded()) {
                    ADD_FAILURE() << "Escape left the viewer up";
                    viewer->unload();
                }
                return;
            }
            // Alt+R presses the button whose mnemonic is R.
            QTest::keyClick(&shown, Qt::Key_R, Qt::AltModifier);  // "&Return"
        });
    });
    QSignalSpy activations(&f, &ui::Form::activated);
    QSignalSpy loads(h.mod.get(), &ModMain::currentControlLoaded);

    // Create shows the viewer modally; choose returns only after the hook has made it go.
    ASSERT_TRUE(choose(f, "mnuCreate"));

    EXPECT_TRUE(loopRan);
    // The viewer is unloaded, whichever way it left.
    EXPECT_FALSE(h.mod->frmADV.loaded());
    // Exactly one activation of the editor as the viewer goes, and with it one reload of HatDown,
    // which drops the unsaved typing.
    EXPECT_EQ(activations.count(), 1);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("d"));
    EXPECT_EQ(f.txtUpRemark->text(), QStringLiteral("look"));
    // HatDown is the FCS group's fifth row; only its Up remark is stored.
    EXPECT_EQ(summaryRow(f, 5), (QStringList{"FCS Hat Down", "look", "", ""}));
    // The caption is rebuilt for HatDown with a single space before the hyphen, as the button
    // editor names it.
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("FCS HAT Down - Demo"));
}

// Runs the viewer test once per way of leaving, named by wayName.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheViewer, ::testing::Values(Leave::ReturnKey, Leave::EscapeKey, Leave::CloseBox),
                         [](const auto &info) { return std::string(wayName(info.param)); });

// A real QMessageBox over the editor: its closing must neither activate the editor nor reload its
// control, so typing survives.
TEST(ButtonEditor, ClosingARealMessageBoxOverItIsNoActivation)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    QApplication::setActiveWindow(&f);
    test::typeText(f.txtUp, QStringLiteral("unsaved"));
    QSignalSpy activations(&f, &ui::Form::activated);
    QSignalSpy loads(h.mod.get(), &ModMain::currentControlLoaded);

    ui::QtDialogs real(QString::fromLatin1(kApplicationTitle), {}, [&f] { return &f; });
    bool boxShown = false;
    // Posted before messageBox blocks, this runs inside the box's own loop, where the box is the
    // active modal widget.
    QTimer::singleShot(0, &f, [&boxShown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxShown = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    real.messageBox(QStringLiteral("note"), ui::MessageIcon::Exclamation);

    EXPECT_TRUE(boxShown);
    // Lets any event queued as the box closed arrive before the signals are counted.
    QApplication::processEvents();
    EXPECT_EQ(activations.count(), 0);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("unsaved"));
}

TEST(ButtonEditor, SwitchingFromTheThrottleEditorLoadsTwiceWithinTheButtonEditorOnce)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    QSignalSpy loads(h.mod.get(), &ModMain::currentControlLoaded);
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));  // the selection loads, then the show activates
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(loads.count(), 2);

    QSignalSpy activations(&f, &ui::Form::activated);
    ASSERT_TRUE(choose(f, "mnuButton2"));
    // Within the editor the window is already active: one load and no activation.
    EXPECT_EQ(loads.count(), 3);
    EXPECT_EQ(activations.count(), 0);
}

struct BackToThrottleCase {
    const char *label;
    ProgrammingStore stored;  // GameType and the throttle values only
    GameType gameTypeAfter;
    QStringList shown;  // the boxes the layout shows
    QStringList texts;  // rate, steps, AB steps, sequence
    friend void PrintTo(const BackToThrottleCase &c, std::ostream *os) { *os << c.label; }
};

// Builds a store with only the game type and the four throttle values set.
ProgrammingStore throttleStore(GameType type, const char *rate, const char *steps, const char *ab, const char *sequence)
{
    ProgrammingStore s;
    s.GameType = type;
    s.GameRate = QString::fromLatin1(rate);
    s.ThrottleSteps = QString::fromLatin1(steps);
    s.ABSteps = QString::fromLatin1(ab);
    s.ThrottleSequence = QString::fromLatin1(sequence);
    return s;
}

class BackToThrottle : public ::testing::TestWithParam<BackToThrottleCase> {};

TEST_P(BackToThrottle, LaysOutTheStoredTypeWithStoredValuesNotTypedOnes)
{
    const BackToThrottleCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    // Every throttle box holds "9", so any box the program refills from the store shows a
    // different text.
    for (QLineEdit *box : {t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence, t.txtIncThrottle})
        box->setText(QStringLiteral("9"));
    // The user's type choice, which returning must leave alone.
    t.optType2->setChecked(true);
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    const ProgrammingStore &s = c.stored;
    // Set after the button editor opened, so only a reload on return can bring these values into
    // the throttle editor.
    h.store().GameType = s.GameType;
    // Copies the four throttle values through pointers to members.
    for (QString ProgrammingStore::*field : {&ProgrammingStore::GameRate, &ProgrammingStore::ThrottleSteps,
                                             &ProgrammingStore::ABSteps, &ProgrammingStore::ThrottleSequence})
        h.store().*field = s.*field;

    ASSERT_TRUE(choose(f, "mnuWCSThrottle"));

    // Choosing the throttle entry sets the current control to Throttle and swaps which editor is
    // shown and active.
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));
    EXPECT_EQ(h.store().GameType, c.gameTypeAfter);
    EXPECT_TRUE(t.isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(h.forms.activeForm(), &t);
    QStringList shown;
    for (QLineEdit *box : {t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence})
        if (!box->isHidden())
            shown.append(box->objectName());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ((QStringList{t.txtRate->text(), t.txtThrottleSteps->text(), t.txtABSteps->text(),
                           t.txtThrottleSequence->text()}),
              c.texts);
    // Never refilled by the program, and the user's choice of button stays.
    EXPECT_EQ(t.txtIncThrottle->text(), QStringLiteral("9"));
    EXPECT_TRUE(t.optType2->isChecked());
    // The button editor's caption is left as it was when it last showed WCS1.
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 1  - Demo"));
}

// Only the boxes a type's layout shows are refilled; hidden ones keep the typed "9", and an unset
// type is laid out as Type0.
INSTANTIATE_TEST_SUITE_P(
    Types, BackToThrottle,
    ::testing::Values(BackToThrottleCase{"type0",
                                         throttleStore(GameType::Type0, "50", "4", "1", "abc"),
                                         GameType::Type0,
                                         {"txtRate"},
                                         {"50", "9", "9", "9"}},
                      BackToThrottleCase{"type1",
                                         throttleStore(GameType::Type1, "50", "4", "1", "abc"),
                                         GameType::Type1,
                                         {"txtRate", "txtThrottleSteps", "txtABSteps"},
                                         {"50", "4", "1", "9"}},
                      BackToThrottleCase{"type2",
                                         throttleStore(GameType::Type2, "50", "4", "1", "abc"),
                                         GameType::Type2,
                                         {"txtRate", "txtThrottleSteps", "txtABSteps", "txtThrottleSequence"},
                                         {"50", "4", "1", "abc"}},
                      // Nothing stored yet: the rate box empties rather than showing the layout's "100".
                      BackToThrottleCase{"type1NothingStored",
                                         throttleStore(GameType::Type1, "", "", "", ""),
                                         GameType::Type1,
                                         {"txtRate", "txtThrottleSteps", "txtABSteps"},
                                         {"", "", "", "9"}},
                      BackToThrottleCase{"unsetTypeBecomesType0",
                                         throttleStore(GameType::Unset, "7", "4", "1", "abc"),
                                         GameType::Type0,
                                         {"txtRate"},
                                         {"7", "9", "9", "9"}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(LoadCurrentControl, ATextThatNamesNoControlDoesNothing)
{
    // Control names match exactly: an empty text, another case or a trailing space names nothing.
    for (const QString &current :
         {QString(), QStringLiteral("wcs1"), QStringLiteral("throttle"), QStringLiteral("WCS1 ")}) {
        ProgramHarness h;
        h.store().GameType = GameType::Type2;
        h.store().CurrentControl = current;
        QSignalSpy loads(h.mod.get(), &ModMain::currentControlLoaded);
        h.mod->LoadCurrentControl();
        EXPECT_FALSE(h.mod->frmWCS.loaded()) << current.toStdString();
        EXPECT_FALSE(h.mod->frmThrottle.loaded());
        // An unknown name emits no load signal and creates neither editor.
        EXPECT_EQ(loads.count(), 0);

        // Nor does it touch an editor that exists.
        FrmWCS &f = h.mod->frmWCS.get();
        f.txtUp->setText(QStringLiteral("kept"));
        h.mod->LoadCurrentControl();
        EXPECT_EQ(f.txtUp->text(), QStringLiteral("kept"));
        // Label7 is the designed caption, untouched by loading.
        EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Label7"));
        EXPECT_EQ(h.store().GameType, GameType::Type2);
    }
}

TEST(LoadCurrentControl, NeitherShowsNorHidesAWindowNorTouchesTheCaptionLine)
{
    ProgramHarness h;
    fillEveryControl(h.store());
    h.store().CurrentControl = QStringLiteral("FCSBottom");
    h.mod->LoadCurrentControl();  // creates the button editor, hidden
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_FALSE(f.isVisible());
    // The editor holds FCSBottom's codes although the window never showed.
    EXPECT_EQ(f.txtMid->text(), QStringLiteral("FCSBottom-m"));
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Label7"));
    // FCSBottom belongs to the FCS group, so row 7 shows even with the window hidden.
    EXPECT_TRUE(rowShown(f, 7));

    h.store().CurrentControl = QStringLiteral("Throttle");
    h.mod->LoadCurrentControl();
    EXPECT_FALSE(h.mod->frmThrottle->isVisible());
    // Loading the throttle leaves GameType at Type0 without showing the throttle editor.
    EXPECT_EQ(h.store().GameType, GameType::Type0);
}

}  // namespace
}  // namespace padrune
