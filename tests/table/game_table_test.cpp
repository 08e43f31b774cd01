// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table/game_table.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <vector>

namespace padrune::table {
namespace {

// A store with its history: every step the table asks for, applied and counted, and the model
// told as the game's session tells it.
struct Game {
    ProgrammingStore store;
    std::vector<QString> steps;
    GameTableModel model{store, [this](const QString &step, const StoreEdit &edit) {
                             ProgrammingStore next = store;
                             edit(next);
                             if (next == store)
                                 return;
                             store = next;
                             steps.push_back(step);
                             model.storeChanged();
                         }};

    QModelIndex cell(ControlId control, int column) const { return model.index(int(indexOf(control)), column); }
    QModelIndexList rectangle(ControlId top, int left, ControlId bottom, int right) const
    {
        QModelIndexList cells;
        for (int r = int(indexOf(top)); r <= int(indexOf(bottom)); ++r) {
            for (int c = left; c <= right; ++c)
                cells.append(model.index(r, c));
        }
        return cells;
    }
};

constexpr int kUpCode = 0, kUpRemark = 1, kMiddleCode = 2, kMiddleRemark = 3, kDownCode = 4;

TEST(GameTable, ColumnsArePositionsCodeThenRemarkRowsTheControlsInMenuOrder)
{
    Game g;
    ASSERT_EQ(g.model.columnCount(), 6);
    QStringList headings;
    for (int c = 0; c < g.model.columnCount(); ++c)
        headings.append(g.model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(headings, (QStringList{"Up code", "Up remark", "Middle code", "Middle remark", "Down code",
                                     "Down remark"}));
    ASSERT_EQ(g.model.rowCount(), 13);
    EXPECT_EQ(g.model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "WCS Button 1");
    EXPECT_EQ(g.model.headerData(12, Qt::Vertical, Qt::DisplayRole).toString(), "Hat Right");
    // A screen reader hears the control and the column with the value.
    g.store.rocker(ControlId::FCSTop).MidRemark = QStringLiteral("Flares");
    g.model.storeChanged();
    EXPECT_EQ(g.model.data(g.cell(ControlId::FCSTop, kMiddleRemark), Qt::AccessibleTextRole).toString(),
              "FCS Top Button, Middle remark: Flares");
}

// Each commit is one step, stored as Save stores a control: an Up code fills the empty lower
// positions at once; a row without one is kept as typed; a text no box would take is no step.
TEST(GameTable, ACommitIsOneStepStoredAsSaveStoresIt)
{
    struct Case {
        const char *what;
        RockerSet before;
        int column;
        QString text;
        bool taken;
        RockerSet after;
    };
    const QString thirtyOne(31, QLatin1Char('k'));
    const std::vector<Case> cases{
        {"an Up code fills Middle and Down with it and its remark", {{}, {}, {}, "Drop", {}, {}}, kUpCode, "j", true,
         {"j", "j", "j", "Drop", "Drop", "Drop"}},
        {"a lower code typed stays its own", {"j", "j", "j", "Drop", "Drop", "Drop"}, kDownCode, "J", true,
         {"j", "j", "J", "Drop", "Drop", "Drop"}},
        {"an emptied lower code takes the Up code again", {"j", "k", "J", "a", "b", "c"}, kMiddleCode, "", true,
         {"j", "j", "J", "a", "a", "c"}},
        {"the Up remark typed after the Up code reaches the positions filled from it",
         {"j", "j", "j", {}, {}, {}}, kUpRemark, "Drop", true, {"j", "j", "j", "Drop", "Drop", "Drop"}},
        {"a changed Up code takes its copies along, not a position of its own",
         {"j", "j", "J", "Drop", "Drop", "Drop"}, kUpCode, "k", true, {"k", "k", "J", "Drop", "Drop", "Drop"}},
        {"a remark without any Up code is kept, not filled", {}, kMiddleRemark, "Gear", true,
         {{}, {}, {}, {}, "Gear", {}}},
        {"30 characters of a code are taken", {}, kUpCode, QString(30, QLatin1Char('k')), true,
         {QString(30, QLatin1Char('k')), QString(30, QLatin1Char('k')), QString(30, QLatin1Char('k')), {}, {}, {}}},
        {"31 are not", {}, kUpCode, thirtyOne, false, {}},
        {"21 characters of a remark are not", {}, kUpRemark, QString(21, QLatin1Char('r')), false, {}},
        {"a line break is not", {}, kUpCode, "a\nb", false, {}},
        {"a character the file cannot carry is not", {}, kUpRemark, QString(QChar(0x263A)), false, {}},
        {"the same text is no step", {"j", "j", "j", {}, {}, {}}, kUpCode, "j", true, {"j", "j", "j", {}, {}, {}}},
    };
    for (const Case &c : cases) {
        Game g;
        g.store.rocker(ControlId::WCS3) = c.before;
        g.model.storeChanged();
        EXPECT_EQ(g.model.setData(g.cell(ControlId::WCS3, c.column), c.text, Qt::EditRole), c.taken) << c.what;
        EXPECT_EQ(g.store.rocker(ControlId::WCS3), c.taken ? c.after : c.before) << c.what;
        const bool stepped = c.taken && !(c.after == c.before);
        EXPECT_EQ(g.steps.size(), stepped ? 1U : 0U) << c.what;
        if (stepped) {
            EXPECT_EQ(g.steps.front(), "Type in WCS Button 3") << c.what;
        }
        EXPECT_EQ(g.model.data(g.cell(ControlId::WCS3, c.column), Qt::DisplayRole).toString(),
                  g.store.rocker(ControlId::WCS3).*kTableColumns[std::size_t(c.column)].field)
            << c.what;
    }
}

// What spreadsheets, office programs and browsers put on the clipboard as text.
TEST(GameTable, ReadsTabSeparatedTextAsSpreadsheetsWriteIt)
{
    struct Case {
        const char *what;
        QString text;
        CellBlock cells;
    };
    const std::vector<Case> cases{
        {"rows ended by a line break, none after", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"Windows line ends, no end after the last", "a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"empty cells kept, short rows filled up", "\tb\t\nc\n", {{"", "b", ""}, {"c", "", ""}}},
        {"one cell", "Space\n", {{"Space"}}},
        {"a quoted cell with a tab, a line break and a quote", "\"a\tb\nc\"\"d\"\te\n", {{"a\tb\nc\"d", "e"}}},
        {"a quote inside a cell stays", "5\" gun\tx\n", {{"5\" gun", "x"}}},
        {"blanks at the ends kept", " j \t  \n", {{" j ", "  "}}},
        {"nothing", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readTabSeparated(c.text), c.cells) << c.what;
    // What the table copies reads back the same.
    const CellBlock tricky{{"a\tb", "\"q\""}, {"", " x "}};
    EXPECT_EQ(readTabSeparated(tabSeparated(tricky)), tricky);
}

TEST(GameTable, CopiesTheRectangleAsTextAndAsAnHtmlTable)
{
    Game g;
    g.store.rocker(ControlId::WCS1) = {"j", "j", "J", "Drop <all>", "Drop <all>", " & go"};
    g.store.rocker(ControlId::WCS2) = {"k", "k", "k", "Gear", "Gear", "Gear"};
    g.model.storeChanged();
    const CellBlock cells = g.model.cellsOf(g.rectangle(ControlId::WCS1, kUpRemark, ControlId::WCS2, kMiddleCode));
    EXPECT_EQ(cells, (CellBlock{{"Drop <all>", "j"}, {"Gear", "k"}}));
    EXPECT_EQ(tabSeparated(cells), "Drop <all>\tj\nGear\tk\n");
    const QString html = htmlTable({{" & go"}});
    EXPECT_TRUE(html.contains("<td>&#32;&amp;&#32;go</td>")) << html.toStdString();
}

// A paste is one step however many cells it fills, with Save's rule on each row; any value that
// does not fit refuses it whole, naming the first cell, and nothing changes.
TEST(GameTable, APasteIsOneStepOrRefusedWholeNamingTheFirstCell)
{
    // The whole table at once.
    {
        Game g;
        CellBlock all;
        for (const ControlId control : kControlIds) {
            const QString key = controlInfo(control).key.toString();
            all.append({key + "u", key + " up", key + "m", key + " mid", key + "d", key + " down"});
        }
        EXPECT_EQ(g.model.paste(all, {g.cell(ControlId::WCS1, kUpCode)}), QString());
        ASSERT_EQ(g.steps, std::vector<QString>{"Paste 78 Cells"});
        EXPECT_EQ(g.store.rocker(ControlId::HatRight),
                  (RockerSet{"HatRightu", "HatRightm", "HatRightd", "HatRight up", "HatRight mid", "HatRight down"}));
    }
    // Up codes alone fill their rows.
    {
        Game g;
        EXPECT_EQ(g.model.paste({{"a", "Alpha"}, {"b", "Bravo"}}, {g.cell(ControlId::FCSTop, kUpCode)}), QString());
        EXPECT_EQ(g.store.rocker(ControlId::FCSMid), (RockerSet{"b", "b", "b", "Bravo", "Bravo", "Bravo"}));
    }
    // One value fills every cell chosen.
    {
        Game g;
        EXPECT_EQ(g.model.paste({{"x"}}, g.rectangle(ControlId::WCS1, kDownCode, ControlId::WCS6, kDownCode)),
                  QString());
        EXPECT_EQ(g.steps.size(), 1U);
        EXPECT_EQ(g.store.rocker(ControlId::WCS6).Down, "x");
    }
    struct Refused {
        const char *what;
        CellBlock block;
        ControlId at;
        int column;
        const char *named;
    };
    const std::vector<Refused> refused{
        {"a code too long in the second row", {{"a", "b"}, {QString(31, QLatin1Char('c')), "d"}}, ControlId::WCS1,
         kUpCode, "WCS Button 2, Up code takes 30 characters"},
        {"a character the file cannot carry", {{"a", QString(QChar(0x4E2D))}}, ControlId::HatUp, kMiddleCode,
         "Hat Up, Middle remark cannot take the character U+4E2D"},
        {"wider than the room right of the cell", {{"a", "b", "c"}}, ControlId::WCS1, kDownCode,
         "the 1 rows and 3 columns copied do not fit from WCS Button 1, Down code"},
        {"longer than the rows below", {{"a"}, {"b"}}, ControlId::HatRight, kUpCode, "do not fit from Hat Right"},
    };
    for (const Refused &r : refused) {
        Game g;
        g.store.rocker(ControlId::WCS2) = {"k", "k", "k", "Gear", "Gear", "Gear"};
        g.model.storeChanged();
        const ProgrammingStore before = g.store;
        const QString why = g.model.paste(r.block, {g.cell(r.at, r.column)});
        EXPECT_TRUE(why.startsWith("Nothing was pasted: ")) << r.what << ": " << why.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(r.named))) << r.what << ": " << why.toStdString();
        EXPECT_EQ(g.store, before) << r.what;
        EXPECT_TRUE(g.steps.empty()) << r.what;
    }
}

TEST(GameTable, DeleteEmptiesTheCellsInOneStepAndARowWithItsUpCodeFillsAgain)
{
    Game g;
    g.store.rocker(ControlId::WCS1) = {"j", "k", "l", "a", "b", "c"};
    g.store.rocker(ControlId::WCS2) = {"m", "n", "o", "d", "e", "f"};
    g.model.storeChanged();
    g.model.clear(g.rectangle(ControlId::WCS1, kMiddleCode, ControlId::WCS2, kMiddleRemark));
    EXPECT_EQ(g.steps, std::vector<QString>{"Clear 4 Cells"});
    EXPECT_EQ(g.store.rocker(ControlId::WCS1), (RockerSet{"j", "j", "l", "a", "a", "c"}));
    g.model.clear(g.rectangle(ControlId::WCS2, kUpCode, ControlId::WCS2, kUpCode));
    // No Up code: the row is kept as it is, for the check to find.
    EXPECT_EQ(g.store.rocker(ControlId::WCS2), (RockerSet{"", "m", "o", "d", "d", "f"}));
}

// The check's findings stand on their cells, with a sign and the sentence a tooltip and a
// screen reader give.
TEST(GameTable, MarksTheChecksFindingsOnTheirCells)
{
    Game g;
    g.store.rocker(ControlId::WCS1) = {"j", "j", "j", "Drop", "Drop", "Drop"};
    g.store.rocker(ControlId::WCS4) = {"j", "x", "x", "Also j", "Other", "Other"};
    g.store.rocker(ControlId::HatDown) = {{}, {}, {}, {}, "Orphan", {}};
    g.model.storeChanged();
    const QModelIndex same = g.cell(ControlId::WCS4, kUpCode);
    EXPECT_FALSE(g.model.data(same, Qt::DecorationRole).isNull());
    EXPECT_TRUE(g.model.data(same, Qt::ToolTipRole).toString().contains("WCS Button 1"));
    EXPECT_TRUE(g.model.data(same, Qt::AccessibleDescriptionRole).toString().startsWith("Warning: "));
    EXPECT_TRUE(g.model.data(g.cell(ControlId::WCS4, kUpRemark), Qt::DecorationRole).isNull());
    // Each finding leads to its cell; one about the whole control to its Up code, where it is
    // mended, and its sign stands on the row's name.
    bool orphanFound = false;
    for (const Finding &f : g.model.findings()) {
        if (f.id != FindingId::NoUpCode)
            continue;
        orphanFound = true;
        EXPECT_EQ(g.model.indexOf(f), g.cell(ControlId::HatDown, kUpCode));
        const int row = int(indexOf(ControlId::HatDown));
        EXPECT_FALSE(g.model.headerData(row, Qt::Vertical, Qt::DecorationRole).isNull());
        EXPECT_FALSE(g.model.headerData(row, Qt::Vertical, Qt::ToolTipRole).toString().isEmpty());
    }
    EXPECT_TRUE(orphanFound);
}

}  // namespace
}  // namespace padrune::table
