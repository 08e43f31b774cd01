// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "all_controls_window.h"

#include "format/code_page.h"
#include "format/line_shapes.h"
#include "platform/user_settings.h"
#include "table/game_table.h"
#include "ui/char_filter_validator.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/screen_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace padrune::table {

namespace {

// Settings key for the window's geometry. open() reads it the first time it places the window, and
// closeEvent() writes it.
const QString kGeometryKey = QStringLiteral("allControls/geometry");

// A cell is typed into a box like the editors' box of its field: as long, and only characters
// the file can carry.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the style's default editor and, when it is a line edit, caps its length at the column
    // field's limit and filters out characters adv::canEncode refuses. Typing then meets the same
    // limits that cellRefusal applies in setData. Any other editor is returned unchanged.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (box) {
            box->setMaxLength(int(adv::shapes::maxLengthOf(kTableColumns[std::size_t(index.column())].field)));
            box->setValidator(new ui::CharFilterValidator(adv::canEncode, box));
        }
        return box;
    }

    // The cell's text drawn as one line, without the text layout the style makes for every item:
    // a whole table of them is repainted after a paste.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Draws the background, selection and focus through the style with the text emptied. It
        // then paints the text itself in the item's font and in the palette colour for its state,
        // so no per-item text layout is built.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget *view = item.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        if (text.isEmpty())
            return;
        // Insets the text by the style's focus-frame margin plus one pixel on each side, so it
        // clears the focus frame.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).adjusted(margin, 0, -margin, 0);
        const bool selected = item.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
        painter->save();
        painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(item.font);
        // Measured only where it may not fit: shaping a text costs as much as drawing it.
        const bool fits = text.size() * item.fontMetrics.maxWidth() <= area.width();
        // The width test is an upper bound that counts every character at the font's widest glyph.
        // With 10 characters, a widest glyph of 12 pixels and an area 150 wide, 120 fits and
        // elidedText is skipped. A text that fails the bound is elided at the right only if it
        // really overflows.
        painter->drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                          fits ? text : item.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }
};

// The type the throttle rows are laid out for. An unset game type shows the Type0 values, while
// showThrottle still leaves the combo box with no choice.
GameType writtenType(GameType type)
{
    return type == GameType::Unset ? GameType::Type0 : type;
}

}  // namespace

// Builds the table, the throttle box and the findings list in a vertical splitter, then fills them
// all through storeChanged(). That call comes last because showThrottle and listFindings reach
// every box and label made above.
AllControlsWindow::AllControlsWindow(ui::Forms &forms, platform::UserSettings *settings, const ProgrammingStore &store,
                                     AllControlsHandlers handlers)
    : QWidget(nullptr, Qt::Window), forms_(forms), settings_(settings), store_(store), handlers_(std::move(handlers))
{
    setObjectName(QStringLiteral("allControlsWindow"));
    setWindowTitle(tr("All Controls"));
    setWindowIcon(forms.windowIcon());

    // The model gets the same change handler as the window, so typed and pasted cells go out as
    // steps just like throttle edits. The store is only read here.
    model_ = new GameTableModel(store, handlers_.change, this);
    auto *tableLabel = new QLabel(tr("&Controls"), this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("controlTable"));
    table_->setAccessibleName(tr("Controls"));
    table_->setModel(model_);
    table_->setItemDelegate(new CellDelegate(table_));
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key typed starts editing the current cell, as in a spreadsheet. The keys this window
    // handles itself are taken first by eventFilter.
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    table_->setTabKeyNavigation(true);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one line each: measured once, not cell by cell at every change.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // Wide enough for the text "FCS Bottom Button" plus a small icon and 16 pixels, so a row's
    // finding icon fits beside its label.
    table_->verticalHeader()->setMinimumWidth(table_->fontMetrics().horizontalAdvance(QStringLiteral("FCS Bottom Button")) +
                                              style()->pixelMetric(QStyle::PM_SmallIconSize) + 16);
    // The filter sees the table's key presses before the view does; see eventFilter.
    table_->installEventFilter(this);
    tableLabel->setBuddy(table_);
    ui::focusCurrentItemOnlyWithTheKeyboard(table_);
    // Double-clicking a row header hands that row's control to the choose handler.
    connect(table_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &AllControlsWindow::chooseRow);

    // The throttle: the game type and the values it carries, in the card's rows.
    auto *throttle = new QGroupBox(tr("Throttle"), this);
    throttleGrid_ = new QGridLayout(throttle);
    gameType_ = new QComboBox(throttle);
    gameType_->setObjectName(QStringLiteral("gameType"));
    for (int type = 0; type < 3; ++type)
        gameType_->addItem(tr("Game Type %1").arg(type));
    auto *typeLabel = new QLabel(tr("Game &type"), throttle);
    typeLabel->setBuddy(gameType_);
    throttleGrid_->addWidget(typeLabel, 0, 0);
    throttleGrid_->addWidget(gameType_, 0, 1);
    // activated fires only on the user's choice, not on setCurrentIndex in showThrottle, so
    // refreshing the box never records a step. Index 1 and 2 give Type1 and Type2, and anything
    // else gives Type0.
    connect(gameType_, &QComboBox::activated, this, [this](int chosen) {
        const GameType type = chosen == 1 ? GameType::Type1 : chosen == 2 ? GameType::Type2 : GameType::Type0;
        handlers_.change(tr("Game Type %1").arg(chosen), [type](ProgrammingStore &s) { s.GameType = type; });
    });
    using S = ProgrammingStore;
    // The grid of throttle values as member pointers, three to a row, where a null entry leaves
    // its cell empty. Each field must also appear in kThrottleFields, whose position gives its box
    // and label slot.
    const std::array<std::array<QString S::*, 3>, 4> rows{{
        {&S::GameRate, &S::ThrottleSteps, &S::ABSteps},
        {&S::IncThrottle, &S::IncAB, &S::ABEntry},
        {&S::DecThrottle, &S::DecAB, &S::ABExit},
        {&S::ThrottleSequence, nullptr, nullptr},
    }};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto field = rows[r][c];
            if (!field)
                continue;
            // Slot of this field in the arrays, found by its place in kThrottleFields. For
            // example, a field third in that list fills throttleBoxes_[2].
            const std::size_t i = std::size_t(std::find(kThrottleFields.begin(), kThrottleFields.end(), field) -
                                              kThrottleFields.begin());
            auto *box = new QLineEdit(throttle);
            box->setMaxLength(int(adv::shapes::maxLengthOf(field)));
            box->setValidator(new ui::CharFilterValidator(adv::canEncode, box));
            const QString name = throttleValueOf(field)->name.toString();
            box->setAccessibleName(name);
            auto *label = new QLabel(name, throttle);
            label->setBuddy(box);
            // Column 2c holds the label and 2c+1 the box, so the boxes sit in grid columns 1, 3
            // and 5, which are the ones stretched below.
            throttleGrid_->addWidget(label, int(r) + 1, int(2 * c));
            // The sequence takes the whole row.
            throttleGrid_->addWidget(box, int(r) + 1, int(2 * c + 1), 1, field == &S::ThrottleSequence ? 5 : 1);
            // Return or leaving the box stores the value, one step.
            connect(box, &QLineEdit::editingFinished, this, [this, field] { commitThrottleValue(field); });
            throttleBoxes_[i] = box;
            throttleLabels_[i] = label;
        }
    }
    for (int c = 1; c < 6; c += 2)
        throttleGrid_->setColumnStretch(c, 1);

    auto *lower = new QWidget(this);
    findingsLabel_ = new QLabel(tr("&Findings"), lower);
    findings_ = new QListWidget(lower);
    findings_->setObjectName(QStringLiteral("findingList"));
    findings_->setAccessibleName(tr("Findings"));
    findings_->setWordWrap(true);
    findingsLabel_->setBuddy(findings_);
    ui::focusCurrentItemOnlyWithTheKeyboard(findings_);
    // Activating a finding and single-clicking it both go to chooseFinding. That method ignores
    // rows beyond the findings, such as the "Nothing found." line.
    connect(findings_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { chooseFinding(findings_->row(item)); });
    connect(findings_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseFinding(findings_->row(item)); });
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 4, 0, 0);
    lowerLayout->addWidget(throttle);
    lowerLayout->addWidget(findingsLabel_);
    lowerLayout->addWidget(findings_);

    auto *upper = new QWidget(this);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(tableLabel);
    upperLayout->addWidget(table_);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    // The table takes three parts of the height to the lower half's two, and neither can be
    // collapsed to nothing.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter);

    // F1 anywhere in the window opens the help topic through the forms.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this,
            [this] { forms_.showHelpTopic(QString::fromLatin1(kAllControlsHelpTopic)); });
    storeChanged();
}

AllControlsWindow::~AllControlsWindow() = default;

// Linear search of kThrottleFields; a field outside that list gives nullptr.
QLineEdit *AllControlsWindow::throttleBox(QString ProgrammingStore::*field) const
{
    for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
        if (kThrottleFields[i] == field)
            return throttleBoxes_[i];
    }
    return nullptr;
}

// Places the window only on the first call, using the saved geometry when there are settings (else
// an empty one) and 900 by 640 as the size passed along. Later calls only restore it from
// minimized and bring it forward, so it stays where the user left it.
void AllControlsWindow::open()
{
    if (!placed_) {
        placed_ = true;
        ui::placeWindow(*this, settings_ ? settings_->value(kGeometryKey).toByteArray() : QByteArray(),
                        QSize(900, 640));
        // Every control in sight at once.
        table_->setMinimumHeight(table_->verticalHeader()->length() + table_->horizontalHeader()->height() +
                                 2 * table_->frameWidth());
        // Puts the keyboard on the first cell, so the table is ready for typing as soon as it
        // shows.
        table_->setCurrentIndex(model_->index(0, 0));
        table_->setFocus();
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The model is refreshed first because it recollects the findings that listFindings then compares
// and lists.
void AllControlsWindow::storeChanged()
{
    model_->storeChanged();
    showThrottle();
    listFindings();
}

void AllControlsWindow::showThrottle()
{
    const GameType type = writtenType(store_.GameType);
    // An unset type shows no choice in the combo box. Type1 and Type2 show as 1 and 2, and
    // anything else as 0.
    gameType_->setCurrentIndex(store_.GameType == GameType::Unset ? -1
                               : type == GameType::Type1          ? 1
                               : type == GameType::Type2          ? 2
                                                                  : 0);
    for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
        const auto field = kThrottleFields[i];
        QLineEdit *box = throttleBoxes_[i];
        // Boxes and labels are hidden for values the written type does not carry, but their text
        // is still kept in step with the store.
        box->setVisible(carriesValue(type, field));
        throttleLabels_[i]->setVisible(carriesValue(type, field));
        // setText resets a box's cursor and its own undo, so only boxes whose text differs are
        // rewritten and the box being typed in is left alone.
        if (box->text() != store_.*field)
            box->setText(store_.*field);
    }
}

// Runs when a box's editing finishes. Leaving a box with its text unchanged records no step;
// otherwise one step named after the value stores the text.
void AllControlsWindow::commitThrottleValue(QString ProgrammingStore::*field)
{
    QLineEdit *box = throttleBox(field);
    const QString text = box->text();
    if (text == store_.*field)
        return;
    handlers_.change(tr("Type in %1").arg(throttleValueOf(field)->name),
                     [field, text](ProgrammingStore &s) { s.*field = text; });
}

// listedOnce_ forces the first fill even when there are no findings, since the list must still get
// its "Nothing found." line.
void AllControlsWindow::listFindings()
{
    // Most changes leave the findings as they were: the list, and where the user is in it, stay.
    if (listedOnce_ && model_->findings() == listed_)
        return;
    listedOnce_ = true;
    // The finding the user is on, found again by what it is about: its sentence may change.
    const int current = ui::placeOf(findings_).row();
    // Taken before listed_ is replaced, because the row indexes the old list.
    std::optional<Finding> was;
    if (current >= 0 && current < int(listed_.size()))
        was = listed_[std::size_t(current)];
    listed_ = model_->findings();
    findings_->clear();
    int again = -1;
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        const Finding &f = listed_[i];
        auto *item = new QListWidgetItem(findingIcon(f.kind),
                                         QStringLiteral("%1 [%2]").arg(f.sentence, findingIdName(f.id)), findings_);
        item->setData(Qt::AccessibleTextRole, kindWord(f.kind) + QStringLiteral(": ") + f.sentence);
        item->setToolTip(f.sentence);
        // The first finding about the same matter takes the user's place. For example, a finding
        // at row 4 whose sentence changed is found again wherever it now stands.
        if (was && again < 0 && sameMatter(f, *was))
            again = int(i);
    }
    // With no findings the list holds one line that is not a finding. Its row 0 lies beyond
    // model_->findings(), so chooseFinding ignores it.
    if (listed_.empty())
        new QListWidgetItem(tr("Nothing found."), findings_);
    // Otherwise the old row is kept, pulled back to the last row. At row 4 with only 3 rows left
    // the place becomes row 2, and a list that had no place keeps none (-1).
    ui::setPlaceOf(findings_, findings_->model()->index(again >= 0 ? again : std::min(current, findings_->count() - 1), 0));
    findingsLabel_->setText(model_->findings().empty() ? tr("&Findings")
                                                        : tr("&Findings (%1)").arg(model_->findings().size()));
}

// Rows index model_->findings(), which equals listed_ because listFindings runs after each model
// refresh. A finding about a control moves the table to its cell; a throttle finding focuses a
// box.
void AllControlsWindow::chooseFinding(int row)
{
    if (row < 0 || row >= int(model_->findings().size()))
        return;
    const Finding &finding = model_->findings()[std::size_t(row)];
    if (const QModelIndex cell = model_->indexOf(finding); cell.isValid()) {
        table_->setCurrentIndex(cell);
        table_->scrollTo(cell);
        table_->setFocus();
    } else if (std::holds_alternative<ThrottleControl>(finding.control)) {
        // The first empty value the type carries, else the type itself.
        QWidget *to = gameType_;
        for (std::size_t i = 0; i < kThrottleFields.size(); ++i) {
            if (carriesValue(writtenType(store_.GameType), kThrottleFields[i]) && throttleBoxes_[i]->text().isEmpty()) {
                to = throttleBoxes_[i];
                break;
            }
        }
        to->setFocus();
    }
}

// Row bounds are checked and the choose handler is optional; without one nothing happens.
void AllControlsWindow::chooseRow(int row)
{
    if (row >= 0 && row < model_->rowCount() && handlers_.choose)
        handlers_.choose(model_->controlOfRow(row));
}

// Copies the bounding rectangle of the selection both as tab-separated text and as an HTML table.
// The clipboard takes ownership of the QMimeData.
void AllControlsWindow::copyCells()
{
    const CellBlock cells = model_->cellsOf(table_->selectionModel()->selectedIndexes());
    if (cells.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setText(tabSeparated(cells));
    data->setHtml(htmlTable(cells));
    QGuiApplication::clipboard()->setMimeData(data);
}

void AllControlsWindow::pasteCells()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // No text, or a text over the reader's size limit, becomes an empty block, which the model
    // answers with its own refusal.
    const CellBlock block = data && data->hasText() ? readTabSeparated(data->text()) : CellBlock{};
    QModelIndexList selection = table_->selectionModel()->selectedIndexes();
    // With nothing selected, the current cell is the paste target.
    if (selection.isEmpty() && table_->currentIndex().isValid())
        selection.append(table_->currentIndex());
    // A paste is all or nothing: the model returns a sentence only when it changed nothing, and
    // that sentence is shown only if a refuse handler is set.
    const QString refusal = model_->paste(block, selection);
    if (!refusal.isEmpty() && handlers_.refuse)
        handlers_.refuse(refusal);
}

void AllControlsWindow::clearCells()
{
    // All selected cells are emptied in one step; an empty selection records none.
    model_->clear(table_->selectionModel()->selectedIndexes());
}

// Handles the table's keys before the view does. Returning true keeps the view from acting on
// them.
bool AllControlsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyCells();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            pasteCells();
            return true;
        }
        if (key->matches(QKeySequence::Delete) || key->key() == Qt::Key_Backspace) {
            clearCells();
            return true;
        }
        // Undo and redo keys are consumed even with no handler, so the view never acts on them.
        if (key->matches(QKeySequence::Undo)) {
            if (handlers_.undo)
                handlers_.undo();
            return true;
        }
        // Ctrl+Y counts as redo as well as the platform's own redo keys.
        if (key->matches(QKeySequence::Redo) || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            if (handlers_.redo)
                handlers_.redo();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Shift+Space selects the whole current row, which Return then opens.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ShiftModifier) {
            table_->selectRow(table_->currentIndex().row());
            return true;
        }
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QModelIndex current = table_->currentIndex();
        // A whole row chosen (by its header, or Shift+Space) is its control: Return opens it.
        if (returnKey && current.isValid() && table_->selectionModel()->isRowSelected(current.row())) {
            chooseRow(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AllControlsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape that no box or cell took for itself closes the window, as it does the overview.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Geometry is saved only once open() has placed the window, so a window never shown does not
// overwrite the saved place.
void AllControlsWindow::closeEvent(QCloseEvent *event)
{
    if (settings_ && placed_)
        settings_->setValue(kGeometryKey, saveGeometry());
    event->accept();
}

}  // namespace padrune::table
