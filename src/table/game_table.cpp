// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_table.h"

#include "format/code_page.h"
#include "format/line_shapes.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace padrune::table {

namespace {

// Nothing larger is looked at: the whole table of the longest texts is far smaller.
constexpr qsizetype kLargestPaste = 256 * 1024;

// Maps a finding's kind to the style's message-box pixmap. Information, and any value outside the
// three listed, gets the information one.
QStyle::StandardPixmap pixmapOf(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case FindingKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case FindingKind::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// A cell is quoted when it holds a tab or line break, which would split it, or when it starts with
// a quote, which readTabSeparated would take as an opening quote.
bool needsQuotes(const QString &cell)
{
    return cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')) ||
           cell.startsWith(QLatin1Char('"'));
}

// Names a cell by the control's menu name and the column's name, for use in refusals, step names
// and the screen reader's text.
QString cellName(ControlId control, int column)
{
    return QCoreApplication::translate("GameTable", "%1, %2").arg(menuName(control), columnName(column));
}

}  // namespace

// The array is in the order Error, Warning, Information and is indexed by the kind's value, so it
// relies on that order in FindingKind.
QIcon findingIcon(FindingKind kind)
{
    // Asked for at every paint of a marked cell: the style looks the icon up once.
    static const std::array<QIcon, 3> icons{QApplication::style()->standardIcon(pixmapOf(FindingKind::Error)),
                                            QApplication::style()->standardIcon(pixmapOf(FindingKind::Warning)),
                                            QApplication::style()->standardIcon(pixmapOf(FindingKind::Information))};
    return icons[std::size_t(kind)];
}

// A column is named by its position's name and by whether it holds that position's code or its
// remark.
QString columnName(int column)
{
    const TableColumn &c = kTableColumns[std::size_t(column)];
    const QString position = positionFields(c.position).name.toString();
    return c.remark ? QCoreApplication::translate("GameTable", "%1 remark").arg(position)
                    : QCoreApplication::translate("GameTable", "%1 code").arg(position);
}

// Each row ends with a line break, the last one too, and readTabSeparated drops the empty row that
// would follow it. Quoted cells have each inner quote doubled, the form readTabSeparated reads
// back.
QString tabSeparated(const CellBlock &cells)
{
    QString text;
    for (const QStringList &row : cells) {
        QStringList out;
        for (const QString &cell : row) {
            if (needsQuotes(cell))
                out.append(QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) +
                           QLatin1Char('"'));
            else
                out.append(cell);
        }
        text += out.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QString htmlTable(const CellBlock &cells)
{
    // The meta tag declares UTF-8 for the receiving program. Each cell is escaped for HTML before
    // its spaces become character references.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>");
    for (const QStringList &row : cells) {
        html += QLatin1String("<tr>");
        for (const QString &cell : row) {
            // Blanks at the ends kept: a browser and an office program would drop plain ones.
            QString escaped = cell.toHtmlEscaped();
            escaped.replace(QLatin1Char(' '), QLatin1String("&#32;"));
            html += QLatin1String("<td>") + escaped + QLatin1String("</td>");
        }
        html += QLatin1String("</tr>");
    }
    return html + QLatin1String("</table></body></html>");
}

// Reads tab-separated text with quoted cells, the reverse of tabSeparated, and pads every row to
// the widest so the block is rectangular. Text over kLargestPaste gives no rows. For example, a, a
// tab, "b""c", a line break and d read as rows [a, b"c] and [d, empty].
CellBlock readTabSeparated(QString text)
{
    CellBlock rows;
    if (text.size() > kLargestPaste)
        return rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStart = true;
    qsizetype i = 0;
    // endCell moves the cell into the row and marks the next character as a cell start, the only
    // place an opening quote is recognised. endRow also closes the row.
    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
        cellStart = true;
    };
    const auto endRow = [&] {
        endCell();
        rows.append(row);
        row.clear();
    };
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote. A single quote closes the
            // quoting, and any characters after it up to the next tab still join the same cell.
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                cell += ch;
            }
            ++i;
            continue;
        }
        // A quote opens quoting only at the start of a cell; anywhere else it is kept as a
        // character.
        if (cellStart && ch == QLatin1Char('"')) {
            quoted = true;
            cellStart = false;
            ++i;
            continue;
        }
        cellStart = false;
        if (ch == QLatin1Char('\t')) {
            endCell();
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // CR LF counts as one line break, and a lone CR or LF also ends a row.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            cell += ch;
        }
        ++i;
    }
    // The last row without its line break; a text that ended with one has no row more.
    if (!cellStart || !row.isEmpty())
        endRow();
    // Rows are padded to the widest. A text of just a line break gives one row with one empty
    // cell, which paste takes as one empty value to fill the selection.
    qsizetype widest = 0;
    for (const QStringList &r : rows)
        widest = std::max(widest, r.size());
    for (QStringList &r : rows) {
        while (r.size() < widest)
            r.append(QString());
    }
    return rows;
}

// Checks in a fixed order and returns the first failure: a line break, then a length over the
// column field's limit, then each character adv::canEncode refuses. A refused character is named
// by its code in four uppercase hex digits, for example U+2014. An empty result means the cell
// takes the text.
QString cellRefusal(ControlId control, int column, const QString &text)
{
    const qsizetype longest = adv::shapes::maxLengthOf(kTableColumns[std::size_t(column)].field);
    const QString where = cellName(control, column);
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QCoreApplication::translate("GameTable", "%1 cannot take a line break.").arg(where);
    if (text.size() > longest)
        return QCoreApplication::translate("GameTable", "%1 takes %2 characters; \"%3\" has %4.")
            .arg(where)
            .arg(longest)
            .arg(text)
            .arg(text.size());
    for (const QChar ch : text) {
        if (!adv::canEncode(ch))
            return QCoreApplication::translate(
                       "GameTable", "%1 cannot take the character U+%2, which the programming file cannot carry.")
                .arg(where, QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return {};
}

// Edits are grouped per control so that each control's set is copied once as it was before. Within
// a control the edits apply in the given order, so a later edit to the same cell wins.
void applyCellEdits(ProgrammingStore &store, const std::vector<CellEdit> &edits)
{
    std::map<ControlId, std::vector<QString RockerSet::*>> edited;
    for (const CellEdit &edit : edits)
        edited[edit.control].push_back(kTableColumns[std::size_t(edit.column)].field);
    for (const auto &[control, fields] : edited) {
        RockerSet &set = store.rocker(control);
        const RockerSet before = set;
        for (const CellEdit &edit : edits) {
            if (edit.control == control)
                set.*kTableColumns[std::size_t(edit.column)].field = edit.text;
        }
        // A lower position that was Up's copy (as the fill made it) stays one while its own
        // texts are not typed: typing the Up remark after the Up code reaches all three. An Up
        // code emptied takes nothing along: the lower positions stand as they are.
        for (const PositionFields &p : kRockerPositions) {
            // Positions whose code or remark this step typed keep what was typed; only the others
            // may follow Up.
            const auto typed = [&fields = fields](QString RockerSet::*field) {
                return std::find(fields.begin(), fields.end(), field) != fields.end();
            };
            if (p.position == RockerPosition::Up || typed(p.code) || typed(p.remark))
                continue;
            // Compared with the texts before the step, because afterwards Up already holds the new
            // text and the copy could no longer be recognised. For example, if Up and Down were
            // both X and Up is typed as Y, Down becomes Y.
            if (!before.Up.isEmpty() && !set.Up.isEmpty() && before.*p.code == before.Up && before.*p.remark == before.UpRemark) {
                set.*p.code = set.Up;
                set.*p.remark = set.UpRemark;
            }
        }
        // The set then goes through filledFromUp whenever Up holds text. An empty Up leaves the
        // set as the edits made it.
        if (!set.Up.isEmpty())
            set = filledFromUp(set);
    }
}

// Findings are collected at once, so the first paint already has its marks.
GameTableModel::GameTableModel(const ProgrammingStore &store, StoreChange change, QObject *parent)
    : QAbstractTableModel(parent), store_(store), change_(std::move(change))
{
    collectFindings();
}

// A flat table: a valid parent has no children, as Qt requires of table models.
int GameTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kControlCount);
}

int GameTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kTableColumns.size());
}

QVariant GameTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Roles other than these return before the store is read.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
    case Qt::AccessibleDescriptionRole:
        break;
    default:
        return {};
    }
    const ControlId control = controlOfRow(index.row());
    const QString &text = store_.rocker(control).*kTableColumns[std::size_t(index.column())].field;
    const auto found = marked_.find({index.row(), index.column()});
    const std::vector<const Finding *> *findings = found == marked_.end() ? nullptr : &found->second;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text;
    case Qt::DecorationRole:
        // The icon comes from the first finding on the cell, so the order checkProgramming gives
        // decides which kind shows.
        if (findings)
            return findingIcon(findings->front()->kind);
        return {};
    case Qt::ToolTipRole: {
        if (!findings)
            return {};
        QStringList sentences;
        for (const Finding *f : *findings)
            sentences.append(kindWord(f->kind) + QStringLiteral(": ") + f->sentence);
        return sentences.join(QLatin1Char('\n'));
    }
    case Qt::AccessibleTextRole: {
        // The control and the column with the value, as a screen reader cannot know which
        // header stands for a cell in every reader.
        QString words = cellName(control, index.column()) + QStringLiteral(": ") +
                        (text.isEmpty() ? QCoreApplication::translate("GameTable", "empty") : text);
        return words;
    }
    // The same sentences as the tooltip, joined by spaces instead of line breaks.
    case Qt::AccessibleDescriptionRole: {
        if (!findings)
            return {};
        QStringList sentences;
        for (const Finding *f : *findings)
            sentences.append(kindWord(f->kind) + QStringLiteral(": ") + f->sentence);
        return sentences.join(QLatin1Char(' '));
    }
    default:
        return {};
    }
}

QVariant GameTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return columnName(section);
        return {};
    }
    if (section < 0 || section >= rowCount())
        return {};
    // Row-level findings are stored with column -1. Findings with a position are stored on their
    // cell instead.
    const auto found = marked_.find({section, -1});
    switch (role) {
    case Qt::DisplayRole:
        return menuName(controlOfRow(section));
    case Qt::DecorationRole:
        if (found != marked_.end())
            return findingIcon(found->second.front()->kind);
        return {};
    case Qt::ToolTipRole: {
        if (found == marked_.end())
            return {};
        QStringList sentences;
        for (const Finding *f : found->second)
            sentences.append(kindWord(f->kind) + QStringLiteral(": ") + f->sentence);
        return sentences.join(QLatin1Char('\n'));
    }
    default:
        return {};
    }
}

// Every cell is editable; which texts a cell takes is left to setData.
Qt::ItemFlags GameTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool GameTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const ControlId control = controlOfRow(index.row());
    const QString text = value.toString();
    // The editor holds only what the cell takes; anything else is no edit.
    if (!cellRefusal(control, index.column(), text).isEmpty())
        return false;
    // An unchanged text is accepted without a step, so closing an editor on the same text leaves
    // the history alone.
    if (text == store_.rocker(control).*kTableColumns[std::size_t(index.column())].field)
        return true;
    change(QCoreApplication::translate("GameTable", "Type in %1").arg(controlInfo(control).rowLabel),
           {{control, index.column(), text}});
    return true;
}

// Wraps the edits into one store edit applied by applyCellEdits and hands it to the change handler
// under the step's name.
void GameTableModel::change(const QString &step, const std::vector<CellEdit> &edits)
{
    change_(step, [&edits](ProgrammingStore &store) { applyCellEdits(store, edits); });
}

// The whole table and every row header are announced as changed, since any edit may move findings
// anywhere.
void GameTableModel::storeChanged()
{
    collectFindings();
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// marked_ holds pointers into findings_, so it is cleared and rebuilt each time findings_ is
// replaced. Keys are a row and a column, with column -1 meaning the row header. Findings not about
// a control are left to the window's throttle area.
void GameTableModel::collectFindings()
{
    findings_ = checkProgramming(store_, adv::canEncode);
    marked_.clear();
    for (const Finding &f : findings_) {
        const ControlId *control = std::get_if<ControlId>(&f.control);
        // "Nothing programmed" is about the game, not the control it names first.
        if (!control || f.id == FindingId::NeverProgrammed)
            continue;
        const QModelIndex cell = indexOf(f);
        // A finding without a position marks the row header, not column 0.
        const int column = cell.isValid() && f.position ? cell.column() : -1;
        marked_[{int(padrune::indexOf(*control)), column}].push_back(&f);
        // A code several controls send stands marked on each of them.
        if (f.id == FindingId::SameCode) {
            for (const ControlId other : f.others)
                marked_[{int(padrune::indexOf(other)), column}].push_back(&f);
        }
    }
}

// A finding with no position points at column 0. With a position, it points at the column of that
// position holding the code or the remark, whichever its subject names. Findings not about a
// control give an invalid index.
QModelIndex GameTableModel::indexOf(const Finding &finding) const
{
    const ControlId *control = std::get_if<ControlId>(&finding.control);
    if (!control)
        return {};
    int column = 0;
    if (finding.position) {
        const bool remark = finding.subject == FindingSubject::Remark;
        for (std::size_t c = 0; c < kTableColumns.size(); ++c) {
            if (kTableColumns[c].position == *finding.position && kTableColumns[c].remark == remark)
                column = int(c);
        }
    }
    return index(int(padrune::indexOf(*control)), column);
}

// The block is the selection's bounding rectangle, unselected cells included. For example, cells
// (0,0) and (2,1) give 3 rows of 2 cells.
CellBlock GameTableModel::cellsOf(const QModelIndexList &selection) const
{
    if (selection.isEmpty())
        return {};
    int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
    for (const QModelIndex &i : selection) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    CellBlock block;
    for (int r = top; r <= bottom; ++r) {
        QStringList row;
        for (int c = left; c <= right; ++c)
            row.append(data(index(r, c), Qt::EditRole).toString());
        block.append(row);
    }
    return block;
}

// One copied value fills every selected cell. A larger block is placed from the selection's
// top-left corner, whatever the selection's extent, and must fit the table. Every cell is checked
// before anything changes, so the paste makes one step or none.
QString GameTableModel::paste(const CellBlock &block, const QModelIndexList &selection)
{
    if (block.isEmpty() || block.front().isEmpty())
        return QCoreApplication::translate("GameTable", "Nothing was pasted: the clipboard holds no text.");
    if (selection.isEmpty())
        return QCoreApplication::translate("GameTable", "Nothing was pasted: no cell is chosen.");
    int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
    for (const QModelIndex &i : selection) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    std::vector<CellEdit> edits;
    const bool oneCell = block.size() == 1 && block.front().size() == 1;
    if (oneCell) {
        // One value fills every cell chosen, as in a spreadsheet.
        for (const QModelIndex &i : selection)
            edits.push_back({controlOfRow(i.row()), i.column(), block.front().front()});
    } else {
        const int rows = int(block.size());
        const int columns = int(block.front().size());
        // For example, 3 rows pasted with the top at the last-but-one row leave room for only 2,
        // so nothing is pasted.
        if (top + rows > rowCount() || left + columns > columnCount())
            return QCoreApplication::translate("GameTable",
                                               "Nothing was pasted: the %1 rows and %2 columns copied do not fit "
                                               "from %3, which leaves room for %4 rows and %5 columns.")
                .arg(rows)
                .arg(columns)
                .arg(cellName(controlOfRow(top), left))
                .arg(rowCount() - top)
                .arg(columnCount() - left);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                edits.push_back({controlOfRow(top + r), left + c, block.at(r).at(c)});
        }
    }
    for (const CellEdit &edit : edits) {
        if (QString why = cellRefusal(edit.control, edit.column, edit.text); !why.isEmpty())
            return QCoreApplication::translate("GameTable", "Nothing was pasted: %1").arg(why);
    }
    // A single cell names the step after its control's row label; more cells name it by their
    // count.
    change(edits.size() == 1 ? QCoreApplication::translate("GameTable", "Paste to %1")
                                   .arg(controlInfo(edits.front().control).rowLabel)
                             : QCoreApplication::translate("GameTable", "Paste %1 Cells").arg(edits.size()),
           edits);
    return {};
}

// Invalid indexes are skipped, and no step is made when none remain. Otherwise every cell empties
// in one step.
void GameTableModel::clear(const QModelIndexList &cells)
{
    std::vector<CellEdit> edits;
    for (const QModelIndex &i : cells) {
        if (i.isValid())
            edits.push_back({controlOfRow(i.row()), i.column(), QString()});
    }
    if (edits.empty())
        return;
    change(edits.size() == 1
               ? QCoreApplication::translate("GameTable", "Clear %1").arg(cellName(edits.front().control,
                                                                                    edits.front().column))
               : QCoreApplication::translate("GameTable", "Clear %1 Cells").arg(edits.size()),
           edits);
}

}  // namespace padrune::table
