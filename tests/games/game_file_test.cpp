// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "games/game_file.h"

#include "format/adv_file.h"
#include "platform/user_settings.h"
#include "support/acting_as.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#ifndef _WIN32
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;
using test::readAll;
using test::ShownBox;
using test::workedExampleFile;
using test::workedExampleStore;

// The filters every Save dialog is expected to show, in Qt's ";;" form; Save offers no spreadsheet
// type.
const QString kFilters = QStringLiteral("ADV files (*.adv);;All files (*)");
// Open reads a game exported as a spreadsheet too.
const QString kOpenFilters = QStringLiteral("ADV files (*.adv);;Spreadsheet files (*.csv);;All files (*)");

// A file in a folder of its own under the harness's folder; its path.
QString putFile(ProgramHarness &h, const QString &relativePath, const QByteArray &bytes)
{
    // The parent folders are made first so that writeRaw can create the file: "games/worked.adv"
    // makes "games".
    const QString path = h.path(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    test::writeRaw(path, bytes);
    return path;
}

QString folderOf(const QString &path)
{
    // The absolute folder holding the file, which the tests compare with the working folder after
    // an open or save.
    return QFileInfo(path).absolutePath();
}

// The worked example as the program holds it after opening its file.
ProgrammingStore openedWorkedExample()
{
    ProgrammingStore s = workedExampleStore();
    // After an open the store holds "Throttle" as its current control, so the bare worked example
    // would differ in this field alone.
    s.CurrentControl = QStringLiteral("Throttle");
    return s;
}

// The bytes Create writes for the program's store, from REGISTER.ADV in the working folder.
QByteArray createdBytes(ProgramHarness &h, ui::Form &editor)
{
    // Any form Create shows modally is unloaded at once, so choose returns instead of waiting on
    // it.
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    // A value for the caller to compare: a failure here shows as its own and as a difference.
    EXPECT_TRUE(choose(editor, "mnuCreate"));
    // The hook is cleared so that later modal forms in the test are not unloaded as well.
    h.forms.setModalHook({});
    // A relative name, so the file is read from the working folder, which an open has moved to the
    // game file's folder.
    return readAll(QString::fromLatin1(adv::kADVFileName));
}

// Something stored: WCS button 2 saved with one code, the button editor on screen.
[[nodiscard]] ::testing::AssertionResult storeAButton(ProgramHarness &h)
{
    // A failed choice is handed back with its own message, and the caller's ASSERT_TRUE stops
    // there.
    if (::testing::AssertionResult chosen = choose(h.mod->frmThrottle.get(), "mnuWCSButton2"); !chosen)
        return chosen;
    FrmWCS &f = h.mod->frmWCS.get();
    // One key in each of the three boxes gives the button a code, so the store holds something to
    // lose.
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown})
        test::typeText(box, QStringLiteral("k"));
    f.cmdSave->click();
    // Cleared so that the caller counts only the boxes its own steps show.
    h.dialogs.shown.clear();
    return ::testing::AssertionSuccess();
}

// Presses the keys in the editor, as the user does, with the window active.
void pressKeys(ui::Form &editor, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Made active first so that the key reaches the editor's own shortcuts, as it does for a user.
    QApplication::setActiveWindow(&editor);
    QTest::keyClick(editor.windowHandle(), key, modifiers);
}

QAction *entry(ui::Form &editor, const char *name)
{
    // Null when the editor has no action of that name, which recentEntries checks before asking
    // for visibility.
    return editor.findChild<QAction *>(QString::fromLatin1(name));
}

// The recent games as an editor's File menu lists them: the captions of the visible entries.
QStringList recentEntries(ui::Form &editor)
{
    QStringList captions;
    // Four entries at most; hidden ones are skipped, so the list holds only the filled entries in
    // menu order.
    for (const char *name : {"mnuRecent1", "mnuRecent2", "mnuRecent3", "mnuRecent4"}) {
        if (QAction *action = entry(editor, name); action && action->isVisible())
            captions.append(action->text());
    }
    return captions;
}

QString recentCaption(int number, const QString &path)
{
    // recentCaption(2, "/h/games/a.adv") gives "&2 /h/games/a.adv", with backslashes on Windows;
    // the "&2" makes 2 the access key.
    return QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(path));
}

TEST(OpenCommand, CtrlOOnTheButtonEditorOpensTheChosenFileAsADropDoes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Taken before the open, which moves the working folder; the dialog must start here.
    const QString startFolder = QDir::currentPath();
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    h.dialogs.shown.clear();
    // The answer the test's Open dialog gives: this file chosen.
    h.dialogs.files.push_back(file);

    pressKeys(f, Qt::Key_O, Qt::ControlModifier);

    // Nothing was stored: no question, straight to the file.
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::OpenFile);
    EXPECT_EQ(h.dialogs.shown[0].title, QStringLiteral("Open"));
    // For an Open dialog the default text is the folder it starts in.
    EXPECT_EQ(h.dialogs.shown[0].defaultText, startFolder);
    EXPECT_EQ(h.dialogs.shown[0].text, kOpenFilters);
    EXPECT_EQ(h.store(), openedWorkedExample());
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
    // After the open the button editor is gone and the throttle editor shows the opened game.
    EXPECT_FALSE(f.isVisible());
    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.optType1->isChecked());
    EXPECT_EQ(t.txtIncThrottle->text(), QStringLiteral("i1"));
    EXPECT_EQ(h.mod->gameFile(), file);
    EXPECT_EQ(h.mod->recentGames().files(), QStringList{file});
}

// One answer to the question and what must follow from it.
struct AskCase {
    const char *label;
    std::optional<QString> chosen;  // in the dialog; nullopt: Cancel
    // The answer given to the replace question, if it is asked.
    bool yes;
    // Whether the question is expected at all; Cancel in the dialog leaves nothing to ask about.
    bool asked;
    bool opened;
    friend void PrintTo(const AskCase &c, std::ostream *os) { *os << c.label; }
};

class OpenWithSomethingStored : public ::testing::TestWithParam<AskCase> {};

TEST_P(OpenWithSomethingStored, AsksTheDropsQuestionFirst)
{
    const AskCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    ASSERT_TRUE(storeAButton(h));
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    const ProgrammingStore before = h.store();
    const QString folder = QDir::currentPath();
    // An empty optional in the queue makes the dialog report Cancel.
    h.dialogs.files.push_back(c.chosen ? file : std::optional<QString>());
    // Queued in every case; after Cancel no question comes and it goes unused.
    h.dialogs.questions.push_back(c.yes);

    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuOpen"));

    // The dialog always comes first, since the question names the file chosen in it.
    ASSERT_EQ(h.dialogs.shown.size(), c.asked ? 2u : 1u);
    if (c.asked) {
        EXPECT_EQ(h.dialogs.shown[1].kind, ShownBox::Kind::Question);
        EXPECT_EQ(h.dialogs.shown[1].text, QStringLiteral("Replace the programming of Old with worked.adv?"));
    }
    if (c.opened) {
        EXPECT_EQ(h.store(), openedWorkedExample());
        EXPECT_TRUE(h.mod->frmThrottle->isVisible());
        EXPECT_EQ(h.mod->recentGames().files(), QStringList{file});
    } else {
        // On No or Cancel nothing moves: store, working folder, editor, recent list and game file
        // all stay.
        EXPECT_EQ(h.store(), before);
        EXPECT_EQ(QDir::currentPath(), folder);
        EXPECT_TRUE(h.mod->frmWCS->isVisible());
        EXPECT_TRUE(h.mod->recentGames().files().isEmpty());
        EXPECT_EQ(h.mod->gameFile(), QString());
    }
}

// The cancel case answers yes, to show that without a file no answer is taken.
INSTANTIATE_TEST_SUITE_P(Answers, OpenWithSomethingStored,
                         ::testing::Values(AskCase{"yes", QStringLiteral("chosen"), true, true, true},
                                           AskCase{"no", QStringLiteral("chosen"), false, true, false},
                                           AskCase{"cancelInTheDialog", std::nullopt, true, false, false}),
                         [](const auto &info) { return std::string(info.param.label); });

// The drop asks the same question, and likewise only when something is stored.
TEST(OpenCommand, NeitherOpenNorADropAsksWhenNothingIsStored)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    // What New leaves, a rate of 100 among it, is nothing to lose.
    h.dialogs.inputs.push_back(QStringLiteral("Old"));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuNew"));
    ASSERT_EQ(h.store().GameRate, QStringLiteral("100"));
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    h.dialogs.shown.clear();
    // Called directly with a path, with no dialog.
    h.mod->openGame(Editor::Throttle, file);
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(h.store(), openedWorkedExample());

    // With the file's programming held, the next one asks.
    h.dialogs.questions.push_back(false);
    // Answered No, so the second open changes nothing.
    h.mod->openGame(Editor::Throttle, file);
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    // The question now names Demo, the name taken from the opened file.
    EXPECT_EQ(h.dialogs.shown[0].text, QStringLiteral("Replace the programming of Demo with worked.adv?"));
}

// The working folder moves to the file's; a relative path still names the file it named.
TEST(OpenCommand, ARelativePathIsTakenFromTheFolderThatWasCurrent)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    // The relative name is resolved against the harness folder, the working folder at the start;
    // the game file and the recent entry hold the absolute path.
    h.mod->openGame(Editor::Throttle, QStringLiteral("games/worked.adv"));
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
    EXPECT_EQ(h.mod->gameFile(), file);
    EXPECT_EQ(h.mod->recentGames().files(), QStringList{file});
}

TEST(OpenCommand, AFileThatCannotBeReadIsRefusedAsADropIsAndChangesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    const QString notes = putFile(h, QStringLiteral("games/notes.adv"), "Buy milk\n");
    const QString folder = QDir::currentPath();
    h.dialogs.shown.clear();
    h.dialogs.files.push_back(notes);

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOpen"));

    // The Open dialog, then the message.
    ASSERT_EQ(h.dialogs.shown.size(), 2u);
    EXPECT_EQ(h.dialogs.shown[1].icon, ui::MessageIcon::Critical);
    // The message is "could not be opened", CR LF, then the reader's own reason with its line
    // number.
    EXPECT_EQ(h.dialogs.shown[1].text, QStringLiteral("The file %1 could not be opened!\r\nline 1: expected the header "
                                                      "'Rem This ADV file was created for the program: ' and the game "
                                                      "name")
                                           .arg(QDir::toNativeSeparators(notes)));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Old"));
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_TRUE(h.mod->recentGames().files().isEmpty());
    EXPECT_EQ(h.mod->gameFile(), QString());
}

TEST(FileDialogs, StartInTheFolderOfTheLastFileOpenedOrSaved)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    const QString elsewhere = h.path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);

    // Two answers: the file for the first Open, the new name for the first Save As; the two later
    // dialogs find none and are cancelled.
    h.dialogs.files = {file, elsewhere + QStringLiteral("/Copy.adv")};
    ASSERT_TRUE(choose(t, "mnuOpen"));
    ASSERT_TRUE(choose(t, "mnuSaveGameAs"));
    ASSERT_TRUE(choose(t, "mnuOpen"));        // cancelled
    ASSERT_TRUE(choose(t, "mnuSaveGameAs"));  // cancelled

    // Only the file dialogs and what they offer: the starting folder for Open, the full suggested
    // path for Save.
    std::vector<std::pair<ShownBox::Kind, QString>> dialogs;
    for (const ShownBox &box : h.dialogs.shown) {
        if (box.kind == ShownBox::Kind::OpenFile || box.kind == ShownBox::Kind::SaveFile)
            dialogs.emplace_back(box.kind, box.defaultText);
    }
    using K = ShownBox::Kind;
    // The first Open starts in the harness folder; each later dialog starts where the last file
    // was opened or saved.
    const std::vector<std::pair<ShownBox::Kind, QString>> expected{
        {K::OpenFile, h.dir.path()},
        {K::SaveFile, folderOf(file) + QStringLiteral("/Demo.adv")},
        {K::OpenFile, elsewhere},
        {K::SaveFile, elsewhere + QStringLiteral("/Demo.adv")},
    };
    EXPECT_EQ(dialogs, expected);
    // Saving elsewhere leaves the working folder, where Create writes, as it was.
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
}

// The Done-when path: Save Game As from the button editor writes what Create writes.
TEST(SaveGameAs, WritesWhatCreateWritesUnderTheNameChosenWithAdvAdded)
{
    ProgramHarness h;
    // The slash in the game name becomes an underscore in the offered file name, while the file's
    // header keeps the name as it is.
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("F/A-18 Falcon")));
    ASSERT_TRUE(storeAButton(h));
    FrmWCS &f = h.mod->frmWCS.get();
    const QString out = h.path(QStringLiteral("out"));
    QDir().mkpath(out);
    // Typed without an extension, so ".adv" is added.
    h.dialogs.files.push_back(out + QStringLiteral("/Falcon"));

    ASSERT_TRUE(choose(f, "mnuSaveGameAs"));

    // The dialog alone: the safe name offered in the working folder, no notice afterwards.
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::SaveFile);
    EXPECT_EQ(h.dialogs.shown[0].title, QStringLiteral("Save Game As"));
    EXPECT_EQ(h.dialogs.shown[0].defaultText, h.path(QStringLiteral("F_A-18 Falcon.adv")));
    EXPECT_EQ(h.dialogs.shown[0].text, kFilters);
    const QString saved = out + QStringLiteral("/Falcon.adv");
    const QByteArray bytes = readAll(saved);
    EXPECT_TRUE(bytes.startsWith("Rem This ADV file was created for the program: F/A-18 Falcon\r\n"));
    // createdBytes runs Create on the same store, so this compares the two writers' output byte
    // for byte.
    EXPECT_EQ(bytes, createdBytes(h, f));
    EXPECT_EQ(h.mod->gameFile(), saved);
    EXPECT_EQ(h.mod->recentGames().files(), QStringList{saved});
    EXPECT_TRUE(f.isVisible());
}

TEST(SaveGameAs, AdvIsAddedOnlyWhenNoExtensionIsTyped)
{
    struct Case {
        const char *typed;
        const char *saved;
    };
    // Only the last name counts: ".old" in a folder and a leading dot are no extension, "4.0" and
    // ".Alley" get ".adv", and ".txt" and ".v2" are kept.
    for (const Case &c :
         {Case{"/g/Falcon", "/g/Falcon.adv"}, Case{"/g/Falcon 4.0", "/g/Falcon 4.0.adv"},
          Case{"/g/Falcon 4.0 Allied Force", "/g/Falcon 4.0 Allied Force.adv"}, Case{"/g/Falcon.adv", "/g/Falcon.adv"},
          Case{"/g/FALCON.ADV", "/g/FALCON.ADV"}, Case{"/g/Falcon.txt", "/g/Falcon.txt"},
          Case{"/g/Falcon.v2", "/g/Falcon.v2"}, Case{"/g/Mig.Alley", "/g/Mig.Alley.adv"},
          Case{"/g/.profile", "/g/.profile.adv"}, Case{"/g.old/Falcon", "/g.old/Falcon.adv"}}) {
        // Checked directly, with no dialog.
        EXPECT_EQ(withGameFileExtension(QString::fromLatin1(c.typed)), QString::fromLatin1(c.saved)) << c.typed;
    }
}

TEST(SaveGameAs, AnExistingFileIsReplacedOnlyAfterYesAndNoBringsTheDialogBack)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(storeAButton(h));
    FrmWCS &f = h.mod->frmWCS.get();
    // A file that already has the name the typed path gets once ".adv" is added.
    const QString existing = putFile(h, QStringLiteral("out/Falcon.adv"), "kept\r\n");
    const QString typed = h.path(QStringLiteral("out/Falcon"));

    // No, then Cancel: the file stays as it was.
    h.dialogs.files = {typed};
    // No to the question, and no second name queued, so the dialog that comes back is cancelled.
    h.dialogs.questions = {false};
    ASSERT_TRUE(choose(f, "mnuSaveGameAs"));
    // The dialog, the question, then the dialog again.
    ASSERT_EQ(h.dialogs.shown.size(), 3u);
    EXPECT_EQ(h.dialogs.shown[1].kind, ShownBox::Kind::Question);
    EXPECT_EQ(h.dialogs.shown[1].text, QStringLiteral("Falcon.adv already exists.\r\nDo you want to replace it?"));
    EXPECT_EQ(h.dialogs.shown[2].kind, ShownBox::Kind::SaveFile);
    // The dialog comes back offering the whole name found to exist, extension included.
    EXPECT_EQ(h.dialogs.shown[2].defaultText, existing);
    EXPECT_EQ(readAll(existing), QByteArray("kept\r\n"));
    EXPECT_EQ(h.mod->gameFile(), QString());
    EXPECT_TRUE(h.mod->recentGames().files().isEmpty());

    // Yes: replaced whole, with what Create writes.
    h.dialogs.shown.clear();
    h.dialogs.files = {typed};
    h.dialogs.questions = {true};
    ASSERT_TRUE(choose(f, "mnuSaveGameAs"));
    // The dialog and the question only: Yes does not bring the dialog back.
    EXPECT_EQ(h.dialogs.shown.size(), 2u);
    EXPECT_EQ(readAll(existing), createdBytes(h, f));
    EXPECT_EQ(h.mod->gameFile(), existing);
}

// One way a save can fail and what the user must be told.
struct FailureCase {
    const char *label;
    // Also makes whatever is in the way at the target.
    std::function<QString(ProgramHarness &)> prepare;  // gives the path typed
    // Whether the replace question comes first, which it does only when a file stands at the
    // target.
    bool asked;
    // The text after CR LF in the message; a function since the path it names depends on the
    // harness folder.
    std::function<QString(ProgramHarness &)> reason;
    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.label; }
};

class SaveGameAsFailing : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveGameAsFailing, SaysWhyLeavesWhatWasThereAndNamesNoFile)
{
    const FailureCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    const QString typed = c.prepare(h);
    // Where the program will try to write: the typed path with ".adv" added when needed.
    const QString target = withGameFileExtension(typed);
    // Kept to show afterwards that the failed save left the target as it was.
    const QByteArray before = readAll(target);
    h.dialogs.shown.clear();
    h.dialogs.files = {typed};
    // Yes to any question, so the write is really tried.
    h.dialogs.questions = {true};

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuSaveGameAs"));

    // The dialog, the question when asked, then the message; the earlier boxes were cleared.
    ASSERT_EQ(h.dialogs.shown.size(), c.asked ? 3u : 2u);
    // The message is always the last box shown.
    const ShownBox &message = h.dialogs.shown.back();
    EXPECT_EQ(message.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(
        message.text,
        QStringLiteral("The file %1 could not be saved!\r\n%2").arg(QDir::toNativeSeparators(target), c.reason(h)));
    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(h.mod->gameFile(), QString());
    EXPECT_TRUE(h.mod->recentGames().files().isEmpty());
    EXPECT_TRUE(h.mod->frmThrottle->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Places, SaveGameAsFailing,
    ::testing::Values(FailureCase{"readOnlyFile",
                                  [](ProgramHarness &h) {
                                      const QString path = putFile(h, QStringLiteral("Falcon.adv"), "kept\r\n");
                                      // Readable by its owner alone, so the write is refused.
                                      QFile::setPermissions(path, QFileDevice::ReadOwner);
                                      return h.path(QStringLiteral("Falcon"));
                                  },
                                  true, [](ProgramHarness &) { return QStringLiteral("The file is read-only."); }},
                      FailureCase{"folderInTheFilesPlace",
                                  [](ProgramHarness &h) {
                                      // A folder where the file should go; the name already ends
                                      // in ".adv", so nothing is added.
                                      QDir().mkpath(h.path(QStringLiteral("Falcon.adv")));
                                      return h.path(QStringLiteral("Falcon.adv"));
                                  },
                                  false, [](ProgramHarness &) { return QStringLiteral("Is a directory"); }},
                      FailureCase{"folderGone",
                                  [](ProgramHarness &h) { return h.path(QStringLiteral("gone/Falcon.adv")); }, false,
                                  [](ProgramHarness &h) {
                                      return QStringLiteral("The folder %1 no longer exists.")
                                          .arg(QDir::toNativeSeparators(h.path(QStringLiteral("gone"))));
                                  }}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(SaveGame, WritesAgainWithoutAQuestionToTheFileLastOpenedOrSavedAndAfterNewAsksForAName)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();

    // No file yet: Save Game is Save Game As.
    ASSERT_TRUE(choose(t, "mnuSaveGame"));
    ASSERT_EQ(h.dialogs.shown.size(), 2u);
    EXPECT_EQ(h.dialogs.shown[1].kind, ShownBox::Kind::SaveFile);

    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    // The open makes this the game's file.
    h.mod->openGame(Editor::Throttle, file);
    ASSERT_TRUE(choose(t, "mnuWCSButton2"));
    FrmWCS &f = h.mod->frmWCS.get();
    test::typeText(f.txtUp, QStringLiteral("k"));
    test::typeText(f.txtMid, QStringLiteral("m"));
    test::typeText(f.txtDown, QStringLiteral("n"));
    f.cmdSave->click();
    h.dialogs.shown.clear();

    // Written straight to the opened file, with no dialog and no question.
    ASSERT_TRUE(choose(f, "mnuSaveGame"));
    EXPECT_TRUE(h.dialogs.shown.empty());
    const QByteArray saved = readAll(file);
    // Differs from the opened file since button 2 was changed.
    EXPECT_NE(saved, workedExampleFile());
    EXPECT_EQ(saved, createdBytes(h, f));

    // A new game is not written over the last one's file.
    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    // New forgets the game's file.
    ASSERT_TRUE(choose(f, "mnuNew"));
    h.dialogs.shown.clear();
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuSaveGame"));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::SaveFile);
    // The dialog offers the new game's name in the last file's folder.
    EXPECT_EQ(h.dialogs.shown[0].defaultText, folderOf(file) + QStringLiteral("/Next.adv"));
    // The old game's file is untouched.
    EXPECT_EQ(readAll(file), saved);
}

// Save Game on a file that cannot be written says why, keeps the file and stays its file.
TEST(SaveGame, AFailedWriteSaysWhyAndKeepsTheFile)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    const QString file = putFile(h, QStringLiteral("games/worked.adv"), workedExampleFile());
    h.mod->openGame(Editor::Throttle, file);
    // Made read-only after the open, so the open itself succeeded.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuSaveGame"));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].text, QStringLiteral("The file %1 could not be saved!\r\nThe file is read-only.")
                                           .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(readAll(file), workedExampleFile());
    // The failed save leaves this still the game's file.
    EXPECT_EQ(h.mod->gameFile(), file);
}

#ifndef _WIN32
// The names in a folder as the system's bytes (Qt's listing gives them as text, where two names
// that are no valid text can look alike).
QList<QByteArray> namesIn(const QByteArray &folder)
{
    // A deleter so that closedir runs on every way out; when opendir fails the pointer is null,
    // the loop never runs and the list is empty.
    struct CloseDir {
        void operator()(DIR *dir) const { ::closedir(dir); }
    };
    QList<QByteArray> names;
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.constData()));
    while (dir) {
        const dirent *entry = ::readdir(dir.get());
        if (!entry)
            break;
        // Kept as the raw bytes, undecoded.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    return names;
}

QByteArray bytesOf(const QByteArray &name)
{
    // One read of at most 4096 bytes into a zeroed buffer, trimmed to the count read.
    QByteArray bytes(4096, '\0');
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd < 0 ? -1 : ::read(fd, bytes.data(), size_t(bytes.size()));
    if (fd >= 0)
        ::close(fd);
    // A failed open or read gives a marker text rather than an empty array.
    return n < 0 ? QByteArray("<unreadable>") : bytes.left(n);
}

// A name is bytes to the system, and one in another encoding is no valid text: the game keeps
// those bytes from the open to Save Game and in the recent list, never a name of its own making.
TEST(SaveGame, AGameOpenedByANameThatIsNoValidTextIsSavedToThatFile)
{
    // The settings in their own folder, so the second harness reads the same recent list.
    QTemporaryDir settingsDir;
    platform::UserSettings settings(settingsDir.filePath(QStringLiteral("padrune.conf")));
    ProgramHarness h(settings);
    const QByteArray folder = QFile::encodeName(h.path(QStringLiteral("games")));
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Byte 0xE9 on its own is no valid UTF-8, so no QString names this file.
    const QByteArray name = folder + "/caf\xe9.adv";
    // Qt's tidying names files by their text, which cannot name this one.
    struct RemovedAtTheEnd {
        QByteArray name;
        ~RemovedAtTheEnd() { ::unlink(name.constData()); }
    } removed{name};
    // O_EXCL fails if the name already exists.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray bytes = workedExampleFile();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    // Started with the bytes of the name; the queued input is the name asked at Continue, so the
    // game becomes Renamed.
    ASSERT_TRUE(h.mod->start(name));
    h.dialogs.inputs.push_back(QStringLiteral("Renamed"));
    h.mod->frmIntro->cmdContinue_Click();

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuSaveGame"));

    // Only the name box: no error message came.
    EXPECT_EQ(h.dialogs.shown.size(), 1u) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    // Exactly one entry with the same bytes: no second file was made under a decoded name.
    EXPECT_EQ(namesIn(folder), QList<QByteArray>{"caf\xe9.adv"});
    EXPECT_TRUE(bytesOf(name).contains("Renamed"));
    EXPECT_EQ(h.mod->gameFileName(), name);

    // The next run finds it by the same bytes, and by no other name.
    h.mod->ExitProgram();
    ProgramHarness next(settings);
    ASSERT_TRUE(next.startAndContinue(QStringLiteral("Next")));
    ASSERT_TRUE(choose(next.mod->frmThrottle.get(), "mnuRecent1"));
    EXPECT_EQ(next.store().GameName, QStringLiteral("Renamed"))
        << next.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(next.mod->gameFileName(), name);
    EXPECT_EQ(namesIn(folder), QList<QByteArray>{"caf\xe9.adv"});
}
#endif

// The Done-when path: opened with Ctrl+O and saved as Falcon.adv from the button editor, the
// file is "&1" in both editors' File menus after a restart, and choosing it opens it again.
TEST(RecentGames, ASavedGameIsTheFirstInBothEditorsAfterARestartAndReopens)
{
    QTemporaryDir settingsDir;
    const QString settingsFile = settingsDir.filePath(QStringLiteral("padrune.conf"));
    QString worked;
    QString falcon;
    {
        platform::UserSettings settings(settingsFile);
        ProgramHarness h(settings);
        ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
        // Kept beyond the harness's own folder, which goes with it.
        worked = settingsDir.filePath(QStringLiteral("worked.adv"));
        falcon = settingsDir.filePath(QStringLiteral("Falcon.adv"));
        test::writeRaw(worked, workedExampleFile());
        ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
        // The first answer is for Ctrl+O, the second for Save As, with ".adv" left for the program
        // to add.
        h.dialogs.files = {worked, settingsDir.filePath(QStringLiteral("Falcon"))};
        // The open leaves the throttle editor showing, so button 1 is chosen again before Save As.
        pressKeys(h.mod->frmWCS.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(h.store(), openedWorkedExample());
        ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
        ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuSaveGameAs"));
        // The store was not changed, so the saved file matches the worked example file.
        ASSERT_EQ(readAll(falcon), workedExampleFile());
        EXPECT_EQ(recentEntries(h.mod->frmWCS.get()),
                  (QStringList{recentCaption(1, falcon), recentCaption(2, worked)}));
    }

    platform::UserSettings settings(settingsFile);
    ProgramHarness h(settings);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("New")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    FrmWCS &f = h.mod->frmWCS.get();
    // Both editors show the same list after the restart.
    for (ui::Form *editor : std::initializer_list<ui::Form *>{&t, &f}) {
        EXPECT_EQ(recentEntries(*editor), (QStringList{recentCaption(1, falcon), recentCaption(2, worked)}))
            << editor->objectName().toStdString();
        // The separator line shows when the list has entries.
        EXPECT_TRUE(entry(*editor, "mnuRecentLine")->isVisible());
        // The tooltip is the bare path, without the access key prefix.
        EXPECT_EQ(entry(*editor, "mnuRecent1")->toolTip(), QDir::toNativeSeparators(falcon));
    }
    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    // Overwritten with text that is no game, so opening the wrong entry would fail.
    test::writeRaw(worked, "changed\r\n");  // only Falcon.adv may be read
    ASSERT_TRUE(choose(f, "mnuRecent1"));
    EXPECT_EQ(h.store(), openedWorkedExample());
    // The working folder moves to Falcon.adv's folder.
    EXPECT_EQ(QDir::currentPath(), settingsDir.path());
    EXPECT_TRUE(t.isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(h.mod->gameFile(), falcon);
}

TEST(RecentGames, AFileThatHasGoneIsTakenOffTheListOfBothEditorsWithAMessage)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString a = putFile(h, QStringLiteral("games/a.adv"), workedExampleFile());
    const QString b = putFile(h, QStringLiteral("games/b.adv"), workedExampleFile());
    // The first open asks nothing; the second asks because a's programming is held, and Yes is
    // queued for it.
    h.mod->openGame(Editor::Throttle, a);
    h.dialogs.questions.push_back(true);
    h.mod->openGame(Editor::Throttle, b);
    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    // Newest first: b, then a.
    ASSERT_EQ(recentEntries(t), (QStringList{recentCaption(1, b), recentCaption(2, a)}));
    // a is now the second entry, mnuRecent2.
    QFile::remove(a);
    const ProgrammingStore before = h.store();
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(f, "mnuRecent2"));

    // Only the message: the missing file is found before any replace question.
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown[0].text,
              QStringLiteral("The file %1 could not be opened!\r\nIt no longer exists, and has "
                             "been removed from the list of recent games.")
                  .arg(QDir::toNativeSeparators(a)));
    EXPECT_EQ(h.store(), before);
    EXPECT_TRUE(f.isVisible());
    // The entry leaves both editors' menus, not only the one used.
    for (ui::Form *editor : std::initializer_list<ui::Form *>{&t, &f})
        EXPECT_EQ(recentEntries(*editor), QStringList{recentCaption(1, b)}) << editor->objectName().toStdString();

    // The last one gone, the list and its line go from the menu.
    QFile::remove(b);
    ASSERT_TRUE(choose(f, "mnuRecent1"));
    EXPECT_TRUE(recentEntries(f).isEmpty());
    EXPECT_FALSE(entry(f, "mnuRecentLine")->isVisible());
    EXPECT_TRUE(entry(f, "mnuFileLine")->isVisible());
}

// A folder the user may not enter says nothing about whether the file is there: the entry
// stays, and the user hears why the file cannot be opened. Only a file that is not there goes.
TEST(RecentGames, AFileInAFolderTheUserCannotEnterStaysListedWithTheReason)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString file = putFile(h, QStringLiteral("locked/a.adv"), workedExampleFile());
    h.mod->openGame(Editor::Throttle, file);
    ASSERT_EQ(recentEntries(t), QStringList{recentCaption(1, file)});
    // The way there open to everybody, the last folder to its owner alone.
    const auto everybody = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(h.dir.path(), everybody));
    // The folder holding the file admits its owner alone, so another user cannot tell whether
    // a.adv is there.
    ASSERT_TRUE(QFile::setPermissions(folderOf(file),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const ProgrammingStore before = h.store();
    h.dialogs.shown.clear();
    {
        // A user who is nobody in every way: a real user's checks are all refused alike.
        const test::ActingAs nobody(test::nobodyUid(), test::nobodyGid(), test::ActingAs::Ids::RealToo);
        // When that user cannot be taken on, the test is skipped with the reason given.
        if (!nobody.active())
            GTEST_SKIP() << nobody.why().toStdString();
        ASSERT_TRUE(choose(t, "mnuRecent1"));
    }

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(
        h.dialogs.shown[0].text,
        QStringLiteral("The file %1 could not be opened!\r\nPermission denied").arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(h.store(), before);
    // The entry stays, since the file may still be there.
    EXPECT_EQ(recentEntries(t), QStringList{recentCaption(1, file)});
}

TEST(RecentGames, FourAtMostNewestFirstAndAnAmpersandIsNoAccessKey)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    QStringList opened;
    // Five files opened; prepend keeps the list newest first, so opened[i] should be entry i+1 and
    // 1.adv falls off.
    for (const char *name : {"1.adv", "2.adv", "R&D.adv", "4.adv", "5.adv"}) {
        opened.prepend(putFile(h, QStringLiteral("games/") + QString::fromLatin1(name), workedExampleFile()));
        h.dialogs.questions.push_back(true);
        h.mod->openGame(Editor::Throttle, opened.front());
    }
    const QString folder = QDir::toNativeSeparators(h.path(QStringLiteral("games")));
    EXPECT_EQ(
        recentEntries(h.mod->frmThrottle.get()),
        (QStringList{recentCaption(1, opened[0]), recentCaption(2, opened[1]),
                     QStringLiteral("&3 %1%2R&&D.adv").arg(folder, QDir::separator()), recentCaption(4, opened[3])}));
}

// The real dialogs, as the program shows them: Qt's own file dialog on this platform.
class RealFileDialogs : public ::testing::Test {
protected:
    // h is built before real, as members are built in declaration order, and the body uses both.
    RealFileDialogs() : real(QStringLiteral("Padrune for Windows95"))
    {
        real.showOver(h.forms);
        // The harness shows the real file dialogs instead of its queued answers.
        h.dialogs.realFiles = &real;
        // Runs as each box is shown; for a file dialog the answer is queued to the event loop so
        // it comes once the dialog waits for the user.
        h.dialogs.whileOpen = [this](const ShownBox &box) {
            if (box.kind == ShownBox::Kind::OpenFile || box.kind == ShownBox::Kind::SaveFile)
                QTimer::singleShot(0, qApp, [this] { answer(); });
            else if (box.kind == ShownBox::Kind::Question)
                modalWhileAsked = QApplication::activeModalWidget();
        };
    }

    // Types the next answer into the dialog waiting for the user, and Return; Cancel when
    // there is none.
    void answer()
    {
        // The dialog now waiting must be a file dialog.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The name box of Qt's own dialog, found by its object name.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Recorded before answering, so a test sees what the dialog offered.
        seen.push_back({dialog->directory().absolutePath(), dialog->nameFilters(), dialog->selectedNameFilter(),
                        edit->text(), dialog->parentWidget()});
        if (answers.empty()) {
            // No answer left: rejected, as Cancel.
            dialog->reject();
            return;
        }
        const QString name = answers.front();
        answers.pop_front();
        // A question of the dialog's own would come now, inside Return: noted and refused.
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                dialogAskedItself = true;
                box->reject();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        });
        edit->setText(name);
        // Return accepts the typed name, as the user does.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // What one dialog showed when it came up.
    struct Seen {
        QString folder;
        QStringList filters;
        // The filter selected as the dialog came up.
        QString filter;
        // The name offered in the name box.
        QString name;
        // Checks that the dialog sits over the editor that asked for it.
        QWidget *parent = nullptr;
    };
    std::vector<Seen> seen;
    std::deque<QString> answers;
    QWidget *modalWhileAsked = nullptr;
    bool dialogAskedItself = false;

    ProgramHarness h;
    ui::QtDialogs real;
};

TEST_F(RealFileDialogs, OpenShowsTheDialogInTheWorkingFolderAndOpensTheFileTyped)
{
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString file = putFile(h, QStringLiteral("worked.adv"), workedExampleFile());
    // A bare name, taken in the folder the dialog shows.
    answers = {QStringLiteral("worked.adv")};

    ASSERT_TRUE(choose(t, "mnuOpen"));

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].folder, h.dir.path());
    // Three filters in order, the ADV one selected first.
    EXPECT_EQ(seen[0].filters, (QStringList{"ADV files (*.adv)", "Spreadsheet files (*.csv)", "All files (*)"}));
    EXPECT_EQ(seen[0].filter, QStringLiteral("ADV files (*.adv)"));
    // The dialog is parented to the editor whose menu was used.
    EXPECT_EQ(seen[0].parent, &t);
    EXPECT_EQ(h.store(), openedWorkedExample());
    EXPECT_EQ(h.mod->gameFile(), file);
    EXPECT_TRUE(t.isVisible());
}

// The dialog itself asks nothing about a file that exists: the program does, once it knows the
// whole name, extension included, so that no file is ever replaced without a question.
TEST_F(RealFileDialogs, SaveGameAsOffersTheGameNameAndOnlyTheProgramAsksBeforeReplacing)
{
    // The colon in the game name becomes an underscore in the name offered.
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon: Allied Force")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString existing = putFile(h, QStringLiteral("Falcon.adv"), "kept\r\n");
    answers = {QStringLiteral("Falcon.adv")};
    // No to the program's question, and no second name, so the dialog that comes back is
    // cancelled.
    h.dialogs.questions = {false};

    ASSERT_TRUE(choose(t, "mnuSaveGameAs"));

    // The dialog asked nothing of its own about the existing file.
    EXPECT_FALSE(dialogAskedItself);
    ASSERT_EQ(seen.size(), 2u);  // No brings the dialog back, offering the name chosen
    EXPECT_EQ(seen[0].folder, h.dir.path());
    EXPECT_EQ(seen[0].name, QStringLiteral("Falcon_ Allied Force.adv"));
    // The dialog comes back with the name chosen.
    EXPECT_EQ(seen[1].name, QStringLiteral("Falcon.adv"));
    ASSERT_EQ(h.dialogs.shown.size(), 4u);  // the name, the dialog, the question, the dialog again
    // The program's question comes after the dialog closed, once the full name is known.
    EXPECT_EQ(h.dialogs.shown[2].text, QStringLiteral("Falcon.adv already exists.\r\nDo you want to replace it?"));
    // No file dialog was modal while the question was asked.
    EXPECT_EQ(modalWhileAsked, nullptr);
    // After No the existing file is kept as it was.
    EXPECT_EQ(readAll(existing), QByteArray("kept\r\n"));
}

}  // namespace
}  // namespace padrune
