// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_file.h"
#include "platform/file_name.h"
#include "platform/process.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;
using test::ShownBox;
using test::workedExampleFile;

// The worked example's file with its game line replaced.
QByteArray withGameLine(const QByteArray &line)
{
    QList<QByteArray> lines = workedExampleFile().split('\n');
    lines[6] = line + '\r';
    return lines.join('\n');
}

// Writes the bytes as a file in a folder of its own under the harness's folder, where the
// program was started, and returns its path.
QString putFile(ProgramHarness &h, const QString &name, const QByteArray &bytes)
{
    const QString folder = h.path(QStringLiteral("games"));
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

QStringList texts(std::initializer_list<QLineEdit *> boxes)
{
    QStringList out;
    for (const QLineEdit *box : boxes)
        out.append(box->text());
    return out;
}

TEST(OpenAtStart, ReadsTheFileBeforeTheIntroAndMovesToItsFolder)
{
    ProgramHarness h;
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    bool introShownWhileReading = true;
    h.dialogs.whileOpen = [&](const ShownBox &) { introShownWhileReading = h.mod->frmIntro->isVisible(); };

    ASSERT_TRUE(h.mod->start(file));
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_TRUE(h.mod->frmIntro->isVisible());
    EXPECT_FALSE(h.mod->frmThrottle.loaded());
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).MidRemark, QStringLiteral("Flaps"));
    EXPECT_TRUE(h.store().CurrentControl.isEmpty());
}

// Return on the name box the file's name offers, as the real box gives it.
struct OpenedContinueCase {
    const char *label;
    std::optional<QString> answer;
    QString gameName;
    friend void PrintTo(const OpenedContinueCase &c, std::ostream *os) { *os << c.label; }
};

class ContinueAfterOpening : public ::testing::TestWithParam<OpenedContinueCase> {};

TEST_P(ContinueAfterOpening, OffersTheFilesNameAndShowsItsThrottleSettings)
{
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start(putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile())));
    h.dialogs.inputs.push_back(GetParam().answer);
    h.mod->frmIntro->cmdContinue->click();

    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Input);
    EXPECT_EQ(h.dialogs.shown[0].title, QStringLiteral("Padrune for Windows 95"));
    EXPECT_EQ(h.dialogs.shown[0].defaultText, QStringLiteral("Demo"));
    EXPECT_EQ(h.store().GameName, GetParam().gameName);
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));

    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.optType1->isChecked());
    EXPECT_TRUE(t.lblGame1->font().bold());
    EXPECT_TRUE(t.txtThrottleSequence->isHidden());
    EXPECT_EQ(texts({t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtIncThrottle, t.txtDecThrottle, t.txtABEntry,
                     t.txtABExit, t.txtIncAB, t.txtDecAB}),
              (QStringList{"100", "8", "2", "i1", "d1", "e1", "x1", "i2", "d2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ContinueAfterOpening,
    ::testing::Values(OpenedContinueCase{"keptByOk", QStringLiteral("Demo"), QStringLiteral("Demo")},
                      OpenedContinueCase{"replacedByTyping", QStringLiteral("Demo II"), QStringLiteral("Demo II")},
                      OpenedContinueCase{"keptByCancel", std::nullopt, QStringLiteral("Demo")}),
    [](const auto &info) { return std::string(info.param.label); });

struct TypeCase {
    const char *label;
    QByteArray gameLine;
    const char *optionName;
    bool stepCounts;
    bool codes;
    bool sequence;
    friend void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.label; }
};

class OpenedGameType : public ::testing::TestWithParam<TypeCase> {};

// The one case where the program chooses a game type's button: the type came from the file.
TEST_P(OpenedGameType, IsKeptByContinueWithItsButtonChosen)
{
    const TypeCase &c = GetParam();
    ProgramHarness h;
    ASSERT_TRUE(h.mod->start(putFile(h, QStringLiteral("game.adv"), withGameLine(c.gameLine))));
    h.mod->frmIntro->cmdContinue->click();

    FrmThrottle &t = h.mod->frmThrottle.get();
    for (QRadioButton *option : {t.optType0, t.optType1, t.optType2})
        EXPECT_EQ(option->isChecked(), option->objectName() == QLatin1String(c.optionName))
            << option->objectName().toStdString();
    EXPECT_EQ(t.txtThrottleSteps->isHidden(), !c.stepCounts);
    EXPECT_EQ(t.txtIncThrottle->isHidden(), !c.codes);
    EXPECT_EQ(t.txtThrottleSequence->isHidden(), !c.sequence);
    EXPECT_EQ(t.txtRate->text(), h.store().GameRate);
    EXPECT_EQ(t.txtThrottleSequence->text(), h.store().ThrottleSequence);

    // Save takes the file's values again: nothing changes in the store.
    const ProgrammingStore before = h.store();
    t.cmdSave->click();
    EXPECT_EQ(h.store(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Types, OpenedGameType,
    ::testing::Values(TypeCase{"type0", "Game 0 250", "optType0", false, false, false},
                      TypeCase{"type1", "Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d2", "optType1", true, true, false},
                      TypeCase{"type2", "Game 2 100 THR 8 2 a b c", "optType2", true, false, true}),
    [](const auto &info) { return std::string(info.param.label); });

// The Done-when path: every control shows its values, and Create rewrites the opened file byte
// for byte next to it, and nothing where the program was started.
TEST(OpenAtStart, EveryControlShowsItsValuesAndCreateRewritesTheFileByteForByte)
{
    ProgramHarness h;
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    ASSERT_TRUE(h.mod->start(file));
    h.dialogs.inputs.push_back(QStringLiteral("Demo"));
    h.mod->frmIntro->cmdContinue->click();

    FrmThrottle &t = h.mod->frmThrottle.get();
    ASSERT_TRUE(choose(t, "mnuWCSButton1"));
    FrmWCS &f = h.mod->frmWCS.get();
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("WCS Button 1  - Demo"));
    EXPECT_EQ(texts({f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark}),
              (QStringList{"a", "Gear", "b", "Flaps", "c", ""}));
    EXPECT_EQ(texts({f.summaryRow(1).up, f.summaryRow(1).mid, f.summaryRow(1).down}),
              (QStringList{"Gear", "Flaps", ""}));
    ASSERT_TRUE(choose(f, "mnuHatUp"));
    EXPECT_EQ(texts({f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark}),
              (QStringList{"u", "View up", "u", "View up", "u", "View up"}));
    EXPECT_EQ(f.summaryRow(4).down->text(), QStringLiteral("View up"));
    ASSERT_TRUE(choose(f, "mnuHatDown"));
    EXPECT_EQ(texts({f.txtUp, f.txtUpRemark, f.txtMid, f.txtMidRemark, f.txtDown, f.txtDownRemark}), QStringList(6));

    QFile(file).remove();
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    ASSERT_TRUE(choose(f, "mnuCreate"));
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), workedExampleFile());
    EXPECT_FALSE(QFile::exists(h.path(QString::fromLatin1(adv::kADVFileName))));
}

// A file of another name is left as it is: Create writes REGISTER.ADV beside it.
TEST(OpenAtStart, CreateWritesRegisterAdvBesideAFileOfAnotherName)
{
    ProgramHarness h;
    const QString file = putFile(h, QStringLiteral("demo.adv"), workedExampleFile());
    ASSERT_TRUE(h.mod->start(file));
    h.mod->frmIntro->cmdContinue->click();
    FrmThrottle &t = h.mod->frmThrottle.get();
    t.txtRate->clear();
    test::typeText(t.txtRate, QStringLiteral("9"));
    t.cmdSave->click();
    h.forms.setModalHook([](ui::Form &viewer) { viewer.unload(); });
    ASSERT_TRUE(choose(t, "mnuCreate"));

    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), workedExampleFile());
    QFile created(folderOf(file) + QStringLiteral("/REGISTER.ADV"));
    ASSERT_TRUE(created.open(QIODevice::ReadOnly));
    EXPECT_TRUE(created.readAll().contains("\r\nGame 1 9 THR 8 2 i1 d1 e1 x1 i2 d2\r\n"));
}

struct RefusedCase {
    const char *label;
    QString name;  // under the harness's folder; empty: the folder itself
    QByteArray bytes;
    QString reason;
    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.label; }
};

class RefusedAtStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAtStart, SaysWhyAndStartsAsIfNoFileWasGiven)
{
    ProgramHarness h;
    const QString startFolder = QDir::currentPath();
    QString path = h.path(QStringLiteral("games"));
    if (!GetParam().name.isEmpty())
        path = GetParam().bytes.isNull() ? path + QLatin1Char('/') + GetParam().name
                                         : putFile(h, GetParam().name, GetParam().bytes);
    bool introShownDuringMessage = true;
    h.dialogs.whileOpen = [&](const ShownBox &) { introShownDuringMessage = h.mod->frmIntro->isVisible(); };
    QDir().mkpath(h.path(QStringLiteral("games")));

    ASSERT_TRUE(h.mod->start(path));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Message);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown[0].text, QStringLiteral("The file %1 could not be opened!\r\n%2")
                                           .arg(QDir::toNativeSeparators(path), GetParam().reason));
    EXPECT_FALSE(introShownDuringMessage);
    EXPECT_TRUE(h.mod->frmIntro->isVisible());
    EXPECT_EQ(QDir::currentPath(), startFolder);
    EXPECT_EQ(h.store(), ProgrammingStore{});

    // Then the start of a program without a file.
    h.mod->frmIntro->cmdContinue->click();
    ASSERT_EQ(h.dialogs.shown.size(), 2u);
    EXPECT_EQ(h.dialogs.shown[1].defaultText, QString());
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    FrmThrottle &t = h.mod->frmThrottle.get();
    for (QRadioButton *option : {t.optType0, t.optType1, t.optType2})
        EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(t.txtThrottleSequence->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedAtStart,
    ::testing::Values(
        RefusedCase{"plainNotes", QStringLiteral("notes.txt"), "Buy milk\nCall Ann\n",
                    QStringLiteral("line 1: expected the header 'Rem This ADV file was created for the program: ' and "
                                   "the game name")},
        RefusedCase{"typeOneValueWithABlank", QStringLiteral("REGISTER.ADV"),
                    withGameLine("Game 1 100 THR 8 2 i1 d1 e1 x1 i2 d 2"),
                    QStringLiteral("line 7: the type 1 game line holds 11 pieces where it has room for 10 (the rate, "
                                   "THR, the two step counts and the six codes); a value with a blank in it cannot "
                                   "be told from the next one")},
        // A value its box cannot hold: the box would show it cut, and Save would store it so.
        RefusedCase{"rateLongerThanItsBox", QStringLiteral("REGISTER.ADV"),
                    withGameLine("Game 1 1000 THR 8 2 i1 d1 e1 x1 i2 d2"),
                    QStringLiteral("line 7: the rate from column 8 is 4 characters long, more than its box in the "
                                   "program holds (3)")},
        RefusedCase{"missing", QStringLiteral("gone.adv"), QByteArray(), test::noSuchFileText()},
        RefusedCase{"folder", QString(), QByteArray(), QStringLiteral("Is a directory")}),
    [](const auto &info) { return std::string(info.param.label); });

// A name the ANSI code page cannot spell (Windows' argv and QFile::encodeName there would turn it
// into question marks) is opened by its name all the same, and its folder becomes the working
// folder.
TEST(OpenAtStart, ANameOutsideTheCodePageIsOpened)
{
    ProgramHarness h;
    const QString folder = h.path(QStringLiteral("games/\u03c0\u03c4\u03ae\u03c3\u03b7"));  // πτήση
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = putFile(h, QStringLiteral("\u03c0\u03c4\u03ae\u03c3\u03b7/\u0394\u03ad\u03bb\u03c4\u03b1.adv"),
                                 workedExampleFile());

    ASSERT_TRUE(h.mod->start(platform::fileNameBytes(file)));
    EXPECT_TRUE(h.dialogs.shown.empty()) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
    EXPECT_EQ(QDir::currentPath(), folder);
}

#ifndef _WIN32
// A name is bytes to the system: one in another encoding than the system's is no valid text,
// and still names its file.
TEST(OpenAtStart, ANameThatIsNoValidTextIsOpenedByItsBytes)
{
    ProgramHarness h;
    const QString folder = h.path(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray name = QFile::encodeName(folder) + "/caf\xe9.adv";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray bytes = workedExampleFile();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);

    ASSERT_TRUE(h.mod->start(name));
    EXPECT_TRUE(h.dialogs.shown.empty()) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
    EXPECT_EQ(QDir::currentPath(), folder);
}

// padrune /dev/fd/3, as a shell passes a file it opened: Create writes beside the file really
// opened, not into /proc/self/fd; a file that lies in no folder any more is refused.
TEST(OpenAtStart, AFileNamedByItsDescriptorGivesTheFolderItReallyLiesIn)
{
    ProgramHarness h;
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QByteArray byDescriptor = "/dev/fd/" + QByteArray::number(fd);

    ASSERT_TRUE(h.mod->openFile(byDescriptor));
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));

    QDir::setCurrent(h.dir.path());
    h.store() = ProgrammingStore{};
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(h.mod->openFile(byDescriptor));
    ::close(fd);
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown[0].text,
              QStringLiteral("The file %1 could not be opened!\r\nIt lies in no folder any more, so REGISTER.ADV "
                             "cannot be written beside it.")
                  .arg(QString::fromLatin1(byDescriptor)));
    EXPECT_EQ(QDir::currentPath(), h.dir.path());
    EXPECT_EQ(h.store(), ProgrammingStore{});
}
#endif

// Saved in UTF-8 by an editor, "Café" would read as "CafÃ©" in the code page without a word.
// The user is asked; either way the file opens.
struct Utf8Case {
    const char *label;
    bool yes;
    QString gameName;
    friend void PrintTo(const Utf8Case &c, std::ostream *os) { *os << c.label; }
};

class Utf8File : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8File, IsToldAndReadAsTheUserSays)
{
    ProgramHarness h;
    QByteArray bytes = workedExampleFile();
    bytes.replace("program: Demo", "program: Caf\xc3\xa9");
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), bytes);
    h.dialogs.questions.push_back(GetParam().yes);

    ASSERT_TRUE(h.mod->start(file));
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Question);
    EXPECT_EQ(h.dialogs.shown[0].text,
              QStringLiteral("The file %1 looks saved in UTF-8, where programming files are in the Windows code page "
                             "windows-1252: line 1, column 51 reads \"\u00e9\" in UTF-8, \"\u00c3\u00a9\" in "
                             "windows-1252.\r\nRead it as UTF-8?")
                  .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(h.store().GameName, GetParam().gameName);
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
}

INSTANTIATE_TEST_SUITE_P(Answers, Utf8File,
                         ::testing::Values(Utf8Case{"yes", true, QStringLiteral("Caf\u00e9")},
                                           Utf8Case{"no", false, QStringLiteral("Caf\u00c3\u00a9")}),
                         [](const auto &info) { return std::string(info.param.label); });

// The second copy reads nothing itself: it hands its file to the copy that runs.
TEST(OpenAtStart, SecondCopyReadsNoFileAndHandsItToTheRunningCopy)
{
    ProgramHarness first;
    ASSERT_TRUE(first.mod->start());

    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    ui::Forms forms(dialogs, help);
    platform::SingleCopyGuard guard(first.path(QStringLiteral("padrune.lock")));
    ModMain second(forms, guard);
    const QString startFolder = QDir::currentPath();
    const QString notes = putFile(first, QStringLiteral("notes.txt"), "Buy milk\n");
    EXPECT_FALSE(second.start(notes));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(second.store, ProgrammingStore{});
    // The running copy refuses it as any file it cannot read, and changes nothing.
    ASSERT_TRUE(QTest::qWaitFor([&first] { return !first.dialogs.shown.empty(); }, 5000));
    EXPECT_TRUE(first.dialogs.shown[0].text.startsWith(
        QStringLiteral("The file %1 could not be opened!").arg(QDir::toNativeSeparators(notes))));
    EXPECT_EQ(QDir::currentPath(), startFolder);
}

// Drags as the window system delivers them: to the control under the pointer.
struct Drag {
    bool entered = false;  // the drag was taken when it came over the control
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;  // what the drop told the program it came from
};

// The program the drag comes from offers the actions and proposes the first of them.
Drag dragAndDrop(QWidget *target, QMimeData *data, Qt::DropActions offered = Qt::CopyAction)
{
    Drag result;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.entered = enter.isAccepted();
    if (result.entered) {
        QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        result.dropped = drop.isAccepted();
        result.action = drop.dropAction();
    }
    // The program handles a drop once the drop is over.
    QCoreApplication::processEvents();
    return result;
}

// As file managers offer files: their addresses, and the same as text, which a text box takes.
Drag dropFiles(QWidget *target, const QList<QUrl> &urls, Qt::DropActions offered = Qt::CopyAction)
{
    QMimeData data;
    data.setUrls(urls);
    QStringList text;
    for (const QUrl &url : urls)
        text.append(url.toString());
    data.setText(text.join(QLatin1Char('\n')));
    return dragAndDrop(target, &data, offered);
}

class DropOnEditor : public ::testing::TestWithParam<Editor> {};

ui::Form &editorOf(ProgramHarness &h, Editor editor)
{
    return editor == Editor::Throttle ? static_cast<ui::Form &>(h.mod->frmThrottle.get())
                                      : static_cast<ui::Form &>(h.mod->frmWCS.get());
}

// A program under way: "Old" of type 2 with a saved button, the editor on screen.
[[nodiscard]] ::testing::AssertionResult startOldGameIn(ProgramHarness &h, Editor editor)
{
    if (::testing::AssertionResult started = h.startAndContinue(QStringLiteral("Old")); !started)
        return started;
    FrmThrottle &t = h.mod->frmThrottle.get();
    QTest::mouseClick(t.optType2, Qt::LeftButton);
    for (QLineEdit *box : {t.txtThrottleSteps, t.txtABSteps, t.txtThrottleSequence, t.txtIncThrottle})
        test::typeText(box, QStringLiteral("7"));
    t.cmdSave->click();
    if (::testing::AssertionResult chosen = choose(t, "mnuWCSButton2"); !chosen)
        return chosen;
    FrmWCS &f = h.mod->frmWCS.get();
    for (QLineEdit *box : {f.txtUp, f.txtMid, f.txtDown})
        test::typeText(box, QStringLiteral("k"));
    f.cmdSave->click();
    if (editor == Editor::Throttle) {
        if (::testing::AssertionResult chosen = choose(h.mod->frmWCS.get(), "mnuWCSThrottle"); !chosen)
            return chosen;
    }
    if (!editorOf(h, editor).isVisible())
        return ::testing::AssertionFailure() << "the editor is not on screen";
    return ::testing::AssertionSuccess();
}

TEST_P(DropOnEditor, AsksThenReplacesTheProgrammingAndShowsTheThrottleEditor)
{
    ProgramHarness h;
    ASSERT_TRUE(startOldGameIn(h, GetParam()));
    ui::Form &editor = editorOf(h, GetParam());
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    // Onto a box: the box must not take the file's address as text.
    QLineEdit *box = editor.client()->findChildren<QLineEdit *>().front();
    const QString boxText = box->text();
    h.dialogs.shown.clear();
    h.dialogs.questions.push_back(true);

    // Offered as a move first, as a file manager may: the program only ever copies.
    const Drag drag = dropFiles(box, {QUrl::fromLocalFile(file)}, Qt::MoveAction | Qt::CopyAction);
    EXPECT_TRUE(drag.entered);
    EXPECT_TRUE(drag.dropped);
    EXPECT_EQ(drag.action, Qt::CopyAction);
    EXPECT_EQ(box->text(), boxText);
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Question);
    EXPECT_EQ(h.dialogs.shown[0].text, QStringLiteral("Replace the programming of Old with REGISTER.ADV?"));

    FrmThrottle &t = h.mod->frmThrottle.get();
    EXPECT_EQ(QDir::currentPath(), folderOf(file));
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_EQ(h.store().CurrentControl, QStringLiteral("Throttle"));
    EXPECT_TRUE(h.store().rocker(ControlId::WCS2).Up.isEmpty());
    EXPECT_EQ(h.store().rocker(ControlId::WCS1).Down, QStringLiteral("c"));
    EXPECT_FALSE(h.mod->frmWCS->isVisible());
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(h.forms.activeForm(), &t);
    EXPECT_TRUE(t.optType1->isChecked());
    EXPECT_TRUE(t.txtThrottleSequence->isHidden());
    EXPECT_EQ(texts({t.txtRate, t.txtThrottleSteps, t.txtABSteps, t.txtIncThrottle, t.txtThrottleSequence}),
              (QStringList{"100", "8", "2", "i1", ""}));

    // The next control chosen shows the file's values under the file's name.
    ASSERT_TRUE(choose(t, "mnuWCSButton2"));
    EXPECT_EQ(h.mod->frmWCS->txtUp->text(), QString());
    EXPECT_EQ(h.mod->frmWCS->lblCaption->text(), QStringLiteral("WCS Button 2  - Demo"));
}

TEST_P(DropOnEditor, NoOrAFileThatCannotBeReadChangesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(startOldGameIn(h, GetParam()));
    ui::Form &editor = editorOf(h, GetParam());
    const QString good = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    const QString notes = putFile(h, QStringLiteral("notes.txt"), "Buy milk\n");
    const ProgrammingStore before = h.store();
    const QString folder = QDir::currentPath();
    const bool throttleShown = h.mod->frmThrottle->isVisible();
    const bool buttonsShown = h.mod->frmWCS->isVisible();
    h.dialogs.shown.clear();

    h.dialogs.questions.push_back(false);
    dropFiles(&editor, {QUrl::fromLocalFile(good)});
    h.dialogs.questions.push_back(true);
    dropFiles(&editor, {QUrl::fromLocalFile(notes)});

    ASSERT_EQ(h.dialogs.shown.size(), 3u);
    EXPECT_EQ(h.dialogs.shown[1].text, QStringLiteral("Replace the programming of Old with notes.txt?"));
    EXPECT_EQ(h.dialogs.shown[2].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown[2].text, QStringLiteral("The file %1 could not be opened!\r\nline 1: expected the header "
                                                      "'Rem This ADV file was created for the program: ' and the game "
                                                      "name")
                                           .arg(QDir::toNativeSeparators(notes)));
    EXPECT_EQ(h.store(), before);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(h.mod->frmThrottle->isVisible(), throttleShown);
    EXPECT_EQ(h.mod->frmWCS->isVisible(), buttonsShown);
}

INSTANTIATE_TEST_SUITE_P(Editors, DropOnEditor, ::testing::Values(Editor::Throttle, Editor::Buttons),
                         [](const auto &info) {
                             return std::string(info.param == Editor::Throttle ? "throttle" : "buttons");
                         });

TEST(Drop, SeveralFilesAnAddressOfTheWebOrAMoveAreRefusedQuietly)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue());
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString a = putFile(h, QStringLiteral("a.adv"), workedExampleFile());
    const QString b = putFile(h, QStringLiteral("b.adv"), workedExampleFile());
    h.dialogs.shown.clear();
    for (QWidget *target : {static_cast<QWidget *>(&t), static_cast<QWidget *>(t.txtRate)}) {
        for (const QList<QUrl> &urls : {QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)},
                                        QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.adv"))}}) {
            EXPECT_FALSE(dropFiles(target, urls).entered) << target->objectName().toStdString();
        }
    }
    // A drag that can only move the file is refused: reading it must not take it away.
    EXPECT_FALSE(dropFiles(&t, {QUrl::fromLocalFile(a)}, Qt::MoveAction).entered);
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_EQ(t.txtRate->text(), QStringLiteral("100"));

    // Text dragged onto a box is still the box's.
    QMimeData text;
    text.setText(QStringLiteral("9"));
    EXPECT_TRUE(dragAndDrop(t.txtRate, &text).entered);
}

// A modal window over the editors is real: its own event loop runs while the drop comes.
TEST(Drop, NothingIsTakenWhileAModalWindowIsOpen)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Old")));
    FrmThrottle &t = h.mod->frmThrottle.get();
    const QString file = putFile(h, QStringLiteral("REGISTER.ADV"), workedExampleFile());
    h.dialogs.questions.push_back(true);
    Drag duringViewer;
    bool viewerWasModal = false;
    h.forms.setModalHook([&](ui::Form &viewer) {
        QTimer::singleShot(0, &viewer, [&] {
            viewerWasModal = QApplication::activeModalWidget() == &viewer;
            duringViewer = dropFiles(t.txtRate, {QUrl::fromLocalFile(file)});
            static_cast<FrmADV &>(viewer).Command2->click();
        });
    });
    ASSERT_TRUE(choose(t, "mnuCreate"));

    EXPECT_TRUE(viewerWasModal);
    EXPECT_FALSE(duringViewer.entered);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.dialogs.shown.size(), 2u);  // the name and the saved notice; no question
    EXPECT_EQ(h.store().GameName, QStringLiteral("Old"));

    // Once it is gone, the same drop is taken.
    EXPECT_TRUE(dropFiles(t.txtRate, {QUrl::fromLocalFile(file)}).dropped);
    EXPECT_EQ(h.store().GameName, QStringLiteral("Demo"));
}

}  // namespace
}  // namespace padrune
