// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "games/recovery.h"

#include "format/adv_file.h"
#include "format/adv_writer.h"
#include "format/code_page.h"
#include "platform/file_name.h"
#include "platform/read_file.h"
#include "shell/editor_menu.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;
using test::readAll;
using test::ShownBox;

// Stores a button control with its three codes and an Up remark, chosen from the throttle
// editor.
[[nodiscard]] ::testing::AssertionResult storeButton(ProgramHarness &h, const char *entryOnThrottle,
                                                     const QString &code)
{
    if (h.mod->frmWCS.loaded() && h.mod->frmWCS->isVisible()) {
        if (::testing::AssertionResult back = choose(h.mod->frmWCS.get(), "mnuWCSThrottle"); !back)
            return back;
    }
    if (::testing::AssertionResult chosen = choose(h.mod->frmThrottle.get(), entryOnThrottle); !chosen)
        return chosen;
    FrmWCS &f = h.mod->frmWCS.get();
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown})
        test::typeText(box, code);
    test::typeText(f.txtUpRemark, QStringLiteral("remark ") + code);
    f.cmdSave->click();
    return ::testing::AssertionSuccess();
}

QAction *entry(ui::Form &editor, const QString &name)
{
    return editor.findChild<QAction *>(name);
}

// The kept games as an editor's submenu lists them; empty while the submenu is hidden.
QStringList keptEntries(ui::Form &editor)
{
    QStringList captions;
    if (!entry(editor, QStringLiteral("mnuRecover"))->isVisible())
        return captions;
    for (int n = 1; n <= RecoveryFolder::kKeptGames; ++n) {
        if (QAction *action = entry(editor, QStringLiteral("mnuRecover%1").arg(n)); action->isVisible())
            captions.append(action->text());
    }
    return captions;
}

// The game as Create writes it, for a store.
QByteArray fileOf(const ProgrammingStore &store)
{
    return adv::tryEncode(adv::formatADV(store)).value_or("<not encodable>");
}

QByteArray created(ProgramHarness &h, ui::Form &editor)
{
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    EXPECT_TRUE(choose(editor, "mnuCreate"));
    h.forms.setModalHook({});
    return readAll(QString::fromLatin1(adv::kADVFileName));
}

QStringList keptFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files);
}

// The files kept while the program runs, once what it asked its writer is on disk.
QStringList keptFiles(ProgramHarness &h)
{
    h.mod->recovery()->finishWrites();
    return keptFiles(h.recoveryFolder());
}

// Done when: two controls programmed, Exit; the next start lists the game, and chosen it comes
// back, a game of no file, which Create writes with both controls.
TEST(Recovery, WhatExitLeavesInNoFileComesBackAtTheNextStartAsAGameOfNoFile)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    ProgrammingStore programmed;
    {
        ProgramHarness h(folder);
        ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
        ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
        // Kept at once, not only at the end: a crash now would leave it too.
        ASSERT_EQ(keptFiles(h).size(), 1);
        ASSERT_TRUE(storeButton(h, "mnuWCSButton2", QStringLiteral("b")));
        programmed = h.store();
        ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuExit"));
        ASSERT_TRUE(h.mod->ended());
        EXPECT_TRUE(h.dialogs.shown.size() == 1u);  // the name box alone: Exit asks nothing
    }

    ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Other")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_EQ(h.mod->keptGames().size(), 1);
    EXPECT_EQ(keptEntries(t), QStringList{QStringLiteral("&1 ") + keptGameCaption(h.mod->keptGames()[0])});
    EXPECT_TRUE(keptEntries(t)[0].startsWith(QStringLiteral("&1 Demo, ")));
    EXPECT_FALSE(keptEntries(t)[0].contains(QStringLiteral("unsaved typing")));
    EXPECT_EQ(keptEntries(h.mod->frmWCS.get()), keptEntries(t));
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(t, "mnuRecover1"));

    EXPECT_TRUE(h.dialogs.shown.empty());  // nothing was stored: no question
    ProgrammingStore expected = programmed;
    expected.CurrentControl = QStringLiteral("Throttle");
    EXPECT_EQ(h.store(), expected);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(h.mod->gameFile(), QString());
    EXPECT_TRUE(keptEntries(t).isEmpty());  // the programming now, no kept game
    EXPECT_EQ(created(h, t), fileOf(programmed));
    h.dialogs.shown.clear();
    ASSERT_TRUE(choose(t, "mnuSaveGame"));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::SaveFile);
}

// Done when: the same after New with Cancel at the name box, in the same run.
TEST(Recovery, NewWithCancelKeepsTheLastGameForRecovery)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton2", QStringLiteral("b")));
    const ProgrammingStore programmed = h.store();
    h.dialogs.inputs.push_back(std::nullopt);
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(t.isVisible());
    ASSERT_EQ(h.store().GameName, QString());
    ASSERT_EQ(keptEntries(t).size(), 1);
    EXPECT_TRUE(keptEntries(t)[0].startsWith(QStringLiteral("&1 Demo, ")));
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(t, "mnuRecover1"));

    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(adv::formatADV(h.store()), adv::formatADV(programmed));
    EXPECT_EQ(created(h, t), fileOf(programmed));
}

// A game in a file, as the file holds it, and a store that holds nothing, are not kept;
// anything else is, up to the moment it is in a file again.
TEST(Recovery, OnlyWhatIsInNoFileIsKept)
{
    ProgramHarness h;
    const QString folder = h.recoveryFolder();
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_TRUE(keptFiles(h).isEmpty()) << "a name alone";

    const QString file = h.path(QStringLiteral("worked.adv"));
    test::writeRaw(file, test::workedExampleFile());
    h.mod->openGame(Editor::Throttle, file);
    ASSERT_EQ(h.mod->gameFile(), file);
    EXPECT_TRUE(keptFiles(h).isEmpty()) << "a game as its file holds it";

    ASSERT_TRUE(storeButton(h, "mnuWCSButton6", QStringLiteral("x")));
    EXPECT_EQ(keptFiles(h).size(), 1) << "a game changed since its file";
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuSaveGame"));
    EXPECT_TRUE(keptFiles(h).isEmpty()) << "the game saved";

    // Work in no file gives way to an open: it is kept, the opened game is not.
    ASSERT_TRUE(storeButton(h, "mnuWCSButton5", QStringLiteral("y")));
    const ProgrammingStore changed = h.store();
    h.dialogs.questions.push_back(true);
    h.mod->openGame(Editor::Throttle, file);
    ASSERT_EQ(h.mod->keptGames().size(), 1);
    EXPECT_EQ(keptFiles(h).size(), 1);
    ASSERT_TRUE(choose(t, "mnuExit"));
    EXPECT_EQ(keptFiles(h).size(), 1);
    const RecoveryRead kept = RecoveryFolder(folder).read(QDir(folder).filePath(keptFiles(folder)[0]));
    ASSERT_TRUE(kept.state) << kept.reason.toStdString();
    ProgrammingStore expected = changed;
    expected.CurrentControl.clear();
    EXPECT_EQ(kept.state->store, expected);
}

// What is typed in the boxes and not saved is kept a moment after the typing stops, as a crash
// would leave it; recovered, it is in its boxes again, shown and not stored.
TEST(Recovery, TypingIsKeptAMomentAfterItStopsAndComesBackInItsBoxesUnsaved)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    {
        ProgramHarness h(folder);
        ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
        FrmThrottle &t = h.mod->frmThrottle.get();
        t.txtRate->clear();
        test::typeText(t.txtRate, QStringLiteral("50"));
        ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
        ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuButton2"));
        FrmWCS &f = h.mod->frmWCS.get();
        test::typeText(f.txtUp, QStringLiteral("typed"));
        test::typeText(f.txtUpRemark, QStringLiteral("not saved"));
        const QString file = h.mod->recovery()->currentFile();
        ASSERT_FALSE(file.isEmpty());
        // Read as the program reads its kept games, sharing the file with its writer: a reader
        // that does not let Windows replace the file would make the write it waits for fail.
        ASSERT_TRUE(QTest::qWaitFor(
            [&file] {
                return platform::readRegularFile(platform::fileNameBytes(file), 1 << 20).bytes.contains("not saved");
            },
            5000));

        // What a crash leaves now.
        const RecoveryRead kept = RecoveryFolder(folder).read(file);
        ASSERT_TRUE(kept.state) << kept.reason.toStdString();
        ASSERT_TRUE(kept.state->buttons);
        EXPECT_EQ(kept.state->buttons->control, ControlId::WCS2);
        EXPECT_EQ(kept.state->buttons->texts[0], QStringLiteral("typed"));
        EXPECT_EQ(kept.state->buttons->texts[1], QStringLiteral("not saved"));
        ASSERT_TRUE(kept.state->throttle);
        EXPECT_EQ((*kept.state->throttle)[0], QStringLiteral("50"));
        EXPECT_EQ(kept.state->store.rocker(ControlId::WCS2), RockerSet{});
        EXPECT_EQ(kept.state->store.rocker(ControlId::WCS1).Up, QStringLiteral("a"));
    }

    ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Other")));
    ASSERT_EQ(keptEntries(h.mod->frmThrottle.get()).size(), 1);
    EXPECT_TRUE(keptEntries(h.mod->frmThrottle.get())[0].endsWith(QStringLiteral(", with unsaved typing")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuRecover1"));

    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(h.mod->frmThrottle->isVisible());
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("WCS2"));
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 2 - Demo"));
    EXPECT_EQ(f.txtUp->text(), QStringLiteral("typed"));
    EXPECT_EQ(f.txtUpRemark->text(), QStringLiteral("not saved"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS2), RockerSet{});  // shown, not stored
    EXPECT_EQ(h.mod->frmThrottle->txtRate->text(), QStringLiteral("50"));
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).Up, QStringLiteral("a"));

    // The user's Save stores it, as always.
    test::typeText(f.txtMid, QStringLiteral("m"));
    test::typeText(f.txtDown, QStringLiteral("d"));
    f.cmdSave->click();
    EXPECT_EQ(h.store().rocker(ControlId::WCS2).Up, QStringLiteral("typed"));

    // The throttle's typing came back too: its editor shows it when it first comes back, where
    // a switch to it would otherwise fill its boxes from the store.
    ASSERT_TRUE(choose(f, "mnuWCSThrottle"));
    EXPECT_EQ(h.mod->frmThrottle->txtRate->text(), QStringLiteral("50"));
    EXPECT_NE(h.store().GameRate, QStringLiteral("50"));
    ASSERT_TRUE(h.mod->session.recoveryState().throttle) << "still unsaved work";
}

// A game opened at the start and begun under its file's name is in its file: nothing is kept,
// not even after the program ends; begun under another name, it is kept.
TEST(Recovery, AGameOpenedAtTheStartIsKeptOnlyUnderAnotherName)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "another name" : "the file's name");
        ProgramHarness h;
        const QString file = h.path(QStringLiteral("worked.adv"));
        test::writeRaw(file, test::workedExampleFile());
        ASSERT_TRUE(h.mod->start(file));
        h.dialogs.inputs.push_back(renamed ? QStringLiteral("Other") : test::workedExampleStore().GameName);
        h.mod->frmIntro->cmdContinue_Click();
        ASSERT_TRUE(h.mod->frmThrottle->isVisible());
        EXPECT_EQ(keptFiles(h).size(), renamed ? 1 : 0);
        ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuExit"));
        EXPECT_EQ(keptFiles(h).size(), renamed ? 1 : 0);
    }
}

// Typing that goes on is kept all the same, however short its pauses: a crash after seconds of
// steady typing leaves it.
TEST(Recovery, SteadyTypingIsKeptWhileItGoesOn)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    bool kept = false;
    // A key every 100 ms, far within the pause that would keep it, for half as long again as
    // the longest wait (the Up code box takes 30 of them).
    for (int key = 0; key < 30 && !kept; ++key) {
        test::typeText(f.txtUp, QStringLiteral("x"));
        QTest::qWait(100);
        h.mod->recovery()->finishWrites();
        kept = !keptFiles(h).isEmpty();
    }
    EXPECT_TRUE(kept) << "two seconds of steady typing, none of it kept";
}

// Unsaved work that cannot be kept is told to the player once, in words they can act on.
TEST(Recovery, WorkThatCannotBeKeptIsToldOnceInABox)
{
    QTemporaryDir data;
    // A file where the folder would be: no folder can be made there, not even by root.
    const QString folder = data.filePath(QStringLiteral("recovery"));
    test::writeRaw(folder, QByteArrayLiteral("not a folder"));
    ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    const auto told = [&h] {
        int boxes = 0;
        for (const ShownBox &box : h.dialogs.shown)
            boxes += box.text.startsWith(QStringLiteral("Padrune cannot keep your unsaved work in ")) ? 1 : 0;
        return boxes;
    };
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    ASSERT_TRUE(QTest::qWaitFor([&told] { return told() > 0; }, 5000));
    const ShownBox &box = *std::find_if(h.dialogs.shown.begin(), h.dialogs.shown.end(), [](const ShownBox &b) {
        return b.text.startsWith(QStringLiteral("Padrune cannot keep"));
    });
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(folder))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral(". Save Game keeps it in a file of your choice.")));
    EXPECT_EQ(box.icon, ui::MessageIcon::Exclamation);

    ASSERT_TRUE(storeButton(h, "mnuWCSButton2", QStringLiteral("b")));
    QTest::qWait(200);
    EXPECT_EQ(told(), 1);
}

// With something stored, the open's question comes first; No changes nothing, Yes keeps what it
// replaces in turn.
TEST(Recovery, TheReplaceQuestionComesFirstAndWhatItReplacesIsKept)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    const ProgrammingStore demo = h.store();
    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton3", QStringLiteral("c")));
    FrmWCS &f = h.mod->frmWCS.get();
    const ProgrammingStore next = h.store();
    const QString question =
        QStringLiteral("Replace the programming of Next with %1?").arg(keptGameCaption(h.mod->keptGames().value(0)));
    h.dialogs.shown.clear();

    h.dialogs.questions.push_back(false);
    ASSERT_TRUE(choose(f, "mnuRecover1"));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Question);
    EXPECT_EQ(h.dialogs.shown[0].text, question);
    EXPECT_EQ(h.store(), next);
    EXPECT_TRUE(f.isVisible());

    h.dialogs.questions.push_back(true);
    ASSERT_TRUE(choose(f, "mnuRecover1"));
    EXPECT_EQ(adv::formatADV(h.store()), adv::formatADV(demo));
    ASSERT_EQ(keptEntries(f).size(), 1);
    EXPECT_TRUE(keptEntries(f)[0].startsWith(QStringLiteral("&1 Next, ")));
    h.dialogs.questions.push_back(true);
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuRecover1"));
    EXPECT_EQ(adv::formatADV(h.store()), adv::formatADV(next));
}

// A game without a name is asked about as the submenu lists one: "(no name)".
TEST(Recovery, TheQuestionNamesAGameWithoutANameAsTheSubmenuDoes)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    h.dialogs.inputs.push_back(QString());
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton3", QStringLiteral("c")));
    ASSERT_EQ(h.store().GameName, QString());
    ASSERT_EQ(h.mod->keptGames().size(), 1);
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuRecover1"));

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].text, QStringLiteral("Replace the programming of (no name) with %1?")
                                           .arg(keptGameCaption(h.mod->keptGames().value(0))));
}

// A kept game that cannot be read any more when it is chosen (garbage, gone) is said so, and
// nothing changes.
TEST(Recovery, AKeptGameThatCannotBeReadWhenChosenIsSaidAndChangesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    ASSERT_EQ(h.mod->keptGames().size(), 1);
    const KeptGame game = h.mod->keptGames()[0];
    test::writeRaw(game.path, "garbage\n");
    const ProgrammingStore before = h.store();
    h.dialogs.shown.clear();

    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuRecover1"));

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown[0].text,
              QStringLiteral("The unsaved game %1 could not be recovered!\r\nline 1: not the first line of an unsaved "
                             "game of Padrune's")
                  .arg(keptGameCaption(game)));
    EXPECT_EQ(h.store(), before);
    EXPECT_TRUE(keptEntries(h.mod->frmThrottle.get()).isEmpty());
}

// The submenu lists the last eight, each by its own access key; the File menu's keys stay
// unique with it.
TEST(Recovery, TheSubmenuListsTheLastEightEachByItsOwnKey)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    {
        RecoveryFolder kept(folder);
        for (int n = 0; n < RecoveryFolder::kKeptGames + 2; ++n) {
            RecoveryState state;
            state.store.GameName = n == 3 ? QString() : QStringLiteral("R&D %1").arg(n);
            state.store.GameRate = QStringLiteral("1");
            ASSERT_TRUE(kept.keep(state));
            kept.letGo();
        }
    }
    ProgramHarness h(folder);
    ASSERT_TRUE(h.startAndContinue());
    FrmWCS &f = h.mod->frmWCS.get();
    const QStringList entries = keptEntries(f);
    ASSERT_EQ(entries.size(), RecoveryFolder::kKeptGames);
    EXPECT_TRUE(
        entries.contains(QStringLiteral("&7 (no name), ") +
                         QLocale().toString(h.mod->keptGames()[6].changed.toLocalTime(), QLocale::ShortFormat)));
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("&1 R&&D 9, ")));
    for (QMenu *menu :
         {f.findChild<QMenu *>(QStringLiteral("mnuRecover")), f.findChild<QMenu *>(QStringLiteral("mnuFile"))}) {
        QList<QKeySequence> keys;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << action->objectName().toStdString();
            EXPECT_FALSE(keys.contains(key)) << action->objectName().toStdString() << " shares its access key";
            keys.append(key);
        }
    }
}

// F1 on the submenu, or on its entry in the File menu, opens the manual at its section.
TEST(Recovery, F1OnTheSubmenuOpensItsHelp)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(storeButton(h, "mnuWCSButton1", QStringLiteral("a")));
    h.dialogs.inputs.push_back(QStringLiteral("Next"));
    ASSERT_TRUE(choose(h.mod->frmWCS.get(), "mnuNew"));
    FrmThrottle &t = h.mod->frmThrottle.get();
    auto *file = t.findChild<QMenu *>(QStringLiteral("mnuFile"));
    auto *recover = t.findChild<QMenu *>(QStringLiteral("mnuRecover"));
    ASSERT_NE(recover, nullptr);

    recover->setActiveAction(entry(t, QStringLiteral("mnuRecover1")));
    QKeyEvent inSubmenu(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(recover, &inSubmenu);
    file->setActiveAction(recover->menuAction());
    QKeyEvent onItsEntry(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(file, &onItsEntry);
    // Elsewhere in the File menu, F1 is not the submenu's.
    file->setActiveAction(entry(t, QStringLiteral("mnuNew")));
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(file, &elsewhere);

    ASSERT_EQ(h.help.requests.size(), 2u);
    for (const test::RecordingHelp::Request &request : h.help.requests) {
        EXPECT_EQ(request.command, ui::kHelpContext);
        EXPECT_EQ(request.topic, QStringLiteral("if-you-lose-your-work"));
    }
}

}  // namespace
}  // namespace padrune
