// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A start with a file while a copy runs: the file goes to that copy, which opens it on its one
// way of opening, and the start ends.
#include "platform/handover.h"

#include "platform/process.h"
#include "support/files.h"
#include "support/handover_peer.h"
#include "support/other_copy.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::ProgramHarness;
using test::ShownBox;

// Another start of the program in this process, with boxes of its own: it finds the first by
// the first's lock.
struct SecondStart {
    explicit SecondStart(ProgramHarness &first) : forms(dialogs, help), guard(first.guard.lockFilePath()) {}

    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms;
    platform::SingleCopyGuard guard;
    ModMain mod{forms, guard};
};

// The worked example in the first's folder; its name.
QString workedExampleIn(ProgramHarness &h)
{
    const QString file = h.path(QStringLiteral("games/worked.adv"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    test::writeRaw(file, test::workedExampleFile());
    return file;
}

ProgrammingStore openedWorkedExample()
{
    ProgrammingStore s = test::workedExampleStore();
    s.CurrentControl = QStringLiteral("Throttle");
    return s;
}

TEST(SecondStartWithAFile, ASecondStartWithAFileHasTheRunningCopyAskAndOpenIt)
{
    ProgramHarness first;
    ASSERT_TRUE(first.startAndContinue(QStringLiteral("Demo")));
    ASSERT_TRUE(test::choose(first.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = first.mod->frmWCS.get();
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown})
        box->setText(QStringLiteral("k"));
    f.cmdSave->click();
    const QString file = workedExampleIn(first);
    first.dialogs.shown.clear();
    first.dialogs.questions.push_back(true);

    SecondStart second(first);
    EXPECT_FALSE(second.mod.start(file));

    EXPECT_TRUE(second.mod.ended());
    EXPECT_EQ(second.mod.exitStatus(), 0);
    EXPECT_TRUE(second.dialogs.shown.empty()) << second.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.mod->gameFile() != QString(); }, 5000));
    ASSERT_EQ(first.dialogs.shown.size(), 1u);
    EXPECT_EQ(first.dialogs.shown[0].text, QStringLiteral("Replace the programming of Demo with worked.adv?"));
    EXPECT_EQ(first.store(), openedWorkedExample());
    EXPECT_EQ(first.mod->gameFile(), file);
    EXPECT_TRUE(first.mod->frmThrottle->isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(first.ended->count(), 0);
}

// At the intro window, the file is opened as one given at the start: Continue offers its name.
TEST(SecondStartWithAFile, BeforeContinueTheFileIsTakenAsOneGivenAtTheStart)
{
    ProgramHarness first;
    ASSERT_TRUE(first.mod->start());
    const QString file = workedExampleIn(first);

    SecondStart second(first);
    EXPECT_FALSE(second.mod.start(file));
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.mod->gameFile() != QString(); }, 5000));
    EXPECT_TRUE(first.dialogs.shown.empty());
    EXPECT_TRUE(first.mod->frmIntro->isVisible());

    first.dialogs.inputs.push_back(std::nullopt);
    first.mod->frmIntro->cmdContinue_Click();
    ASSERT_EQ(first.dialogs.shown.size(), 1u);
    EXPECT_EQ(first.dialogs.shown[0].defaultText, test::workedExampleStore().GameName);
    EXPECT_EQ(first.store(), openedWorkedExample());
}

// While a modal window waits for the user, the file waits for it.
TEST(SecondStartWithAFile, TheFileWaitsWhileAModalWindowIsOpen)
{
    ProgramHarness first;
    ASSERT_TRUE(first.startAndContinue(QStringLiteral("Demo")));
    const QString file = workedExampleIn(first);
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitFor([&modal] { return QApplication::activeModalWidget() == &modal; }, 5000));

    SecondStart second(first);
    EXPECT_FALSE(second.mod.start(file));
    // The file has arrived (the start ends only once it has), and its turn has come and gone.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(first.mod->gameFile(), QString());

    modal.hide();
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.mod->gameFile() != QString(); }, 5000));
    EXPECT_EQ(first.store(), openedWorkedExample());
}

// A copy that holds the lock and takes no files (one that could not listen): the start says
// the file could not be handed over, and ends with status 1.
TEST(SecondStartWithAFile, AFileThatCannotBeHandedOverIsSaid)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("padrune.lock"));
    test::OtherCopy running(lock);
    ASSERT_TRUE(running.runs());
    const QString file = dir.filePath(QStringLiteral("worked.adv"));
    test::writeRaw(file, test::workedExampleFile());
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    platform::SingleCopyGuard guard(lock);
    ModMain second(forms, guard);

    EXPECT_FALSE(second.start(file));

    EXPECT_EQ(second.exitStatus(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, ui::MessageIcon::Exclamation);
    const QString start = QStringLiteral(
                              "The file %1 could not be handed over to the copy of Padrune that is running:\r\n"
                              "nothing takes files at ")
                              .arg(QDir::toNativeSeparators(file));
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(start)) << dialogs.shown[0].text.toStdString();
}

// A copy held up (a box of a program of its own open, a debugger) does not answer: after
// 5 seconds the start says so, and ends with status 1.
TEST(SecondStartWithAFile, ACopyThatDoesNotAnswerWithinFiveSecondsIsSaid)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("padrune.lock"));
    test::OtherCopy running(lock);
    ASSERT_TRUE(running.runs());
    test::HandoverPeer heldUp({QStringLiteral("deaf"), platform::handoverAddress(lock)});
    ASSERT_EQ(heldUp.line(), QByteArray("listening"));
    const QString file = dir.filePath(QStringLiteral("worked.adv"));
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    platform::SingleCopyGuard guard(lock);
    ModMain second(forms, guard);

    EXPECT_FALSE(second.start(file));

    EXPECT_EQ(second.exitStatus(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The file %1 could not be handed over to the copy of Padrune that "
                                                    "is running:\r\nit did not answer within 5 seconds.")
                                         .arg(QDir::toNativeSeparators(file)));
}

// Stores a control, so that the programming holds something an open would replace.
void storeAControl(ProgramHarness &h)
{
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown})
        box->setText(QStringLiteral("k"));
    f.cmdSave->click();
}

// A name that leads to no file the running copy can read is refused at once, before its
// question: the running copy asks nothing, and the start says why and ends with status 1.
TEST(SecondStartWithAFile, ANameThatIsNoReadableFileIsRefusedBeforeAnyQuestion)
{
    ProgramHarness first;
    ASSERT_TRUE(first.startAndContinue(QStringLiteral("Demo")));
    storeAControl(first);
    const ProgrammingStore before = first.store();
    struct Case {
        const char *label;
        QString name;
        QString reason;
    };
    std::vector<Case> cases{
        {"aFolder", QDir::rootPath(), QString()},
        {"aFileGone", first.path(QStringLiteral("gone.adv")), test::noSuchFileText()},
    };
#ifndef _WIN32
    const QString fifo = first.path(QStringLiteral("pipe.adv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({"aPipe", fifo, QStringLiteral("It is not a regular file.")});
#endif
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        first.dialogs.shown.clear();

        SecondStart second(first);
        EXPECT_FALSE(second.mod.start(c.name));

        EXPECT_EQ(second.mod.exitStatus(), 1);
        ASSERT_EQ(second.dialogs.shown.size(), 1u);
        EXPECT_EQ(second.dialogs.shown[0].icon, ui::MessageIcon::Critical);
        const QString text = second.dialogs.shown[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The copy of Padrune that is running cannot open the file %1:\r\n")
                                        .arg(QDir::toNativeSeparators(c.name))))
            << text.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(text.endsWith(c.reason.endsWith(u'.') ? c.reason : c.reason + u'.')) << text.toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(first.dialogs.shown.empty()) << first.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(first.store(), before);
    }
}

// Files handed over at once (a file manager's selection) while the programming holds
// something: each question names those after it and offers No to All, which refuses them
// together; the last one alone is asked as any open is. A game without a name is "(no name)".
TEST(SecondStartWithAFile, ManyFilesHandedOverAtOnceCanBeRefusedTogether)
{
    for (const bool noToAll : {true, false}) {
        SCOPED_TRACE(noToAll ? "No to All" : "Yes, No, Yes");
        ProgramHarness first;
        ASSERT_TRUE(first.startAndContinue(QString()));
        storeAControl(first);
        const ProgrammingStore before = first.store();
        QStringList files;
        for (const char *name : {"a.adv", "b.adv", "c.adv", "d.adv", "e.adv"}) {
            files.append(first.path(QString::fromLatin1(name)));
            test::writeRaw(files.back(), test::workedExampleFile());
        }
        // They arrive while a box waits for the player, and wait with it.
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitFor([&modal] { return QApplication::activeModalWidget() == &modal; }, 5000));
        for (const QString &file : files) {
            SecondStart second(first);
            EXPECT_FALSE(second.mod.start(file));
            EXPECT_EQ(second.mod.exitStatus(), 0);
        }
        first.dialogs.shown.clear();
        if (noToAll)
            first.dialogs.answersOfMany = {ui::Dialogs::Answer::NoToAll};
        else
            first.dialogs.answersOfMany = {ui::Dialogs::Answer::Yes, ui::Dialogs::Answer::No, ui::Dialogs::Answer::No,
                                           ui::Dialogs::Answer::Yes};
        first.dialogs.questions = {true};
        modal.hide();

        const std::size_t questions = noToAll ? 1u : 5u;
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.dialogs.shown.size() >= questions; }, 5000));
        QTest::qWait(300);  // room for any question that should not come
        ASSERT_EQ(first.dialogs.shown.size(), questions) << first.dialogs.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(first.dialogs.shown[0].text,
                  QStringLiteral("Replace the programming of (no name) with a.adv?\r\nHanded over after it: b.adv, "
                                 "c.adv, d.adv, \u2026."));
        for (std::size_t n = 0; n < questions; ++n) {
            EXPECT_EQ(first.dialogs.shown[n].kind, ShownBox::Kind::Question);
            EXPECT_EQ(first.dialogs.shown[n].ofMany, qsizetype(n) + 1 < files.size()) << n;
        }
        if (noToAll) {
            EXPECT_EQ(first.store(), before);
            EXPECT_EQ(first.mod->gameFile(), QString());
        } else {
            EXPECT_EQ(first.dialogs.shown[3].text,
                      QStringLiteral("Replace the programming of Demo with d.adv?\r\nHanded over after it: e.adv."));
            EXPECT_EQ(first.mod->gameFile(), files.back());
        }
    }
}

#ifndef _WIN32
// padrune FILE, the program itself in a process of its own, as a file manager starts it: it
// ends with status 0 once the running copy has the file.
TEST(SecondStartWithAFile, PadruneFileWhileACopyRunsEndsWithStatusZeroAndTheCopyOpensIt)
{
    ProgramHarness first;
    ASSERT_TRUE(first.startAndContinue(QStringLiteral("Demo")));
    const QString file = workedExampleIn(first);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The running copy's lock is in its runtime folder, which the harness's folder is here.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), first.dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess padrune;
    padrune.setProcessEnvironment(env);
    padrune.start(QStringLiteral(PADRUNE_BINARY), {file});

    // The running copy serves while the start waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&padrune] { return padrune.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(padrune.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(padrune.exitCode(), 0) << padrune.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.mod->gameFile() != QString(); }, 5000));
    EXPECT_EQ(first.store(), openedWorkedExample());
    EXPECT_TRUE(first.dialogs.shown.size() == 1u);  // the name box alone: nothing was stored
}
#endif

}  // namespace
}  // namespace padrune
