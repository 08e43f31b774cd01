// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/testing/round_trip.h"
#include "support/acting_as.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/small_tmpfs.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace padrune {
namespace {

using test::fileLines;
using test::ProgramHarness;

// Gathers the text of each row in row order, so a test can compare what a list shows with the
// lines of the file; an empty list gives an empty QStringList.
QStringList entries(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// What the viewer showed, read while it was up.
struct ViewerSeen {
    // Counts the viewers shown, so a test can tell one viewer per create (1) from no viewer after
    // a failed write (0).
    int shown = 0;
    QStringList entries;
    // True only if the form was both modal and visible at the moment the hook ran.
    bool modal = false;
    FrmADV *window = nullptr;
};

// Watches every viewer and returns it with the given button (Return, or the close box).
void returnFromViewer(ProgramHarness &h, ViewerSeen &seen, bool closeBox = false)
{
    // Replaces any earlier hook, and the lambda holds seen by reference, so seen must outlive
    // every create that shows a form. The cast treats every modal form as the viewer, so tests
    // that also open other forms install their own hook.
    h.forms.setModalHook([&seen, closeBox](ui::Form &shown) {
        auto &viewer = static_cast<FrmADV &>(shown);
        ++seen.shown;
        seen.entries = entries(viewer.lstADV);
        // Read before the form is clicked or closed, since Return and the close box both unload it
        // and visibility would then be false.
        seen.modal = viewer.isModal() && viewer.isVisible();
        seen.window = &viewer;
        // closeBox picks the window's close path in place of the Return button, so both ways out
        // of the viewer get exercised.
        if (closeBox)
            viewer.close();
        else
            viewer.Command2->click();
    });
}

void create(ui::Form &editor)
{
    // Fires the editor's Create menu action found by object name; findChild gives null when no
    // such action exists, so the form passed must have one.
    editor.findChild<QAction *>(QStringLiteral("mnuCreate"))->trigger();
}

TEST(CreateCommand, RightAfterContinueWritesSevenLinesAnnouncesThemAndListsThem)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ViewerSeen seen;
    returnFromViewer(h, seen);

    // Everything runs inside this call: the message boxes and the modal hook are handled before it
    // returns, so all checks come after it.
    create(h.mod->frmThrottle.get());

    // Index 0 is the game-name box shown during start-up, so the saved notice is index 1.
    ASSERT_EQ(h.dialogs.shown.size(), 2u);  // the game-name box, then the notice
    EXPECT_EQ(h.dialogs.shown[1].text, QStringLiteral("The file has been saved under the name REGISTER.ADV!"));
    EXPECT_EQ(h.dialogs.shown[1].icon, ui::MessageIcon::None);
    const QStringList lines = fileLines();
    // With no rocker assignments the file has seven lines. The game line shows two spaces between
    // "1" and "THR" where no game rate is set; with a rate of 90 it reads "Game 1 90 THR".
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[6], QStringLiteral("Game 1  THR        "));
    EXPECT_EQ(seen.shown, 1);
    EXPECT_TRUE(seen.modal);
    // The list holds exactly the file's lines, in the same order.
    EXPECT_EQ(seen.entries, lines);

    // Return unloads the viewer and gives the editor back.
    EXPECT_FALSE(h.mod->frmADV.loaded());
    // After Return the throttle editor is the active form again.
    EXPECT_EQ(h.forms.activeForm(), h.mod->frmThrottle.ifLoaded());
    EXPECT_TRUE(h.mod->frmThrottle->isVisible());
}

TEST(CreateCommand, ViewerListsEveryLineExactlyInAFixedPitchFont)
{
    ProgramHarness h;
    // The heading keeps the name's spaces: one after the colon plus two leading gives "program:
    // Demo  ".
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("  Demo  ")));
    // Six WCS1 values, among them a blank, an empty and a trailing-space one; the file grows to 13
    // lines and its last keeps the space of "x ".
    h.store().rocker(ControlId::WCS1) = {QStringLiteral("a"),    QStringLiteral("b"), QStringLiteral(" "),
                                         QStringLiteral("Gear"), QString(),           QStringLiteral("x ")};
    FrmADV *viewer = nullptr;
    // The checks run while the modal viewer is up, because it is unloaded once the hook returns.
    h.forms.setModalHook([&viewer](ui::Form &shown) {
        viewer = static_cast<FrmADV *>(&shown);
        const QFontInfo font(viewer->lstADV->font());
        EXPECT_TRUE(font.fixedPitch()) << font.family().toStdString();
        EXPECT_DOUBLE_EQ(viewer->lstADV->font().pointSizeF(), 8.25);
        // The expected rectangle is given in twips and turned into pixels by ui::toPixels, so the
        // check holds at any screen scaling.
        EXPECT_EQ(viewer->lstADV->geometry(), ui::toPixels(ui::TwipsRect{120, 120, 8535, 2130}));
        EXPECT_EQ(viewer->Command2->text(), QStringLiteral("&Return"));
        EXPECT_EQ(entries(viewer->lstADV), fileLines());
        EXPECT_EQ(viewer->lstADV->item(0)->text(),
                  QStringLiteral("Rem This ADV file was created for the program:   Demo  "));
        EXPECT_EQ(viewer->lstADV->count(), 13);
        EXPECT_EQ(viewer->lstADV->item(12)->text(), QStringLiteral("Rem        x "));
        viewer->close();  // the close box unloads it like Return
    });
    create(h.mod->frmThrottle.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(h.mod->frmADV.loaded());
}

TEST(CreateCommand, TwoCreatesInARowShowANewViewerOfTheSecondFileOnly)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // Three HatUp values make the file nine lines, two more than the empty seven.
    h.store().rocker(ControlId::HatUp) = {QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("u"), {}, {}, {}};
    ViewerSeen first;
    returnFromViewer(h, first);
    create(h.mod->frmThrottle.get());
    ASSERT_EQ(first.entries.size(), 9);

    // Clearing every rocker brings the second file back to seven lines, so no HatUp line may
    // remain in the second viewer.
    h.store().Rockers.fill({});
    ViewerSeen second;
    // This round leaves by the close box, so both exits are covered in one run.
    returnFromViewer(h, second, true);
    create(h.mod->frmThrottle.get());
    EXPECT_EQ(second.entries, fileLines());
    EXPECT_EQ(second.entries.size(), 7);
    EXPECT_FALSE(second.entries.contains(QStringLiteral("BTN HU     u")));
}

// Closed, the viewer and About are destroyed, not merely hidden: a long run would gather them.
TEST(CreateCommand, AClosedViewerAndAnAboutClosedByItsCloseBoxAreDestroyed)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // A QPointer turns null when its object is destroyed, which is how destruction is seen here.
    QPointer<ui::Form> viewer;
    QPointer<ui::Form> about;
    h.forms.setModalHook([&](ui::Form &shown) {
        // qobject_cast picks out the viewer; any other modal form is taken for About and closed.
        if (auto *frm = qobject_cast<FrmADV *>(&shown)) {
            viewer = frm;
            frm->Command2->click();
        } else {
            about = &shown;
            shown.close();
        }
    });
    create(h.mod->frmThrottle.get());
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuAbout"));
    ASSERT_FALSE(viewer.isNull());
    ASSERT_FALSE(about.isNull());

    // Both pointers are still set before this, so the forms are deleted later, not at close; once
    // pending deletions run they must be gone.
    test::flushDeletes();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(about.isNull());
}

TEST(CreateCommand, BothEditorsWriteTheSameFileAndUnsavedTypingStaysOut)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    // A rate of 90 fills the gap in the game line: "Game 1 90 THR".
    h.store().GameRate = QStringLiteral("90");
    // Typed into the steps box but not saved; the file is built from the store, so this 7 must not
    // appear.
    test::typeText(h.mod->frmThrottle->txtThrottleSteps, QStringLiteral("7"));  // typed, not saved
    ViewerSeen seen;
    returnFromViewer(h, seen);

    create(h.mod->frmThrottle.get());
    const QStringList fromThrottle = fileLines();
    EXPECT_EQ(fromThrottle[6], QStringLiteral("Game 1 90 THR        "));

    // The first file is removed so the second create has to write the file anew.
    QFile::remove(QStringLiteral("REGISTER.ADV"));
    h.mod->frmThrottle->hideForm();
    // Creating from the WCS editor must give the very same lines, both editors reading the one
    // store.
    h.mod->frmWCS->showModeless();
    create(h.mod->frmWCS.get());
    EXPECT_EQ(fileLines(), fromThrottle);
    // Both creates count because the same hook stays installed.
    EXPECT_EQ(seen.shown, 2);
    EXPECT_EQ(h.forms.activeForm(), h.mod->frmWCS.ifLoaded());
}

TEST(CreateCommand, ALineBreakInTheGameNameNeverReachesTheFile)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Red\nBaron\r\n")));
    ViewerSeen seen;
    returnFromViewer(h, seen);

    create(h.mod->frmThrottle.get());

    QFile file(QStringLiteral("REGISTER.ADV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count('\n'), 7);
    EXPECT_EQ(bytes.count("\r\n"), 7);
    EXPECT_TRUE(bytes.startsWith("Rem This ADV file was created for the program: Red?Baron??\r\n"));
    EXPECT_EQ(seen.entries.size(), 7);
}

// Where the write fails, the critical message says why, neither the notice nor the viewer
// follows, and the store, the editor and the previous file stay as they were.
struct WriteFailure {
    // Describes one failure case; by default REGISTER.ADV in the working folder holds
    // "previous\r\n" and must keep it.
    explicit WriteFailure(ProgramHarness &harness) : h(harness) {}

    ProgramHarness &h;
    // Keeps the small filesystem mounted for as long as the case needs it.
    std::unique_ptr<test::SmallTmpfs> disk;
    std::unique_ptr<adv::testing::ConverterOverride> converter;
    QString kept = QStringLiteral("REGISTER.ADV");  // the file that must keep its bytes
    QByteArray keptBytes = "previous\r\n";
    QString reason;  // the whole reason; empty: any reason at all
    // Set when the case leaves a symbolic link at REGISTER.ADV that must still be a link
    // afterwards.
    bool linkStays = false;
    // Non-empty makes the test skip with this text.
    QString skip;

    // A failed ASSERT here only returns from this helper, not from the test that called it.
    void writePrevious(const QString &path) const
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write(keptBytes);
    }
};

struct WriteFailureCase {
    const char *label;
    std::function<void(WriteFailure &)> prepare;
    // Lets gtest print a case by its label in failure output.
    friend void PrintTo(const WriteFailureCase &c, std::ostream *os) { *os << c.label; }
};

class FailedCreate : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(FailedCreate, SaysWhyAndShowsNeitherNoticeNorViewerAndKeepsThePreviousFile)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    WriteFailure failure(h);
    // prepare either sets up the failure or only fills skip, so skip is checked right after it.
    GetParam().prepare(failure);
    if (!failure.skip.isEmpty())
        GTEST_SKIP() << failure.skip.toStdString();
    // Made absolute before create, because a case may move the working folder.
    const QString kept = QFileInfo(failure.kept).absoluteFilePath();
    // A copy, compared after the failed create to show the store was left alone.
    const ProgrammingStore before = h.store();
    ViewerSeen seen;
    returnFromViewer(h, seen);

    create(h.mod->frmThrottle.get());
    // Drops the converter override before the checks.
    failure.converter.reset();
    QDir::setCurrent(h.dir.path());  // out of a filesystem of the case's before it goes

    const QString opening = QStringLiteral("The file REGISTER.ADV could not be saved!\r\n");
    ASSERT_EQ(h.dialogs.shown.size(), 2u);
    const test::ShownBox &box = h.dialogs.shown[1];
    EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
    // An empty reason accepts any text, as long as something follows the fixed opening.
    if (failure.reason.isEmpty()) {
        EXPECT_TRUE(box.text.startsWith(opening)) << box.text.toStdString();
        EXPECT_GT(box.text.size(), opening.size());
    } else {
        EXPECT_EQ(box.text, opening + failure.reason);
    }
    EXPECT_EQ(seen.shown, 0);
    EXPECT_EQ(h.store(), before);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), failure.keptBytes);
    if (failure.linkStays) {
        EXPECT_TRUE(QFileInfo(h.path(QStringLiteral("REGISTER.ADV"))).isSymLink());
    }
    EXPECT_TRUE(h.mod->frmThrottle->isVisible());
    // A failed write must not end the program.
    EXPECT_FALSE(h.mod->ended());
}

// The working folder is shared and sticky, as the temporary folder is, and another user has
// put a link named REGISTER.ADV there that leads to a file of this user's.
void plantLinkOfAnotherUser(WriteFailure &f)
{
#ifdef _WIN32
    f.skip =
        QStringLiteral("a link given to another user by its user id is POSIX's; platform_tests try links on Windows");
#else
    // Only root can give the link to the user nobody.
    if (geteuid() != 0) {
        f.skip = QStringLiteral("needs root to give a link to another user (CI runs as root)");
        return;
    }
    // The link's target, a file of this user's in the harness folder.
    f.kept = f.h.path(QStringLiteral("mine"));
    f.keptBytes = "mine\n";
    f.writePrevious(f.kept);
    // 01777 makes the folder world-writable with the sticky bit, as the temporary folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(f.h.dir.path()).constData(), 01777), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(f.kept).constData(), "REGISTER.ADV"), 0);
    // lchown changes the owner of the link itself, not of the file it leads to.
    ASSERT_EQ(::lchown("REGISTER.ADV", test::nobodyUid(), test::nobodyGid()), 0);
    // The reason names the link's owner, and the link stays in place while its target keeps
    // "mine\n".
    f.reason = QStringLiteral("REGISTER.ADV is a link that another user (nobody) put there; it is not followed.");
    f.linkStays = true;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedCreate,
    ::testing::Values(WriteFailureCase{"readOnlyFile",
                                       [](WriteFailure &f) {
                                           f.writePrevious(f.kept);
                                           // Owner-read only, so opening the file for writing
                                           // fails.
                                           ASSERT_TRUE(QFile::setPermissions(f.kept, QFileDevice::ReadOwner));
                                       }},
                      WriteFailureCase{"fullDisk",
                                       [](WriteFailure &f) {
                                           // The small filesystem may fail to mount; its why()
                                           // text then becomes the skip reason.
                                           f.disk = std::make_unique<test::SmallTmpfs>();
                                           if (!f.disk->mounted()) {
                                               f.skip = f.disk->why();
                                               return;
                                           }
                                           f.kept = f.disk->filePath(QStringLiteral("REGISTER.ADV"));
                                           f.writePrevious(f.kept);
                                           // Filled so the new content cannot fit, while the
                                           // previous bytes must survive.
                                           ASSERT_TRUE(f.disk->fill());
                                           // create writes by relative name, so the working folder
                                           // moves onto the small disk; the test moves back to the
                                           // harness folder before the mount goes.
                                           ASSERT_TRUE(QDir::setCurrent(f.disk->path()));
                                           // Which disk: the folder's.
                                           f.reason = test::diskFullReason(QDir::toNativeSeparators(f.disk->path()));
                                       }},
                      WriteFailureCase{"linkPlantedByAnotherUser", plantLinkOfAnotherUser},
                      // The converter gone after start-up, which would have said so and ended.
                      WriteFailureCase{
                          "noConverter",
                          [](WriteFailure &f) {
                              f.writePrevious(f.kept);
                              // The override names a code page that does not exist, so conversion
                              // fails; the reason still names windows-1252, the page the program
                              // converts to.
                              f.converter = std::make_unique<adv::testing::ConverterOverride>("no-such-code-page");
                              f.reason = QStringLiteral("The text cannot be converted to the code page windows-1252.");
                          }}),
    [](const auto &info) { return std::string(info.param.label); });

// What has the name REGISTER.ADV once the notice is closed is no concern of the viewer: it
// lists the bytes just written. Read again by the name, a pipe put there held the program up
// for good, and a link to /dev/zero filled its memory until it ended.
struct SwapCase {
    const char *label;
    std::function<void()> swap;  // done while the notice is open
    friend void PrintTo(const SwapCase &c, std::ostream *os) { *os << c.label; }
};

class ChangedAfterTheWrite : public ::testing::TestWithParam<SwapCase> {};

TEST_P(ChangedAfterTheWrite, TheViewerListsWhatWasWritten)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    h.store().rocker(ControlId::WCS1) = {
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("Gear"), {}, {}};
    ViewerSeen seen;
    returnFromViewer(h, seen);
    QStringList written;
    // Runs while each message box is open; only the saved notice records the written lines and
    // then does the swap.
    h.dialogs.whileOpen = [&](const test::ShownBox &box) {
        if (!box.text.startsWith(QLatin1String("The file has been saved")))
            return;
        written = fileLines();
        GetParam().swap();
    };

    create(h.mod->frmThrottle.get());

    ASSERT_EQ(h.dialogs.shown.size(), 2u);  // the name, the notice; nothing went wrong
    // Seven lines plus the six that the WCS1 values add.
    ASSERT_EQ(written.size(), 13);
    EXPECT_EQ(seen.shown, 1);
    // The viewer matches the lines read before the swap, so it lists the written bytes and does
    // not read the file again by name.
    EXPECT_EQ(seen.entries, written);
}

const SwapCase kSwaps[] = {
    {"removed", [] { QFile::remove(QStringLiteral("REGISTER.ADV")); }},
    {"rewritten",
     [] {
         QFile file(QStringLiteral("REGISTER.ADV"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("Rem someone else's\r\n");
     }},
#ifndef _WIN32
    {"aPipe",
     [] {
         QFile::remove(QStringLiteral("REGISTER.ADV"));
         // Opening a FIFO for reading blocks until a writer opens it.
         ASSERT_EQ(::mkfifo("REGISTER.ADV", 0600), 0);
     }},
    {"aLinkToAnEndlessDevice",
     [] {
         QFile::remove(QStringLiteral("REGISTER.ADV"));
         // Reading /dev/zero never reaches an end.
         ASSERT_EQ(::symlink("/dev/zero", "REGISTER.ADV"), 0);
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Swaps, ChangedAfterTheWrite, ::testing::ValuesIn(kSwaps),
                         [](const auto &info) { return std::string(info.param.label); });

// A line wider than the list is not cut: the entry is the whole line, the list scrolls
// sideways to it, with the scroll bar or Left and Right, and pointing at it shows it whole.
TEST(CreateCommand, AWideLineIsListedWholeAndScrolledToSideways)
{
    ProgramHarness h;
    // A 64-character name makes the heading line wider than the list.
    const QString name = QString(60, QLatin1Char('W')) + QStringLiteral(" end");
    ASSERT_TRUE(h.startAndContinue(name));
    FrmADV *viewer = nullptr;
    int scrolledRight = 0;
    int scrolledBack = 0;
    int range = 0;
    QString wideTip;
    QString shortTip;
    h.forms.setModalHook([&](ui::Form &shown) {
        viewer = static_cast<FrmADV *>(&shown);
        QListWidget *list = viewer->lstADV;
        // ElideNone: the text is shown whole, never cut with an ellipsis.
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
        EXPECT_EQ(entries(list), fileLines());
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Rem This ADV file was created for the program: ") + name);
        QScrollBar *bar = list->horizontalScrollBar();
        // A maximum above 0 means there is hidden width to scroll to.
        range = bar->maximum();
        EXPECT_TRUE(bar->isVisible());
        list->setFocus();
        // A current row is set so the arrow keys act; in this one-column list, Left and Right
        // scroll sideways and leave the row as it is.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Right);
        QTest::keyClick(list, Qt::Key_Right);
        // After two presses of Right and one of Left, the scroll position must lie between 0 and
        // the value after Right.
        scrolledRight = bar->value();
        QTest::keyClick(list, Qt::Key_Left);
        scrolledBack = bar->value();
        EXPECT_EQ(list->currentRow(), 0);  // scrolled, not moved
        // Scrolled back to the start, so rows are at known places for the tooltip checks.
        bar->setValue(0);
        // Sends a tooltip help event at the centre of the row and reads what is shown, then hides
        // it and waits, so the next call starts with no tooltip visible.
        const auto tipAt = [list](int row) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QHelpEvent point(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &point);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
            return tip;
        };
        wideTip = tipAt(0);
        // Row 1 fits in the list, so no tooltip is expected.
        shortTip = tipAt(1);
        viewer->Command2->click();
    });
    create(h.mod->frmThrottle.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_GT(range, 0);
    EXPECT_GT(scrolledRight, 0);
    EXPECT_GT(scrolledBack, 0);
    EXPECT_LT(scrolledBack, scrolledRight);
    EXPECT_EQ(wideTip, QStringLiteral("Rem This ADV file was created for the program: ") + name);
    EXPECT_TRUE(shortTip.isEmpty()) << shortTip.toStdString();
}

}  // namespace
}  // namespace padrune
