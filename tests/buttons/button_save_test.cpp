// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_file.h"
#include "shell/frm_adv.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/real_boxes.h"
#include "support/worked_example.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;
using ui::MessageIcon;

// The six boxes in the order of a RockerSet: Up, Mid, Down, then the three remarks.
std::array<QLineEdit *, 6> boxes(FrmWCS &f)
{
    // Index i here must match field i of a RockerSet, because shownInBoxes and typeInto both pair
    // boxes and fields by position alone.
    return {f.txtUp, f.txtMid, f.txtDown, f.txtUpRemark, f.txtMidRemark, f.txtDownRemark};
}

// Reads what the editor currently shows, so it can be compared with the store or with what was
// typed.
RockerSet shownInBoxes(FrmWCS &f)
{
    const auto b = boxes(f);
    return {b[0]->text(), b[1]->text(), b[2]->text(), b[3]->text(), b[4]->text(), b[5]->text()};
}

// Reads the three remark labels of one summary row; a row Save never wrote compares equal to
// QStringList(3), three empty strings.
QStringList summaryRemarks(FrmWCS &f, int row)
{
    const FrmWCS::SummaryRow &r = f.summaryRow(row);
    return {r.up->text(), r.mid->text(), r.down->text()};
}

// Types into the six boxes (in RockerSet order) key by key, as the user does.
void typeInto(FrmWCS &f, const RockerSet &typed)
{
    // Same order as boxes(), so texts[i] is typed into b[i].
    const std::array<const QString *, 6> texts{&typed.Up,       &typed.Mid,       &typed.Down,
                                               &typed.UpRemark, &typed.MidRemark, &typed.DownRemark};
    const auto b = boxes(f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Clearing first makes the typing replace the text the editor loaded from the store (the
        // "old"/"was" values in the Save test) instead of being appended to it.
        b[i]->clear();
        test::typeText(b[i], *texts[i]);
    }
}

void save(FrmWCS &f)
{
    // A real mouse click, so Save runs through the button's click as it does for the user.
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
}

// Which notice Save raised: Up is the critical refusal; Middle and Down are the exclamation
// notices that a position was filled from Up.
enum class Box { Up, Middle, Down };

struct SaveCase {
    const char *label;
    RockerSet typed;
    std::vector<Box> messages;  // the boxes Save shows, in order
    RockerSet after;            // in the store and in the six boxes
    // Lets gtest print a failing case by its label.
    friend void PrintTo(const SaveCase &c, std::ostream *os) { *os << c.label; }
};

class Save : public ::testing::TestWithParam<SaveCase> {};

TEST_P(Save, ChecksUpFillsMiddleAndDownFromUpStoresAndShowsTheRemarks)
{
    const SaveCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // Distinct old values in every field let the upEmpty case show that a refused Save leaves the
    // store and summary as they were, and the others show that Save overwrote all six.
    const RockerSet before{QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"),
                           QStringLiteral("was"), QStringLiteral("was"), QStringLiteral("was")};
    h.store().rocker(ControlId::WCS4) = before;
    // Opens the editor on WCS button 4 from the throttle's menu, which loads WCS4's values into
    // the boxes.
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton4"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Snapshot of the whole store once the editor is open; the end of the test compares everything
    // except WCS4 against it.
    const ProgrammingStore others = h.store();
    typeInto(f, c.typed);
    // Focus starts away from the Up box, so the check that focus ends in txtUp shows that Save
    // moved it.
    f.txtDownRemark->setFocus();
    // Only the notices raised by Save are counted.
    h.dialogs.shown.clear();

    save(f);

    std::vector<Box> shown;
    for (const test::ShownBox &box : h.dialogs.shown) {
        // A critical icon marks the Up refusal; any other notice is Middle if its text mentions
        // "Middle", otherwise Down, and the icon check then confirms those are exclamations.
        const bool up = box.icon == MessageIcon::Critical;
        shown.push_back(up ? Box::Up : box.text.contains(QLatin1String("Middle")) ? Box::Middle : Box::Down);
        EXPECT_EQ(box.icon, up ? MessageIcon::Critical : MessageIcon::Exclamation);
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(h.store().rocker(ControlId::WCS4), c.after);
    // A refusal leaves the typed text in the boxes; otherwise the boxes show the filled result,
    // e.g. middleEmpty typed ("a","","c","r","typed","d") and now shows ("a","a","c","r","r","d").
    EXPECT_EQ(shownInBoxes(f), c.messages == std::vector<Box>{Box::Up} ? c.typed : c.after);
    EXPECT_EQ(summaryRemarks(f, 4), (QStringList{c.after.UpRemark, c.after.MidRemark, c.after.DownRemark}));
    EXPECT_EQ(f.focusWidget(), f.txtUp);
    // Nothing else in the store moved.
    ProgrammingStore rest = h.store();
    // Copying WCS4 back from the snapshot makes the equality test cover every other control and
    // field.
    rest.rocker(ControlId::WCS4) = others.rocker(ControlId::WCS4);
    EXPECT_EQ(rest, others);
}

// Builds a RockerSet in field order: three codes, then three remarks.
RockerSet rs(const char *up, const char *mid, const char *down, const char *upRemark, const char *midRemark,
             const char *downRemark)
{
    return {QString::fromUtf8(up),       QString::fromUtf8(mid),       QString::fromUtf8(down),
            QString::fromUtf8(upRemark), QString::fromUtf8(midRemark), QString::fromUtf8(downRemark)};
}

// In onlyUp both Middle and Down take Up's code and remark, with the Middle notice first;
// fullLengths shows a 30-character code and a 20-character remark are copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Save,
    ::testing::Values(
        SaveCase{"onlyUp",
                 rs("u", "", "", "View up", "", ""),
                 {Box::Middle, Box::Down},
                 rs("u", "u", "u", "View up", "View up", "View up")},
        SaveCase{"allThree", rs("a", "b", "c", "Gear", "", "x"), {}, rs("a", "b", "c", "Gear", "", "x")},
        // Whether a position is filled depends on its code alone: a typed remark gives way.
        SaveCase{"middleEmpty", rs("a", "", "c", "r", "typed", "d"), {Box::Middle}, rs("a", "a", "c", "r", "r", "d")},
        SaveCase{"downEmpty", rs("a", "b", "", "r", "m", "typed"), {Box::Down}, rs("a", "b", "a", "r", "m", "r")},
        // Refused: nothing stored, no box changed, the summary as it was.
        SaveCase{"upEmpty", rs("", "b", "c", "r", "m", "d"), {Box::Up}, rs("old", "old", "old", "was", "was", "was")},
        // Blanks are typed text: they pass and are stored as they stand.
        SaveCase{"blanks", rs(" ", "  ", "   ", " ", "", "  "), {}, rs(" ", "  ", "   ", " ", "", "  ")},
        SaveCase{"blankUpOnly", rs(" ", "", "", "", "", ""), {Box::Middle, Box::Down}, rs(" ", " ", " ", "", "", "")},
        SaveCase{"fullLengths",
                 rs("123456789012345678901234567890", "", "z", "12345678901234567890", "", ""),
                 {Box::Middle},
                 rs("123456789012345678901234567890", "123456789012345678901234567890", "z", "12345678901234567890",
                    "12345678901234567890", "")}),
    [](const auto &info) { return std::string(info.param.label); });

// One editor entry on the throttle menu and the exact texts of its three notices; row is the
// summary row the control writes, counted from 1 within its own group (WCS 1–6, FCS and Hat 1–7).
struct ControlMessages {
    const char *entry;  // on the throttle editor
    ControlId control;
    int row;
    const char *up;
    const char *middle;
    const char *down;
    // Cases print as the control's key.
    friend void PrintTo(const ControlMessages &c, std::ostream *os)
    {
        *os << controlInfo(c.control).key.toString().toStdString();
    }
};

class SaveMessages : public ::testing::TestWithParam<ControlMessages> {};

TEST_P(SaveMessages, WordsEveryBoxExactlyAndWritesTheControlsOwnRow)
{
    const ControlMessages &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), c.entry));
    FrmWCS &f = h.mod->frmWCS.get();
    h.dialogs.shown.clear();

    // With all boxes empty, exactly one notice comes: an empty Up stops Save before Middle and
    // Down are looked at.
    save(f);
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].text, QString::fromLatin1(c.up));
    EXPECT_EQ(h.dialogs.shown[0].icon, MessageIcon::Critical);

    // Up filled and Middle/Down empty gives the Middle then the Down notice, shown[1] and shown[2]
    // after the earlier refusal.
    typeInto(f, rs("k", "", "", "rem", "", ""));
    save(f);
    ASSERT_EQ(h.dialogs.shown.size(), 3u);
    EXPECT_EQ(h.dialogs.shown[1].text, QString::fromLatin1(c.middle));
    EXPECT_EQ(h.dialogs.shown[2].text, QString::fromLatin1(c.down));
    const QStringList saved{"rem", "rem", "rem"};
    // Only the control's own row carries the remarks; every other row stays three empty strings.
    for (int row = 1; row <= FrmWCS::kSummaryRows; ++row)
        EXPECT_EQ(summaryRemarks(f, row), row == c.row ? saved : QStringList(3)) << "row " << row;
    EXPECT_FALSE(f.summaryRow(c.row).up->isHidden());
    // The store starts empty, so every control but the one edited must still hold a default
    // RockerSet.
    for (const ControlId control : kControlIds)
        EXPECT_EQ(h.store().rocker(control),
                  control == c.control ? rs("k", "k", "k", "rem", "rem", "rem") : RockerSet{});
}

// The notice texts differ slightly between the WCS, FCS and Hat groups (wording, capitals, final
// period), and the test compares them exactly, "\r\n" and spaces included.
#define WCS_MIDDLE \
    "You did not enter codes for the Rocker Middle Position. \r\n Using codes for the Rocker Up position."
#define WCS_DOWN "You did not enter codes for the Rocker Down Position. \r\n Using codes for the Rocker Up Position."
#define FCS_MIDDLE \
    "You did not enter any codes into the Rocker Middle Position. \r\nUsing codes for the Rocker Up Position."
#define FCS_DOWN \
    "You did not enter any codes into the Rocker Down Position. \r\nUsing codes for the Rocker Up Position."
#define HAT_MIDDLE \
    "You did not enter any codes into the Rocker Middle Position. \r\nUsing codes for the Rocker Up Position"
#define HAT_DOWN "You did not enter any codes into the Rocker Down Position. \r\nUsing codes for the Rocker Up Position"
#define WCS_UP "You did not enter any codes for the Rocker Up Position!"
#define FCS_UP "You must enter codes for the Rocker Up on the FCS!"
#define HAT_UP "You must enter codes for the Rocker Up on the HAT!"

// FCSBottom takes the FCS Up text but the Hat Middle and Down texts; WCS1 and FCSTop each have an
// Up text of their own.
INSTANTIATE_TEST_SUITE_P(
    Controls, SaveMessages,
    ::testing::Values(ControlMessages{"mnuWCSButton1", ControlId::WCS1, 1,
                                      "You must enter a code for the Rocker Up Position", WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuWCSButton2", ControlId::WCS2, 2, WCS_UP, WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuWCSButton3", ControlId::WCS3, 3, WCS_UP, WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuWCSButton4", ControlId::WCS4, 4, WCS_UP, WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuWCSButton5", ControlId::WCS5, 5, WCS_UP, WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuWCSButton6", ControlId::WCS6, 6, WCS_UP, WCS_MIDDLE, WCS_DOWN},
                      ControlMessages{"mnuFCSTopButton", ControlId::FCSTop, 1,
                                      "You must enter codes for the Rocker Up Position on the FCS!", FCS_MIDDLE,
                                      FCS_DOWN},
                      ControlMessages{"mnuFCSMidButton", ControlId::FCSMid, 2, FCS_UP, FCS_MIDDLE, FCS_DOWN},
                      ControlMessages{"mnuFCSBottomButton", ControlId::FCSBottom, 3, FCS_UP, HAT_MIDDLE, HAT_DOWN},
                      ControlMessages{"mnuHatUp", ControlId::HatUp, 4, HAT_UP, HAT_MIDDLE, HAT_DOWN},
                      ControlMessages{"mnuHatDown", ControlId::HatDown, 5, HAT_UP, HAT_MIDDLE, HAT_DOWN},
                      ControlMessages{"mnuHatLeft", ControlId::HatLeft, 6, HAT_UP, HAT_MIDDLE, HAT_DOWN},
                      ControlMessages{"mnuHatRight", ControlId::HatRight, 7, HAT_UP, HAT_MIDDLE, HAT_DOWN}),
    [](const auto &info) { return controlInfo(info.param.control).key.toString().toStdString(); });

// After a first Save the boxes hold the filled values, so a second Save finds all three codes
// present.
TEST(SaveAgain, FindsTheFilledBoxesAndChangesOnlyWhatWasTyped)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatUp"));
    FrmWCS &f = h.mod->frmWCS.get();
    typeInto(f, rs("u", "", "", "r", "", ""));
    save(f);
    h.dialogs.shown.clear();

    save(f);  // nothing edited: no notice, the same six values
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(h.store().rocker(ControlId::HatUp), rs("u", "u", "u", "r", "r", "r"));

    // Only Up is retyped; Middle and Down still hold "u" in the boxes, so they are stored as "u",
    // not refilled from the new Up.
    f.txtUp->clear();
    test::typeText(f.txtUp, QStringLiteral("v"));
    save(f);  // Middle and Down keep the earlier Up code
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(h.store().rocker(ControlId::HatUp), rs("v", "u", "u", "r", "r", "r"));
}

// Alt+S saves before the next key is read: a control chosen at once after it is not the one
// saved, and the typing is not lost.
TEST(SaveAgain, AltSSavesAtOnceSoTheNextControlChosenIsNotTheOneSaved)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    // The key click below must reach the editor, so its window has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    typeInto(f, rs("a", "a", "a", "ra", "ra", "ra"));
    // Alt+S is followed at once by a switch to WCS2; WCS1 must already be stored when the switch
    // happens.
    QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(choose(f, "mnuButton2"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS1), rs("a", "a", "a", "ra", "ra", "ra"));
    h.dialogs.shown.clear();
    // Any Save that was queued rather than run at once would arrive within this wait and write the
    // typing into WCS2.
    QTest::qWait(200);  // long enough for a click that comes late: none must come
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(h.store().rocker(ControlId::WCS2), rs("", "", "", "", "", ""));
}

TEST(SaveAgain, WithNoControlCurrentOnlyMovesTheFocus)
{
    // Each of these current-control values makes Save act as if no control is current, per the
    // test's name.
    for (const QString &current : {QStringLiteral("Throttle"), QStringLiteral("wcs1"), QString()}) {
        ProgramHarness h;
        ASSERT_TRUE(h.startAndContinue());
        ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
        FrmWCS &f = h.mod->frmWCS.get();
        typeInto(f, rs("a", "", "", "r", "", ""));
        // Focus starts in Middle so the move to txtUp can be seen.
        f.txtMid->setFocus();
        h.store().CurrentControl = current;
        const ProgrammingStore before = h.store();
        h.dialogs.shown.clear();

        save(f);

        // Save neither asks nor stores: no notices, the store unchanged, summary row 1 empty, and
        // Middle not filled from Up.
        EXPECT_TRUE(h.dialogs.shown.empty());
        EXPECT_EQ(h.store(), before);
        EXPECT_EQ(summaryRemarks(f, 1), QStringList(3));
        EXPECT_EQ(f.txtMid->text(), QString());
        EXPECT_EQ(f.focusWidget(), f.txtUp);
    }
}

// Closing a real message box raised by Save is no activation: the editor must not reload from
// the store between the notices, or the filled-in Middle boxes would be emptied again.
TEST(SaveAgain, RealNoticesDoNotReloadTheEditorInTheMiddleOfSave)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton2"));
    FrmWCS &f = h.mod->frmWCS.get();
    QApplication::setActiveWindow(&f);
    // Real message boxes parented to whichever window is active, routed through the harness.
    ui::QtDialogs real(QString::fromLatin1(kApplicationTitle), {}, [] { return QApplication::activeWindow(); });
    h.dialogs.real = &real;
    QStringList seen;
    // A real box runs its own event loop and blocks Save, so this timer polls every 10 ms for the
    // modal box, records its text and closes it with Return.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &f, [&seen] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen.append(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    closer.start(10);
    // Counts editor activations and store reloads during Save; either would refill the boxes from
    // the store between the two notices.
    QSignalSpy activations(&f, &ui::Form::activated);
    QSignalSpy loads(h.mod.get(), &ModMain::currentControlLoaded);
    typeInto(f, rs("g", "", "", "Gear", "", ""));

    ASSERT_TRUE(test::pressAccessKey(&f, f.cmdSave, 's'));

    ASSERT_EQ(seen.size(), 2);
    // The text reaching the real box carries "\n" where the notice has "\r\n".
    EXPECT_TRUE(seen[0].startsWith(QLatin1String("You did not enter codes for the Rocker Middle Position. \n")));
    EXPECT_EQ(activations.count(), 0);
    EXPECT_EQ(loads.count(), 0);
    // Boxes and store both hold the filled values after the two notices.
    EXPECT_EQ(shownInBoxes(f), rs("g", "g", "g", "Gear", "Gear", "Gear"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS2), rs("g", "g", "g", "Gear", "Gear", "Gear"));
}

// Both notices belong to the editor, the second one too, although no window of the program is
// active any more when it comes (the first one has just gone); afterwards the keyboard is back
// in the Up box, where Save puts it.
TEST(SaveAgain, TwoRealNoticesInARowStandOverTheEditorAndTypingThenReachesTheUpBox)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton3"));
    FrmWCS &f = h.mod->frmWCS.get();
    QApplication::setActiveWindow(&f);
    // Records each real box's parent and transient parent as it is shown.
    test::RealBoxes boxes(h);
    typeInto(f, rs("g", "", "", "Gear", "", ""));
    f.txtDownRemark->setFocus();

    ASSERT_TRUE(test::pressAccessKey(&f, f.cmdSave, 's'));

    ASSERT_EQ(boxes.seen.size(), 2u);
    for (const test::RealBoxes::Seen &box : boxes.seen) {
        // Both boxes, the second included, must be parented to the editor and stand over its
        // window.
        EXPECT_EQ(box.parent, &f) << box.text.toStdString();
        EXPECT_EQ(box.transientParent, f.windowHandle()) << box.text.toStdString();
    }
    // Focus returns asynchronously after the last box closes, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return QApplication::focusWidget() == f.txtUp; }));
    ASSERT_EQ(QGuiApplication::focusWindow(), f.windowHandle());
    f.txtUp->selectAll();
    // The key is sent to whatever window has focus, as a user's keystroke would be, and must
    // replace the selected text in Up.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_X);
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("x"));
}

// The user's whole way to a programmed file, through the real windows, keyboard first.
TEST(SaveAgain, TheWorkedExampleTypedThroughTheEditorsGivesTheFileByteForByte)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    // Chooses throttle type 1 before its step and code boxes are filled.
    QTest::mouseClick(t.optType1, Qt::LeftButton);
    for (const auto &[box, text] :
         std::initializer_list<std::pair<QLineEdit *, const char *>>{{t.txtThrottleSteps, "8"},
                                                                     {t.txtABSteps, "2"},
                                                                     {t.txtIncThrottle, "i1"},
                                                                     {t.txtDecThrottle, "d1"},
                                                                     {t.txtABEntry, "e1"},
                                                                     {t.txtABExit, "x1"},
                                                                     {t.txtIncAB, "i2"},
                                                                     {t.txtDecAB, "d2"}})
        test::typeText(box, QString::fromLatin1(text));
    ASSERT_TRUE(test::pressAccessKey(&t, t.cmdSave, 's'));

    // Hat Up is typed with only Up and its remark, so its Save raises the Middle and Down notices.
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuHatUp"));

    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("u"));
    test::typeText(f.txtUpRemark, QStringLiteral("View up"));
    ASSERT_TRUE(test::pressAccessKey(&f, f.cmdSave, 's'));
    // Switches to WCS1 from the editor's own menu; Down's remark is left empty, and with every
    // code typed this Save raises no notice.
    ASSERT_TRUE(choose(f, "mnuButton1"));
    for (const auto &[box, text] : std::initializer_list<std::pair<QLineEdit *, const char *>>{
             {f.txtUp, "a"}, {f.txtUpRemark, "Gear"}, {f.txtMid, "b"}, {f.txtMidRemark, "Flaps"}, {f.txtDown, "c"}})
        test::typeText(box, QString::fromLatin1(text));
    ASSERT_TRUE(test::pressAccessKey(&f, f.cmdSave, 's'));

    int listed = 0;
    // When the file viewer opens modally, the hook records how many lines it lists and closes it
    // with Command2, so creating the file does not block.
    h.forms.setModalHook([&listed](ui::Form &shown) {
        auto &viewer = static_cast<FrmADV &>(shown);
        listed = viewer.lstADV->count();
        viewer.Command2->click();
    });
    ASSERT_TRUE(choose(f, "mnuCreate"));

    // Only the two notices of Hat Up, and the file's.
    EXPECT_EQ(h.dialogs.messageTexts().size(), 3);
    QFile written(QString::fromLatin1(adv::kADVFileName));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The size is checked first, so a length mismatch is reported plainly before the full
    // comparison.
    EXPECT_EQ(bytes.size(), 310);
    EXPECT_EQ(bytes, test::workedExampleFile());
    EXPECT_EQ(listed, 15);
}

}  // namespace
}  // namespace padrune
