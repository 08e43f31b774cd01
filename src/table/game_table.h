// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/check.h"
#include "store/programming_store.h"
#include "store/store_change.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace padrune::table {

// A column of the table: one position's code or remark.
struct TableColumn {
    RockerPosition position;
    QString RockerSet::*field;
    bool remark;
};

// Up code, Up remark, Middle code, Middle remark, Down code, Down remark.
inline constexpr std::array<TableColumn, 2 * kRockerPositions.size()> kTableColumns = [] {
    std::array<TableColumn, 2 * kRockerPositions.size()> columns{};
    for (std::size_t i = 0; i < kRockerPositions.size(); ++i) {
        columns[2 * i] = {kRockerPositions[i].position, kRockerPositions[i].code, false};
        columns[2 * i + 1] = {kRockerPositions[i].position, kRockerPositions[i].remark, true};
    }
    return columns;
}();

// The sign of a finding's kind, as the overview's list shows it.
QIcon findingIcon(FindingKind kind);

// "Up code", "Middle remark": the column's heading.
QString columnName(int column);

// A rectangle of cells as texts, row by row, as the clipboard carries it.
using CellBlock = QList<QStringList>;

// The rectangle as spreadsheets copy it: cells separated by tabs, rows ended by a line break,
// a cell that holds a tab, a line break or begins with a quote put in quotes.
QString tabSeparated(const CellBlock &cells);
// The same as an HTML table, which office programs take before plain text.
QString htmlTable(const CellBlock &cells);
// Reads what a spreadsheet or a browser's table put on the clipboard as text: rows ended by
// any line break (the last one not a row more), cells separated by tabs, quoted cells as
// spreadsheets write them. Rows of fewer cells are filled up with empty ones.
CellBlock readTabSeparated(QString text);

// One text put into a cell.
struct CellEdit {
    ControlId control;
    int column;
    QString text;
};

// Why a cell cannot take the text, naming the cell as the user sees it; empty when it can. The
// same as the editors' box of that field takes: its length, no line break, only characters the
// file can carry.
QString cellRefusal(ControlId control, int column, const QString &text);

// Puts the texts into the store as the editors' Save would store them, row by row: a row left
// with an Up code takes it and its remark for an empty Middle or Down code; a row without an
// Up code is kept as it is. A Middle or Down that was a copy of Up, and is not typed itself,
// follows Up.
void applyCellEdits(ProgrammingStore &store, const std::vector<CellEdit> &edits);

// The thirteen controls (rows, in the menus' order and by their names) by their six texts, as the store holds
// them, with the check's findings marked on their cells. Every edit is one step of the game,
// handed to the change given; the model shows the store again once told it changed.
class GameTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GameTableModel(const ProgrammingStore &store, StoreChange change, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The store changed: every cell and finding shown anew.
    void storeChanged();

    // The block put at a cell, as one step; a block of one cell fills the whole selection
    // given. Refused whole, with the first cell that cannot take its text, changing nothing.
    // Returns the refusal, empty when it was put.
    QString paste(const CellBlock &block, const QModelIndexList &selection);
    // Empties the cells, as one step.
    void clear(const QModelIndexList &cells);
    // The cells' rectangle from the top-left of the selection to its bottom-right.
    CellBlock cellsOf(const QModelIndexList &selection) const;

    ControlId controlOfRow(int row) const { return kControlIds[std::size_t(row)]; }
    // The cell a finding is about; invalid for the throttle or the game.
    QModelIndex indexOf(const Finding &finding) const;
    const std::vector<Finding> &findings() const { return findings_; }

private:
    void change(const QString &step, const std::vector<CellEdit> &edits);
    void collectFindings();

    const ProgrammingStore &store_;
    StoreChange change_;
    std::vector<Finding> findings_;
    // The findings of each cell, and of each row as a whole, by row and column (-1: the row).
    std::map<std::pair<int, int>, std::vector<const Finding *>> marked_;
};

}  // namespace padrune::table
