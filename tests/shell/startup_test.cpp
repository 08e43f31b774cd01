// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/testing/round_trip.h"
#include "platform/process.h"
#include "support/program_harness.h"
#include "ui/picture.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::ProgramHarness;
using test::ShownBox;

TEST(Startup, ShowsTheIntroWindowWithItsTextAndNothingElse)
{
    ProgramHarness h;
    // Asserted, so the checks below never run against a program that refused to start.
    ASSERT_TRUE(h.mod->start());

    FrmIntro *intro = h.mod->frmIntro.ifLoaded();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->windowTitle(), QStringLiteral("Padrune for Windows 95"));
    const QString text = intro->lblCaption->text();
    // The registered-trademark sign and the doubled spaces must appear in the caption exactly as
    // given here.
    EXPECT_EQ(text, QStringLiteral("The simple way to create ADV files for your Thrustmaster\u00ae  Weapon Control "
                                   "System  and Flight Control System"));
    EXPECT_TRUE(intro->lblCaption->wordWrap());
    // The ampersand marks C as the keyboard mnemonic under Qt's convention.
    EXPECT_EQ(intro->cmdContinue->text(), QStringLiteral("&Continue"));
    EXPECT_TRUE(intro->Image1->isValid());
    EXPECT_FALSE(ui::iconFromFolder(QStringLiteral(":/padrune/icon")).isNull());
    EXPECT_EQ(h.forms.applicationHelpFile(), QStringLiteral("padrune.hlp"));
    EXPECT_EQ(h.forms.activeForm(), intro);

    // Only the intro is shown at start: no dialog, no throttle editor, and a store with no game
    // type or current control.
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_FALSE(h.mod->frmThrottle.loaded());
    EXPECT_EQ(h.store().GameType, GameType::Unset);
    EXPECT_TRUE(h.store().CurrentControl.isEmpty());
}

struct ContinueCase {
    const char *label;
    // std::nullopt answers the input box with Cancel, and an empty QString answers OK with nothing
    // typed.
    std::optional<QString> answer;
    QString gameName;
    friend void PrintTo(const ContinueCase &c, std::ostream *os) { *os << c.label; }
};

class ContinueTest : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueTest, AsksTheGameNameThenOpensTheThrottleEditor)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start());
    // Starts as true, so if the hook never runs, the check below fails.
    bool editorVisibleDuringInput = true;
    h.dialogs.whileOpen = [&](const ShownBox &) {
        // Records whether the intro or the throttle editor was still on screen while the name was
        // being asked for.
        editorVisibleDuringInput = h.mod->frmIntro->isVisible() || h.mod->frmThrottle.loaded();
    };
    h.dialogs.inputs.push_back(GetParam().answer);
    h.mod->frmIntro->cmdContinue->click();

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    const ShownBox &box = h.dialogs.shown.front();
    EXPECT_EQ(box.kind, ShownBox::Kind::Input);
    EXPECT_EQ(box.text, QStringLiteral("Please Enter the name of the game that you are playing."));
    EXPECT_EQ(box.title, QStringLiteral("Padrune for Windows 95"));
    EXPECT_FALSE(editorVisibleDuringInput);

    // The name is stored exactly as typed, blanks included; Cancel and an empty OK both store an
    // empty name.
    EXPECT_EQ(h.store().GameName, GetParam().gameName);
    // Every case, Cancel included, moves on to a type-1 game with the throttle as the current
    // control.
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));
    // Continue hides the intro but keeps it loaded.
    EXPECT_TRUE(h.mod->frmIntro.loaded());  // hidden, not destroyed
    EXPECT_FALSE(h.mod->frmIntro->isVisible());
    ASSERT_TRUE(h.mod->frmThrottle.loaded());
    EXPECT_TRUE(h.mod->frmThrottle->isVisible());
    EXPECT_EQ(h.forms.activeForm(), h.mod->frmThrottle.ifLoaded());
}

INSTANTIATE_TEST_SUITE_P(Names, ContinueTest,
                         ::testing::Values(ContinueCase{"typed", QStringLiteral("Demo"), QStringLiteral("Demo")},
                                           ContinueCase{"blanksKept", QStringLiteral("  Red Baron "),
                                                        QStringLiteral("  Red Baron ")},
                                           ContinueCase{"okWithNothing", QString(), QString()},
                                           ContinueCase{"cancel", std::nullopt, QString()}),
                         [](const auto &info) { return std::string(info.param.label); });

// The name box holds as long a name as the file carries, and offers such a name whole.
TEST(Startup, TheNameBoxHoldsTheLongestNameTheFileCarries)
{
    const ui::QtDialogs boxes = programBoxes();
    // 255 characters, matching maxLength below.
    const QString longest(255, QLatin1Char('n'));
    const auto box =
        boxes.buildInputBox(QString::fromLatin1(kGameNamePrompt), QString::fromLatin1(kInputBoxTitle), longest);
    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 255);
    // A default value of the full length is offered whole, not cut short.
    EXPECT_EQ(box->textValue(), longest);
}

TEST(Startup, SecondCopyIsRefusedWithItsMessageAndShowsNoWindow)
{
    ProgramHarness first;
    ASSERT_TRUE(first.mod->start());

    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    // The guard uses the first copy's lock path, so the second copy competes with a copy that is
    // really running.
    platform::SingleCopyGuard guard(first.path(QStringLiteral("padrune.lock")));
    // The second ModMain has its own forms and dialogs, so its boxes are recorded apart from the
    // first copy's.
    ModMain second(forms, guard);
    QSignalSpy ended(&second, &ModMain::programEnded);

    EXPECT_FALSE(second.start());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The message is the executable's base name followed by " already running ", with a space on
    // each side.
    EXPECT_EQ(dialogs.shown[0].text, platform::executableBaseName() + QStringLiteral(" already running "));
    EXPECT_EQ(dialogs.shown[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(second.ended());
    EXPECT_FALSE(second.frmIntro->isVisible());
    EXPECT_FALSE(second.frmThrottle.loaded());
    // The running copy is not disturbed.
    EXPECT_TRUE(first.mod->frmIntro->isVisible());
    // The refusal must not end or hide the copy that is already running.
    EXPECT_EQ(first.ended->count(), 0);
}

// On a Qt built without ICU nothing typed could ever be written: the start says so, before
// any typing, and ends.
TEST(Startup, WithoutTheCodePageConverterItSaysWhyAndEnds)
{
    ProgramHarness h;
    // Lives until the end of the test, so start() looks up a code page name that Qt cannot find.
    // The message still names windows-1252, the code page the file format needs.
    const adv::testing::ConverterOverride missing("no-such-code-page");
    ::testing::internal::CaptureStderr();
    const bool started = h.mod->start();
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_FALSE(started);
    const QString why = QStringLiteral(
        "REGISTER.ADV cannot be written: Qt has no converter for the code page "
        "windows-1252 (it was built without ICU).");
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].text, why);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_TRUE(printed.contains(why)) << printed.toStdString();
    EXPECT_TRUE(h.mod->ended());
    EXPECT_EQ(h.ended->count(), 1);
    EXPECT_FALSE(h.mod->frmIntro->isVisible());
}

TEST(Startup, LockLeftByACrashedCopyDoesNotBlockTheNextStart)
{
    ProgramHarness h;
    // A lock file whose owner process is gone, as a crash leaves it.
    QProcess gone;
#ifdef _WIN32
    gone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
#else
    gone.start(QStringLiteral("true"));
#endif
    ASSERT_TRUE(gone.waitForStarted());
    // Read before waitForFinished, because QProcess::processId() returns 0 once no process is
    // running.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(h.path(QStringLiteral("padrune.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Writes the dead process id, this application's name and this machine's host name, one per
    // line, so the lock looks as if a crashed copy on this machine had left it.
    lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    EXPECT_TRUE(h.mod->start());
    // The stale lock is taken over silently, with no already-running message.
    EXPECT_TRUE(h.dialogs.shown.empty());
}

TEST(Startup, EmptyLockFileLeftByACrashDoesNotBlockTheStart)
{
    ProgramHarness h;
    // A crash between creating the lock file and writing the process id into it.
    QFile lock(h.path(QStringLiteral("padrune.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Leaves a zero-length file at the lock path.
    lock.close();

    EXPECT_TRUE(h.mod->start());
    EXPECT_TRUE(h.dialogs.shown.empty());
    // Startup goes on as usual and the intro is shown.
    EXPECT_TRUE(h.mod->frmIntro->isVisible());
}

}  // namespace
}  // namespace padrune
