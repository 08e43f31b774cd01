// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "card/card.h"
#include "format/adv_file.h"
#include "games/safe_file_name.h"
#include "support/card_check.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/program_harness.h"
#include "support/small_tmpfs.h"
#include "support/worked_example.h"
#include "ui/help_engine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace padrune {
namespace {

using test::ProgramHarness;
using test::ShownBox;

// The worked example's programming in a running program, the button editor on screen.
[[nodiscard]] ::testing::AssertionResult programWorkedExample(ProgramHarness &h)
{
    // A failed start is handed back unchanged, so the caller's ASSERT_TRUE shows the harness's own
    // message; the game is named Demo, which is why the later tests expect Demo.pdf, Demo.png and
    // Demo-1-up.png.
    if (::testing::AssertionResult started = h.startAndContinue(QStringLiteral("Demo")); !started)
        return started;
    // The example's programming is copied into the live store field by field rather than as a
    // whole, so what the start set, such as the game name Demo, stays as it was.
    const ProgrammingStore example = test::workedExampleStore();
    ProgrammingStore &s = h.store();
    s.Rockers = example.Rockers;
    s.GameRate = example.GameRate;
    s.ThrottleSteps = example.ThrottleSteps;
    s.ABSteps = example.ABSteps;
    s.IncThrottle = example.IncThrottle;
    s.DecThrottle = example.DecThrottle;
    s.ABEntry = example.ABEntry;
    s.ABExit = example.ABExit;
    s.IncAB = example.IncAB;
    s.DecAB = example.DecAB;
    // Choosing the first button from the throttle editor's menu is what brings the button editor
    // up; the check after it turns an editor that never appeared into a readable failure instead
    // of a later crash.
    if (::testing::AssertionResult chosen = test::choose(h.mod->frmThrottle.get(), "mnuWCSButton1"); !chosen)
        return chosen;
    if (!h.mod->frmWCS->isVisible())
        return ::testing::AssertionFailure() << "the button editor is not on screen";
    return ::testing::AssertionSuccess();
}

// Keeps the boxes of one kind in the order they were shown, as copies, so a test can count how
// often a box was offered, e.g. three PDF-file boxes after three exports.
std::vector<ShownBox> boxesOfKind(const ProgramHarness &h, ShownBox::Kind kind)
{
    std::vector<ShownBox> found;
    for (const ShownBox &box : h.dialogs.shown) {
        if (box.kind == kind)
            found.push_back(box);
    }
    return found;
}

// Each test of this fixture reads the written PDF back through the support helpers; when
// popplerMissing gives a message, every test here is skipped with it.
class CardCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = test::popplerMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// The export runs from the button editor and must leave the programming untouched and that editor
// active.
TEST_F(CardCommands, ExportFromTheButtonEditorWritesOnePageWithTheNameAndEveryRemarkInItsCallout)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    // A snapshot taken after programming, so the check at the end proves the export itself changed
    // nothing in the store.
    const ProgrammingStore before = h.store();
    // Queues the answer the PDF-file box gives; with nothing queued the box answers as Cancel, as
    // the next test relies on.
    h.dialogs.pdfFiles.push_back(h.path(QStringLiteral("Demo.pdf")));

    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportCard"));

    const std::vector<ShownBox> asked = boxesOfKind(h, ShownBox::Kind::PdfFile);
    ASSERT_EQ(asked.size(), 1u);
    // The game's name in the folder of REGISTER.ADV.
    EXPECT_EQ(asked[0].defaultText, QDir::current().filePath(QStringLiteral("Demo.pdf")));
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty()) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    const test::PdfText pdf = test::readPdfText(h.path(QStringLiteral("Demo.pdf")));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // One page holds the whole card; the first word read from it is the game's name.
    EXPECT_EQ(pdf.pages.size(), 1u);
    ASSERT_FALSE(pdf.words.empty());
    EXPECT_EQ(pdf.words.front().text, QStringLiteral("Demo"));
    // The export lays the card out on the local paper, unlike Print, whose paper is the one chosen
    // in the print dialog.
    EXPECT_TRUE(test::remarksInTheirCallouts(pdf, h.store(), card::cardPageLayout(card::localPaper())));
    EXPECT_EQ(h.store(), before);
    EXPECT_EQ(h.forms.activeForm(), h.mod->frmWCS.ifLoaded());
}

// The name holds '/', ':' and '?', which no file name may hold, so the proposal must differ from
// it.
TEST_F(CardCommands, ExportProposesTheNameMadeSafeInTheFolderLastWrittenTo)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("F/A-18: Hornet?")));
    FrmThrottle &t = h.mod->frmThrottle.get();

    // Cancel writes nothing and says nothing.
    ASSERT_TRUE(test::choose(t, "mnuExportCard"));
    // Nothing was queued for this box, so it answers Cancel; the proposal is still recorded as its
    // default text.
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile).size(), 1u);
    const QFileInfo proposed(boxesOfKind(h, ShownBox::Kind::PdfFile)[0].defaultText);
    EXPECT_EQ(proposed.absolutePath(), QDir::currentPath());
    EXPECT_EQ(proposed.fileName(), safeFileName(QStringLiteral("F/A-18: Hornet?"), QStringLiteral("pdf")));
    EXPECT_FALSE(proposed.fileName().contains(QLatin1Char('/')));
    EXPECT_TRUE(proposed.fileName().endsWith(QLatin1String(".pdf")));
    // Only the lock file of the single-copy guard is in the folder, so the cancelled export left
    // no file or partial file behind.
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"padrune.lock"});
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());

    // The next export starts where the last one wrote.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("cards")));
    // The second export is answered with a file in a subfolder, and the third proposal must start
    // from that folder.
    h.dialogs.pdfFiles.push_back(h.path(QStringLiteral("cards/hornet.pdf")));
    ASSERT_TRUE(test::choose(t, "mnuExportCard"));
    ASSERT_TRUE(QFile::exists(h.path(QStringLiteral("cards/hornet.pdf"))));
    // Clearing the name before the third export makes the proposal fall back to the card's title,
    // Untitled game, not to safeFileName's Untitled.
    h.store().GameName.clear();
    ASSERT_TRUE(test::choose(t, "mnuExportCard"));
    const std::vector<ShownBox> asked = boxesOfKind(h, ShownBox::Kind::PdfFile);
    // Worked through: box 0 was cancelled, box 1 wrote cards/hornet.pdf, box 2 is the nameless
    // game proposed in cards.
    ASSERT_EQ(asked.size(), 3u);
    // A game without a name is proposed under the card's title.
    EXPECT_EQ(asked[2].defaultText, h.path(QStringLiteral("cards/Untitled game.pdf")));
}

// A game without a name is titled by the file it is kept in: on the card, in the PDF's title and
// in the name the export proposes.
TEST_F(CardCommands, ANamelessGameInAFileIsTitledByTheFilesName)
{
    ProgramHarness h;
    // An empty game name, so the only name the card can get is the file's.
    ASSERT_TRUE(h.startAndContinue(QString()));
    ProgrammingStore game = test::workedExampleStore();
    game.GameName.clear();
    // Written by a relative name into the current folder, which h.path resolves to the same place,
    // as the assertion two lines down checks.
    ASSERT_TRUE(WriteADVFile(game, QStringLiteral("Falcon 4.0.adv")).ok);
    h.mod->openGame(Editor::Throttle, h.path(QStringLiteral("Falcon 4.0.adv")));
    ASSERT_EQ(h.mod->gameFile(), h.path(QStringLiteral("Falcon 4.0.adv")));
    h.dialogs.pdfFiles.push_back(h.path(QStringLiteral("card.pdf")));

    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuExportCard"));
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile).size(), 1u);
    // Only the final suffix is replaced: Falcon 4.0.adv becomes Falcon 4.0.pdf, keeping the .0.
    EXPECT_EQ(QFileInfo(boxesOfKind(h, ShownBox::Kind::PdfFile)[0].defaultText).fileName(),
              QStringLiteral("Falcon 4.0.pdf"));
    QString error;
    EXPECT_EQ(test::pdfTitle(h.path(QStringLiteral("card.pdf")), &error), QStringLiteral("Falcon 4.0"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const test::PdfText pdf = test::readPdfText(h.path(QStringLiteral("card.pdf")));
    ASSERT_GE(pdf.words.size(), 2u);
    // The text reader splits at the space, so the title on the card comes back as the two words
    // Falcon and 4.0.
    EXPECT_EQ(pdf.words[0].text + QLatin1Char(' ') + pdf.words[1].text, QStringLiteral("Falcon 4.0"));
}

// Where the export cannot write, the critical message says why, and whatever stood at that
// name before stays as it was: the file is replaced whole or not at all.
struct ExportFault {
    // Names the case in the test's name through the suite's name generator.
    const char *label;
    // Prepares the fault and gives the path to export to; the path's file keeps its bytes.
    std::function<QString(ProgramHarness &, std::unique_ptr<test::SmallTmpfs> &, QString &skip)> prepare;
    // What the reason must begin with, after the fixed opening line that names the file.
    QString reasonStart;
};

class FailedExport : public ::testing::TestWithParam<ExportFault> {};

TEST_P(FailedExport, SaysWhyAndKeepsTheFileThatWasThere)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    std::unique_ptr<test::SmallTmpfs> disk;
    QString skip;
    const QString path = GetParam().prepare(h, disk, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    // An empty capture means no file stood there; such a case is then checked to leave no file at
    // all, so a prepared file must not be empty.
    const QByteArray kept = QFile::exists(path) ? test::readAll(path) : QByteArray();
    // The folder's listing before the export; comparing it afterwards catches any temporary or
    // partial file left beside the target.
    const QStringList beside = QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const ProgrammingStore before = h.store();
    h.dialogs.pdfFiles.push_back(path);

    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportCard"));

    // Exactly one message: the failure is said once, with no second box after it.
    ASSERT_EQ(h.dialogs.messageTexts().size(), 1);
    const ShownBox &box = h.dialogs.shown.back();
    EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
    // The opening line carries only the file's name, not its folder, and ends in CR LF before the
    // reason.
    const QString opening = QStringLiteral("The file %1 could not be saved!\r\n").arg(QFileInfo(path).fileName());
    EXPECT_TRUE(box.text.startsWith(opening + GetParam().reasonStart)) << box.text.toStdString();
    if (kept.isEmpty())
        EXPECT_FALSE(QFile::exists(path));
    else
        EXPECT_EQ(test::readAll(path), kept);
    EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beside);
    EXPECT_EQ(h.store(), before);
    // The editor stays on screen after the failure, so the user can try again from where they
    // were.
    EXPECT_TRUE(h.mod->frmWCS->isVisible());
}

// The disk lives in the caller's unique_ptr, so it stays mounted through the export; when it
// cannot be mounted, skip gets the reason and the empty path is never used.
QString mountSmallDisk(std::unique_ptr<test::SmallTmpfs> &disk, test::SmallTmpfs::Mode mode, QString &skip)
{
    disk = std::make_unique<test::SmallTmpfs>(mode);
    if (!disk->mounted())
        skip = disk->why();
    return disk->mounted() ? disk->filePath(QStringLiteral("Demo.pdf")) : QString();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedExport,
    ::testing::Values(ExportFault{"fullDisk",
                                  [](ProgramHarness &, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                                      // The earlier card is written first and the disk filled
                                      // afterwards, so the new card finds no room and the earlier
                                      // bytes must survive whole.
                                      const QString path =
                                          mountSmallDisk(disk, test::SmallTmpfs::Mode::ReadWrite, skip);
                                      if (!path.isEmpty()) {
                                          test::writeRaw(path, "%PDF-1.4 the card printed last week\n");
                                          EXPECT_TRUE(disk->fill());
                                      }
                                      return path;
                                  },
                                  QStringLiteral("The disk of the folder ")},
                      ExportFault{"readOnlyDisk",
                                  [](ProgramHarness &, std::unique_ptr<test::SmallTmpfs> &disk, QString &skip) {
                                      // Nothing stands at the path on the read-only disk, so the
                                      // test checks that no file appears there.
                                      return mountSmallDisk(disk, test::SmallTmpfs::Mode::ReadOnly, skip);
                                  },
                                  QStringLiteral("The folder ")},
                      ExportFault{"readOnlyFile",
                                  [](ProgramHarness &h, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                                      // A read-only file in a writable folder: the expected reason
                                      // is the file's own state, and its bytes must stay, even
                                      // though the folder would take new files.
                                      const QString path = h.path(QStringLiteral("Demo.pdf"));
                                      test::writeRaw(path, "%PDF-1.4 kept\n");
                                      EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
                                      return path;
                                  },
                                  QStringLiteral("The file is read-only.")},
                      ExportFault{"folderGone",
                                  [](ProgramHarness &h, std::unique_ptr<test::SmallTmpfs> &, QString &) {
                                      // The folder gone is never made, so the file's folder cannot
                                      // be found.
                                      return h.path(QStringLiteral("gone/Demo.pdf"));
                                  },
                                  QStringLiteral("The folder ")}),
    [](const auto &info) { return std::string(info.param.label); });

#ifndef _WIN32
// A pipe where the file would go must not keep the program waiting, nor swallow the card:
// only a regular file is replaced, as REGISTER.ADV is.
TEST_F(CardCommands, ExportOntoAPipeIsRefusedWithoutWaiting)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    const QString path = h.path(QStringLiteral("Demo.pdf"));
    // A named pipe takes the card's place, so the export meets something that is not a regular
    // file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A reader at the other end: a card written into the pipe would not block this test, but
    // be lost in it.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    h.dialogs.pdfFiles.push_back(path);

    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportCard"));
    char byte = 0;
    // A read of zero bytes (no writer left) or -1 (nothing there yet) both mean the card never
    // went into the pipe.
    const ssize_t got = ::read(reader, &byte, 1);
    ::close(reader);

    ASSERT_EQ(h.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(h.dialogs.messageTexts()[0].startsWith(QStringLiteral("The file Demo.pdf could not be saved!\r\n")));
    EXPECT_TRUE(h.dialogs.messageTexts()[0].endsWith(QStringLiteral("only a regular file is replaced.")))
        << h.dialogs.messageTexts()[0].toStdString();
    EXPECT_LE(got, 0);  // nothing went into the pipe
    // The path is still the pipe, so it was not swapped for a regular file either.
    EXPECT_EQ(QFileInfo(path).isFile(), false);
}
#endif

// The print dialog as the user leaves it: to a PDF file, on Letter paper.
std::function<bool(QPrinter &)> printToFile(const QString &path, QPageLayout *seen = nullptr,
                                            QPageSize paper = QPageSize(QPageSize::Letter))
{
    // Records the layout the program offered before changing anything, then sends the output to a
    // PDF file on the paper given and returns true for OK; seen may be null to skip the record.
    return [path, seen, paper](QPrinter &printer) {
        if (seen)
            *seen = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(paper);
        return true;
    };
}

TEST_F(CardCommands, PrintGoesToThePrinterChosenOnItsPaperAndCtrlPOpensTheDialog)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    QPageLayout offered;
    h.dialogs.print = printToFile(h.path(QStringLiteral("printed.pdf")), &offered);

    // Ctrl+P from the button editor.
    QApplication::setActiveWindow(&h.mod->frmWCS.get());
    QTest::keyClick(h.mod->frmWCS->windowHandle(), Qt::Key_P, Qt::ControlModifier);

    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::Print).size(), 1u);
    // The card is offered in landscape orientation.
    EXPECT_EQ(offered.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty()) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    const test::PdfText pdf = test::readPdfText(h.path(QStringLiteral("printed.pdf")));
    ASSERT_EQ(pdf.pages.size(), 1u);
    // Letter is 8.5 by 11 inches at 72 points an inch, 612 by 792; landscape swaps them to 792 by
    // 612.
    EXPECT_NEAR(pdf.pages[0].width(), 792, 0.5);  // Letter, landscape
    EXPECT_NEAR(pdf.pages[0].height(), 612, 0.5);
    // The offered layout with only the paper changed to Letter, as printToFile chose it: the
    // remark callouts are checked against that page.
    QPageLayout letter = offered;
    letter.setPageSize(QPageSize(QPageSize::Letter));
    EXPECT_TRUE(test::remarksInTheirCallouts(pdf, h.store(), letter));

    // The same from the throttle editor, through its menu.
    QFile::remove(h.path(QStringLiteral("printed.pdf")));
    // The throttle editor is reached from the button editor's menu, and its own Print Card must
    // give the same one-page card.
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuWCSThrottle"));
    ASSERT_TRUE(test::choose(h.mod->frmThrottle.get(), "mnuPrintCard"));
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::Print).size(), 2u);
    EXPECT_EQ(test::readPdfText(h.path(QStringLiteral("printed.pdf"))).pages.size(), 1u);
}

TEST_F(CardCommands, AFailedPrintSaysWhyAndACancelledOneDoesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    const ProgrammingStore before = h.store();
    FrmWCS &editor = h.mod->frmWCS.get();

    // No print answer is set yet, so the dialog is cancelled and nothing may be said.
    ASSERT_TRUE(test::choose(editor, "mnuPrintCard"));  // cancelled
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());

    // A printer that takes nothing: a PDF printer without a file.
    h.dialogs.print = [](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        return true;
    };
    ASSERT_TRUE(test::choose(editor, "mnuPrintCard"));
    ASSERT_EQ(h.dialogs.messageTexts().size(), 1);
    EXPECT_EQ(h.dialogs.shown.back().text, "The card could not be printed!\r\nThe printer did not take it.");
    EXPECT_EQ(h.dialogs.shown.back().icon, ui::MessageIcon::Critical);

    // Printed to a file where it cannot be written: what stood there stays.
    const QString path = h.path(QStringLiteral("card.pdf"));
    test::writeRaw(path, "%PDF-1.4 kept\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    h.dialogs.print = printToFile(path);
    ASSERT_TRUE(test::choose(editor, "mnuPrintCard"));
    ASSERT_EQ(h.dialogs.messageTexts().size(), 2);
    EXPECT_EQ(h.dialogs.shown.back().text, "The file card.pdf could not be saved!\r\nThe file is read-only.");
    EXPECT_EQ(test::readAll(path), "%PDF-1.4 kept\n");

    // Three print dialogs, one per Print Card chosen, the cancelled one included.
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::Print).size(), 3u);
    EXPECT_EQ(h.store(), before);
    EXPECT_EQ(h.forms.activeForm(), &editor);
}

// Windows' print dialog does not even open without a printer: Print Card… says so instead and
// offers the export; No leaves everything as it was, Yes exports as Export Card as PDF… does.
TEST(PrintCardWithoutAPrinter, SaysSoAndOffersTheCardAsAPdf)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    // With no printer, the print dialog is never shown; the question below takes its place.
    h.dialogs.printerInstalled = false;
    // Cleared so index 0 is the question asked by Print Card.
    h.dialogs.shown.clear();  // the game-name box of the start
    const ProgrammingStore before = h.store();
    FrmWCS &editor = h.mod->frmWCS.get();

    // No answer is queued, so the question is answered No.
    ASSERT_TRUE(test::choose(editor, "mnuPrintCard"));  // No
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.shown[0].kind, ShownBox::Kind::Question);
    EXPECT_EQ(h.dialogs.shown[0].text,
              "No printer is installed, so the card cannot be printed.\r\nExport it as a PDF file instead?");
    // Yes only does what Print Card was chosen for, another way: Return takes it.
    EXPECT_TRUE(h.dialogs.shown[0].yesByDefault);
    // After No, only the guard's lock file is there: nothing was exported.
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"padrune.lock"});

    ASSERT_TRUE(QDir().mkdir(QStringLiteral("cards")));
    // Yes to the question, then the file the PDF box answers with.
    h.dialogs.questions.push_back(true);
    h.dialogs.pdfFiles.push_back(h.path(QStringLiteral("cards/Demo.pdf")));
    ASSERT_TRUE(test::choose(editor, "mnuPrintCard"));  // Yes
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile).size(), 1u);
    // The proposal after Yes is the same as Export Card's, the game's name in the current folder.
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile)[0].defaultText, QDir::current().filePath("Demo.pdf"));
    EXPECT_TRUE(test::readAll(h.path(QStringLiteral("cards/Demo.pdf"))).startsWith("%PDF-"));
    // The next export starts where this one wrote.
    ASSERT_TRUE(test::choose(editor, "mnuExportCard"));
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile).size(), 2u);
    // The folder of the file written through Yes is remembered for the next export, just as with a
    // direct export.
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::PdfFile)[1].defaultText, h.path(QStringLiteral("cards/Demo.pdf")));

    // The print dialog never opened, neither for No nor for Yes.
    EXPECT_TRUE(boxesOfKind(h, ShownBox::Kind::Print).empty());
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty()) << h.dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(h.store(), before);
    EXPECT_EQ(h.forms.activeForm(), &editor);
}

TEST_F(CardCommands, ThePreviewShowsTheCardAndPrintsFromThereSayingWhyWhenItCannot)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    int pages = -1;
    QString printedTo;
    // Stands in for the preview window: draws the pages as that window does to count them, then
    // prints the same printer to a PDF file as its print button would.
    h.dialogs.preview = [&](QPrinter &printer, const std::function<void(QPrinter &)> &paint) {
        // Its pages drawn as the window draws them, then printed to a file from there.
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, &widget,
                         [&paint](QPrinter *target) { paint(*target); });
        // updatePreview emits paintRequested, which runs the program's paint through the
        // connection above, so pageCount counts what the card drew.
        widget.updatePreview();
        pages = widget.pageCount();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedTo);
        paint(printer);
        // A failure must be said only once the preview is gone, not over it.
        EXPECT_TRUE(h.dialogs.messageTexts().isEmpty()) << "said before the preview was gone";
    };

    // printedTo is captured by reference, so changing it here changes where the next preview
    // prints.
    printedTo = h.path(QStringLiteral("from the preview.pdf"));
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuPrintPreview"));
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::Preview).size(), 1u);
    // The box's text is the help topic of the preview, the same one F1 opens in the real preview
    // test below.
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::Preview)[0].text, QStringLiteral("printing-a-card"));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());
    const test::PdfText pdf = test::readPdfText(printedTo);
    EXPECT_EQ(pdf.pages.size(), 1u);
    // The layout is taken from a default printer's, the paper the preview's printer starts with.
    EXPECT_TRUE(test::remarksInTheirCallouts(pdf, h.store(), card::cardPageLayout(QPrinter().pageLayout())));

    // A folder that does not exist: the failure shows as a message once the preview has closed.
    printedTo = h.path(QStringLiteral("no such folder/card.pdf"));
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuPrintPreview"));
    ASSERT_EQ(h.dialogs.messageTexts().size(), 1);
    EXPECT_EQ(h.dialogs.shown.back().kind, ShownBox::Kind::Message);
    EXPECT_TRUE(h.dialogs.shown.back().text.startsWith("The file card.pdf could not be saved!\r\nThe folder "));
}

// The real preview window, opened from the menu: it shows the card, F1 there opens the manual's
// section on it, and Escape leaves it for the editor as the user left it, unsaved typing and all.
TEST(CardPreview, TheMenuOpensTheRealPreviewAndEscapeGoesBackToTheEditorAsItWas)
{
    ProgramHarness h;
    // The real dialogs, shown over the harness's forms, so the preview is a real modal window on
    // the editor.
    ui::QtDialogs real(QStringLiteral("Padrune for Windows95"));
    real.showOver(h.forms);
    h.dialogs.realPreview = &real;
    ASSERT_TRUE(programWorkedExample(h));
    FrmWCS &editor = h.mod->frmWCS.get();
    editor.txtUp->setText(QStringLiteral("typed, not saved"));
    editor.txtUp->setFocus();
    const ProgrammingStore before = h.store();
    // Counts reloads of the current control; one would mean the editor was activated anew and the
    // typing reloaded over.
    QSignalSpy loaded(h.mod.get(), &ModMain::currentControlLoaded);

    bool seen = false;
    // The preview runs its own event loop while modal, so this zero-delay timer fires inside it;
    // it waits up to five seconds for the window to appear before checking and closing it.
    QTimer::singleShot(0, &editor, [&] {
        // An ASSERT here leaves only this lambda; the preview would stay open, and seen stays
        // false so the test still fails.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()); }, 5000));
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        seen = true;
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->parentWidget(), &editor);
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 1);
        EXPECT_EQ(pages->orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->isActiveWindow(); }, 5000));
        // F1 asks for help while the preview stays open; Escape then closes it.
        QTest::keyClick(preview->windowHandle(), Qt::Key_F1);
        QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
    });
    ASSERT_TRUE(test::choose(editor, "mnuPrintPreview"));

    // Proves the checks above ran while the preview was on screen, not after.
    EXPECT_TRUE(seen);
    // No modal window is left once Escape has closed the preview.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_FALSE(h.help.requests.empty());
    // The help request comes from the preview with its topic and the help file named.
    EXPECT_EQ(h.help.requests.back().command, ui::kHelpContext);
    EXPECT_EQ(h.help.requests.back().topic, QStringLiteral("printing-a-card"));
    EXPECT_EQ(h.help.requests.back().file, QStringLiteral("padrune.hlp"));
    // Like a message box, the preview is no window of the program's own: the editor is not
    // activated anew, so nothing is reloaded over what was typed.
    EXPECT_EQ(h.forms.activeForm(), &editor);
    // No reload, and the unsaved text is still in the field.
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(editor.txtUp->text(), QStringLiteral("typed, not saved"));
    EXPECT_EQ(h.store(), before);
    EXPECT_TRUE(h.dialogs.messageTexts().isEmpty());
}

// What the export needs of the name it proposes; the rules are safeFileName's own.
TEST(SafeFileName, KeepsWhatAFileNameMayHoldAndIsNeverEmpty)
{
    EXPECT_EQ(safeFileName(QStringLiteral("Demo"), QStringLiteral("pdf")), QStringLiteral("Demo.pdf"));
    // Letters outside Latin are kept as they are.
    EXPECT_EQ(safeFileName(QStringLiteral("Ил-2"), QStringLiteral("pdf")), QStringLiteral("Ил-2.pdf"));
    // An empty name becomes Untitled, never a bare .pdf.
    EXPECT_EQ(safeFileName(QString(), QStringLiteral("pdf")), QStringLiteral("Untitled.pdf"));
    for (const QString &name : {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j\tk"), QStringLiteral("../.."),
                                QStringLiteral("  . "), QString(5000, QLatin1Char('x'))}) {
        const QString safe = safeFileName(name, QStringLiteral("pdf"));
        SCOPED_TRACE(name.left(40).toStdString());
        EXPECT_TRUE(safe.endsWith(QLatin1String(".pdf")));
        // More than the four characters of .pdf: names such as ../.. and dots and spaces must
        // leave something before the suffix.
        EXPECT_GT(safe.size(), 4);
        // At most 255 bytes in UTF-8, so the name of 5000 x's must be cut short.
        EXPECT_LE(safe.toUtf8().size(), 255);
        for (const QChar ch : QStringLiteral("/\\:*?\"<>|\t"))
            EXPECT_FALSE(safe.contains(ch)) << safe.toStdString();
    }
}

// The card as a picture: the resolution asked for (300 dpi offered), the name proposed beside
// the game, the PNG at that resolution; and on the clipboard from Edit, Copy Card.
TEST(CardPictures, ExportCardAsPictureWritesThePngAtTheResolutionChosen)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    const QString path = h.path(QStringLiteral("Demo"));
    // The first of the three resolutions, 150 dpi, not the 300 dpi offered.
    h.dialogs.items.push_back(0);  // 150 dpi
    // Answered without a suffix; the picture is written as that path plus .png.
    h.dialogs.files.push_back(path);
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportCardPicture"));
    const std::vector<ShownBox> items = boxesOfKind(h, ShownBox::Kind::Item);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].defaultText, QStringLiteral("300 dpi"));
    EXPECT_EQ(items[0].text, QStringLiteral("Resolution of the picture:\n150 dpi\n300 dpi\n600 dpi"));
    const std::vector<ShownBox> saves = boxesOfKind(h, ShownBox::Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(QFileInfo(saves[0].defaultText).fileName(), QStringLiteral("Demo.png"));
    const QImage picture(path + QStringLiteral(".png"));
    ASSERT_FALSE(picture.isNull());
    // 150 dots an inch over 0.0254 m an inch is about 5905.5 dots a metre; PNG stores a whole
    // number, hence the tolerance of 2.
    EXPECT_NEAR(picture.dotsPerMeterX(), 150 / 0.0254, 2);
    EXPECT_GT(picture.width(), picture.height());  // the landscape page

    // Cancel at the resolution: no save box follows, so their count stays at one.
    h.dialogs.items.push_back(std::nullopt);  // Cancel: nothing is asked or written
    QFile::remove(path + QStringLiteral(".png"));
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportCardPicture"));
    EXPECT_EQ(boxesOfKind(h, ShownBox::Kind::SaveFile).size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".png")));

    // Cleared first, so the image found afterwards can only be the copied card.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuCopyCard"));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_GT(copied.width(), copied.height());
}

// The kneeboard: the folder and the size chosen, the day and the night pages written; a second
// export asks before it replaces them, and No changes nothing.
TEST(CardPictures, ExportKneeboardWritesTheDayAndNightPagesAndAsksBeforeReplacing)
{
    ProgramHarness h;
    ASSERT_TRUE(programWorkedExample(h));
    const QString folder = h.path(QStringLiteral("kneeboard"));
    ASSERT_TRUE(QDir().mkpath(folder));
    h.dialogs.folders.push_back(folder);
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportKneeboard"));
    // Sorted by name: the four day pages, up, middle, down and throttle, then the same four for
    // night.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"Demo-1-up.png", "Demo-2-middle.png", "Demo-3-down.png", "Demo-4-throttle.png",
                                  "Demo-night-1-up.png", "Demo-night-2-middle.png", "Demo-night-3-down.png",
                                  "Demo-night-4-throttle.png"}));
    const QImage page(QDir(folder).filePath(QStringLiteral("Demo-1-up.png")));
    // The size given when no choice is queued.
    EXPECT_EQ(page.size(), QSize(768, 1152));

    // Again, the pages there: No keeps them as they are.
    const QByteArray before = test::readAll(QDir(folder).filePath(QStringLiteral("Demo-night-1-up.png")));
    test::writeRaw(QDir(folder).filePath(QStringLiteral("Demo-night-1-up.png")), "mine");
    h.dialogs.folders.push_back(folder);
    // No to replacing.
    h.dialogs.questions.push_back(false);
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportKneeboard"));
    ASSERT_EQ(boxesOfKind(h, ShownBox::Kind::Question).size(), 1u);
    // All eight pages of the first export are there, so all eight are counted in the question.
    EXPECT_TRUE(boxesOfKind(h, ShownBox::Kind::Question)[0].text.contains(QStringLiteral("8 of these pages")));
    // After No, even the changed page keeps the bytes put in by hand.
    EXPECT_EQ(test::readAll(QDir(folder).filePath(QStringLiteral("Demo-night-1-up.png"))), QByteArray("mine"));
    // Yes, and the larger size.
    h.dialogs.folders.push_back(folder);
    // The second size, with Yes to replacing.
    h.dialogs.items.push_back(1);
    h.dialogs.questions.push_back(true);
    ASSERT_TRUE(test::choose(h.mod->frmWCS.get(), "mnuExportKneeboard"));
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("Demo-night-1-up.png"))).size(), QSize(1536, 2048));
    // The page read before being overwritten was not empty, so the first export did write it.
    EXPECT_NE(before, QByteArray());
}

}  // namespace
}  // namespace padrune
