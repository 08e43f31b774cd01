// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/adv_writer.h"
#include "format/csv_game.h"
#include "support/files.h"
#include "support/keyboard.h"
#include "support/program_harness.h"
#include "support/worked_example.h"
#include "table/all_controls_window.h"
#include "table/game_table.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace padrune {
namespace {

using test::choose;
using test::ProgramHarness;

// The table's steps reach the editor on screen: the control it shows is filled anew when a step
// changed it, its typing stays when a step changed another; Undo takes a step back, and the
// table shows the store again.
TEST(AllControls, ItsStepsReachTheEditorOnScreenAndTheHistory)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuWCSButton1"));
    FrmWCS &wcs = h.mod->frmWCS.get();
    ASSERT_TRUE(choose(wcs, "mnuAllControls"));
    table::AllControlsWindow *window = h.mod->allControls();
    ASSERT_NE(window, nullptr);
    table::GameTableModel &model = *window->model();

    // A step on the control the editor shows.
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("j"), Qt::EditRole));
    EXPECT_EQ(wcs.txtUp->text(), "j");
    EXPECT_EQ(wcs.txtDown->text(), "j");
    EXPECT_EQ(h.mod->session.history().undoText(), "Type in WCS Button 1");

    // Typing in the editor stays when the table changes another control; the summary shows it.
    wcs.txtUpRemark->setText(QStringLiteral("typed"));
    Q_EMIT wcs.txtUpRemark->textEdited(QStringLiteral("typed"));
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("k"), Qt::EditRole));
    EXPECT_EQ(wcs.txtUpRemark->text(), "typed");
    EXPECT_EQ(h.store().rocker(ControlId::WCS2), (RockerSet{"k", "k", "k", {}, {}, {}}));

    // The throttle's type and a value, each a step.
    window->gameType()->setCurrentIndex(2);
    Q_EMIT window->gameType()->activated(2);
    EXPECT_EQ(h.store().GameType, GameType::Type2);
    QLineEdit *sequence = window->throttleBox(&ProgrammingStore::ThrottleSequence);
    ASSERT_FALSE(sequence->isHidden());
    EXPECT_TRUE(window->throttleBox(&ProgrammingStore::IncThrottle)->isHidden());
    sequence->setText(QStringLiteral("1234"));
    Q_EMIT sequence->editingFinished();
    EXPECT_EQ(h.store().ThrottleSequence, "1234");

    // Undo: the sequence, the type, then WCS Button 2 go; the table follows each.
    h.mod->undo();
    h.mod->undo();
    EXPECT_EQ(h.store().GameType, GameType::Type1);
    EXPECT_EQ(window->gameType()->currentIndex(), 1);
    EXPECT_TRUE(sequence->isHidden());
    // The editor's typing is the newest: it is taken back first.
    h.mod->undo();
    EXPECT_EQ(wcs.txtUpRemark->text(), "");
    h.mod->undo();
    EXPECT_TRUE(h.store().rocker(ControlId::WCS2).Up.isEmpty());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "");
}

// Pasted into the table as a spreadsheet pastes, a refusal changes nothing and says why.
TEST(AllControls, APasteTheTableCannotTakeIsRefusedWithAMessage)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuAllControls"));
    table::AllControlsWindow *window = h.mod->allControls();
    ASSERT_NE(window, nullptr);
    window->table()->selectionModel()->setCurrentIndex(window->model()->index(6, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    const ProgrammingStore before = h.store();
    const std::size_t boxes = h.dialogs.shown.size();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tAlpha\nb\t") + QString(21, QLatin1Char('r')) + "\n");
    window->pasteCells();
    EXPECT_EQ(h.store(), before);
    ASSERT_EQ(h.dialogs.shown.size(), boxes + 1);
    EXPECT_EQ(h.dialogs.shown.back().icon, ui::MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.shown.back().text.toStdString(),
              "Nothing was pasted: FCS Mid Button, Up remark takes 20 characters; \"rrrrrrrrrrrrrrrrrrrrr\" has 21.");
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tAlpha\nb\tBravo\n"));
    window->pasteCells();
    EXPECT_EQ(h.store().rocker(ControlId::FCSMid), (RockerSet{"b", "b", "b", "Bravo", "Bravo", "Bravo"}));
    EXPECT_EQ(h.mod->session.history().undoText(), "Paste 4 Cells");
}

// Exported as a spreadsheet and opened again, the game comes back whole and Create writes the
// same file; the spreadsheet is no game file, so Save Game asks where the game goes rather than
// writing over it.
TEST(ExportSpreadsheet, TheGameGoesOutAndComesBackWhole)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ProgrammingStore game = test::workedExampleStore();
    h.mod->session.replace(QStringLiteral("Program"), game, QByteArray());
    ui::Form &editor = h.mod->frmThrottle.get();
    const QString csv = h.path(QStringLiteral("out/Falcon.csv"));
    QDir().mkpath(h.path(QStringLiteral("out")));
    h.dialogs.files = {csv};
    ASSERT_TRUE(choose(editor, "mnuExportSpreadsheet"));
    ASSERT_EQ(h.dialogs.shown.back().kind, test::ShownBox::Kind::SaveFile);
    EXPECT_EQ(h.dialogs.shown.back().title, "Export as Spreadsheet");
    EXPECT_EQ(h.dialogs.shown.back().text, "Spreadsheet files (*.csv);;All files (*)");
    EXPECT_TRUE(h.dialogs.shown.back().defaultText.endsWith(QStringLiteral(".csv")));
    EXPECT_EQ(test::readAll(csv), adv::formatCSV(h.store()));

    // Again over the file: asked first; No goes back to the dialog, which is then cancelled.
    test::writeRaw(csv, "mine");
    h.dialogs.files = {csv, std::nullopt};
    h.dialogs.questions = {false};
    ASSERT_TRUE(choose(editor, "mnuExportSpreadsheet"));
    EXPECT_EQ(h.dialogs.shown.back().kind, test::ShownBox::Kind::SaveFile);
    EXPECT_EQ(test::readAll(csv), QByteArray("mine"));
    h.dialogs.files = {csv};
    h.dialogs.questions = {true};
    ASSERT_TRUE(choose(editor, "mnuExportSpreadsheet"));
    EXPECT_EQ(test::readAll(csv), adv::formatCSV(h.store()));

    ASSERT_TRUE(choose(editor, "mnuNew"));
    h.dialogs.files = {csv};
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuOpen"));
    ProgrammingStore opened = h.store();
    opened.CurrentControl = game.CurrentControl;
    EXPECT_EQ(opened, game);
    EXPECT_TRUE(h.mod->session.fileName().isEmpty());
    const std::size_t boxes = h.dialogs.shown.size();
    ASSERT_TRUE(choose(h.mod->frmThrottle.get(), "mnuSaveGame"));
    ASSERT_EQ(h.dialogs.shown.size(), boxes + 1);
    EXPECT_EQ(h.dialogs.shown.back().title, "Save Game As");
    EXPECT_EQ(test::readAll(csv), adv::formatCSV(game));
}

TEST(ExportSpreadsheet, AFileThatCannotBeWrittenOrReadIsSaidAndChangesNothing)
{
    ProgramHarness h;
    ASSERT_TRUE(h.startAndContinue(QStringLiteral("Falcon")));
    ui::Form &editor = h.mod->frmThrottle.get();
    // No such folder: the export says so.
    h.dialogs.files = {h.path(QStringLiteral("gone/Falcon.csv"))};
    ASSERT_TRUE(choose(editor, "mnuExportSpreadsheet"));
    EXPECT_EQ(h.dialogs.shown.back().kind, test::ShownBox::Kind::Message);
    EXPECT_TRUE(h.dialogs.shown.back().text.startsWith("The file Falcon.csv could not be saved!\r\n"))
        << h.dialogs.shown.back().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(h.path(QStringLiteral("gone"))));

    // A spreadsheet with a remark too long for its box: refused with its row and column.
    const QString csv = h.path(QStringLiteral("Long.csv"));
    QByteArray bytes = adv::formatCSV(test::workedExampleStore());
    bytes.replace("Flaps", "Flaps down for landing now");
    test::writeRaw(csv, bytes);
    const ProgrammingStore before = h.store();
    h.dialogs.files = {csv};
    ASSERT_TRUE(choose(editor, "mnuOpen"));
    EXPECT_EQ(h.store(), before);
    EXPECT_EQ(h.dialogs.shown.back().kind, test::ShownBox::Kind::Message);
    EXPECT_TRUE(h.dialogs.shown.back().text.contains("Long.csv")) << h.dialogs.shown.back().text.toStdString();
    EXPECT_TRUE(h.dialogs.shown.back().text.contains("row")) << h.dialogs.shown.back().text.toStdString();
}

}  // namespace
}  // namespace padrune
