// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_window.h"

#include "card/card_layout.h"
#include "overview/overview_canvas.h"
#include "platform/user_settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/screen_reader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace padrune::overview {

namespace {

// The key in the user's settings under which keepPlace saves the window's geometry and the first
// open reads it back.
const QString kGeometryKey = QStringLiteral("overview/geometry");

// The standard icon for a finding's kind; Information, and any value the switch does not name,
// gets the information icon.
QStyle::StandardPixmap iconOf(FindingKind kind)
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

}  // namespace

// A top-level window with no parent. It ends with rebuild so that the canvas and the list already
// hold a scene built from the empty input before the first setProgramming.
OverviewWindow::OverviewWindow(ui::Forms &forms, platform::UserSettings *settings)
    : QWidget(nullptr, Qt::Window), forms_(forms), settings_(settings)
{
    setObjectName(QStringLiteral("overviewWindow"));
    setWindowTitle(QStringLiteral("Overview"));
    setWindowIcon(forms.windowIcon());

    comparison_ = new QLabel(this);
    comparison_->setObjectName(QStringLiteral("comparisonLine"));
    comparison_->setWordWrap(true);
    // Hidden until compare fills it in; endComparison hides it again.
    comparison_->hide();

    canvas_ = new OverviewCanvas(this);
    canvas_->setAccessibleName(QStringLiteral("The throttle and the stick"));
    // The lambda reads chooseHandler_ at each choice, so a handler set after construction is still
    // reached; with none set, choosing on the drawing does nothing.
    canvas_->setChooseHandler([this](const KeyTarget &target) {
        if (chooseHandler_)
            chooseHandler_(target);
    });

    auto *lower = new QWidget(this);
    findingsLabel_ = new QLabel(QStringLiteral("&Findings"), lower);
    findings_ = new QListWidget(lower);
    findings_->setObjectName(QStringLiteral("findingList"));
    findings_->setAccessibleName(QStringLiteral("Findings"));
    findings_->setWordWrap(true);
    findings_->setUniformItemSizes(false);
    findingsLabel_->setBuddy(findings_);
    ui::focusCurrentItemOnlyWithTheKeyboard(findings_);
    // A finding said to be intended is ignored for the game, and can be taken back.
    findings_->setContextMenuPolicy(Qt::CustomContextMenu);
    // offerIgnoring takes the point in the list's viewport, which is where it maps the menu from.
    connect(findings_, &QWidget::customContextMenuRequested, this, &OverviewWindow::offerIgnoring);
    // Return or a double click on a finding chooses its control; so does a click.
    connect(findings_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { chooseFinding(findings_->row(item)); });
    connect(findings_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseFinding(findings_->row(item)); });
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 4, 1, 1);
    lowerLayout->addWidget(findingsLabel_);
    lowerLayout->addWidget(findings_);

    splitter_ = new QSplitter(Qt::Vertical, this);
    // Neither the drawing nor the findings can be dragged shut.
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(canvas_);
    splitter_->addWidget(lower);
    // Of any height the window gains, the drawing takes four parts for each one the findings take.
    splitter_->setStretchFactor(0, 4);
    splitter_->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(comparison_);
    layout->addWidget(splitter_);

    // Escape ends a comparison first, then closes the window, as it does the help.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // While comparing, the first Escape only ends the comparison, and a second one closes the
    // window.
    connect(escape, &QShortcut::activated, this, [this] {
        if (comparing())
            endComparison();
        else
            close();
    });
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { forms_.showHelpTopic(QString::fromLatin1(kOverviewHelpTopic)); });

    // icons_ is indexed by the kind's value, the same way listFindings looks up each row's icon.
    for (const FindingKind kind : {FindingKind::Error, FindingKind::Warning, FindingKind::Information})
        icons_[std::size_t(kind)] = style()->standardIcon(iconOf(kind));
    rebuild();
}

OverviewWindow::~OverviewWindow() = default;

const OverviewScene &OverviewWindow::scene() const
{
    return canvas_->scene();
}

void OverviewWindow::open()
{
    // Placed only on the first open; later opens in the same run keep wherever the user moved the
    // window.
    if (!placed_) {
        placed_ = true;
        // The card at about its printed size where the screen has room, else as much as it has.
        ui::placeWindow(*this, settings_ ? settings_->value(kGeometryKey).toByteArray() : QByteArray(),
                        QSize(1000, 780));
    }
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // The keyboard starts on the drawing, where the arrow keys go from control to control.
    if (!focusWidget())
        canvas_->focusFirst();
    show();
    raise();
    activateWindow();
}

void OverviewWindow::setProgramming(const OverviewInput &input)
{
    // The game and the program by name, so the window is told apart among the desktop's.
    setWindowTitle(QCoreApplication::translate("OverviewWindow", "%1 \u2013 Overview \u2013 Padrune").arg(card::cardTitle(input.shown.GameName, QString())));
    // The comparison is carried over from the current input, so the caller's input can neither
    // start nor end one, and the == below compares like with like.
    OverviewInput next = input;
    next.other = input_.other;
    next.otherName = input_.otherName;
    // An unchanged input skips the rebuild. An empty choices list, as after the constructor's
    // rebuild, still rebuilds.
    if (next == input_ && !canvas_->scene().choices.empty())
        return;
    input_ = std::move(next);
    rebuild();
}

void OverviewWindow::compare(const ProgrammingStore &other, const QString &name)
{
    // A new comparison replaces any earlier one.
    input_.other = other;
    input_.otherName = name;
    comparison_->setText(QStringLiteral("Compared with %1, read only: this game on the left of each box, the "
                                        "file on the right, what differs marked. Escape ends the comparison.")
                             .arg(name));
    comparison_->show();
    rebuild();
}

void OverviewWindow::endComparison()
{
    input_.other.reset();
    input_.otherName.clear();
    comparison_->hide();
    rebuild();
}

void OverviewWindow::setEditHandler(std::function<void(const OverviewEdit &)> handler)
{
    canvas_->setEditHandler(std::move(handler));
}

void OverviewWindow::setChooseHandler(std::function<void(const KeyTarget &)> handler)
{
    chooseHandler_ = std::move(handler);
}

void OverviewWindow::rebuild()
{
    // listFindings reads its findings from the canvas's scene, so setScene must come first.
    canvas_->setScene(buildScene(input_));
    listFindings();
}

void OverviewWindow::listFindings()
{
    // Errors first, then warnings, then hints, each in the check's order; those ignored for the
    // game after them all.
    std::vector<Finding> found = canvas_->scene().findings;
    // Stable, so within each kind the findings keep the check's order; the kinds go in the order
    // of their values.
    std::stable_sort(found.begin(), found.end(), [](const Finding &a, const Finding &b) { return a.kind < b.kind; });
    // Rows before shown are the active findings; rows from shown on are the ignored ones, greyed
    // and offered "Stop Ignoring".
    const std::size_t shown = found.size();
    found.insert(found.end(), canvas_->scene().ignored.begin(), canvas_->scene().ignored.end());
    // Most changes leave the findings as they were: the list, and where the user is in it, stay.
    if (listedOnce_ && found == listed_ && shown == shownCount_)
        return;
    listedOnce_ = true;
    // The finding the user is on, found again by what it is about: its sentence may change.
    const int current = ui::placeOf(findings_).row();
    std::optional<Finding> was;
    if (current >= 0 && current < int(listed_.size()))
        was = listed_[std::size_t(current)];
    listed_ = std::move(found);
    shownCount_ = shown;
    const std::vector<Finding> &listed = listed_;
    findings_->clear();
    int again = -1;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Finding &f = listed[i];
        const bool ignored = i >= shown;
        const QString text = QStringLiteral("%1 [%2]").arg(f.sentence, findingIdName(f.id));
        auto *item = new QListWidgetItem(
            icons_[std::size_t(f.kind)],
            ignored ? QCoreApplication::translate("OverviewWindow", "Ignored: %1").arg(text) : text, findings_);
        const QString spoken = kindWord(f.kind) + QStringLiteral(": ") + f.sentence;
        item->setData(Qt::AccessibleTextRole,
                      ignored ? QCoreApplication::translate("OverviewWindow", "Ignored. %1").arg(spoken) : spoken);
        item->setToolTip(f.sentence);
        if (ignored)
            item->setForeground(findings_->palette().brush(QPalette::Disabled, QPalette::Text));
        // The first finding about the same matter as the old one takes the cursor, even if its row
        // moved.
        if (was && again < 0 && sameMatter(f, *was))
            again = int(i);
    }
    if (listed.empty())
        new QListWidgetItem(QStringLiteral("Nothing found."), findings_);
    // Failing a match, the same row number, clamped to the last row: on row 5 of a list now 3 rows
    // long, the cursor goes to row 2.
    ui::setPlaceOf(findings_, findings_->model()->index(again >= 0 ? again : std::min(current, findings_->count() - 1), 0));
    // Counts only findings that are not ignored.
    findingsLabel_->setText(shown == 0 ? QStringLiteral("&Findings") : QStringLiteral("&Findings (%1)").arg(shown));
}

void OverviewWindow::setIgnoreHandler(std::function<void(const Finding &, bool)> handler)
{
    ignoreHandler_ = std::move(handler);
}

void OverviewWindow::offerIgnoring(const QPoint &at)
{
    // A right click on a row uses that row; elsewhere, as on empty space, the current row is used.
    const int row = findings_->indexAt(at).isValid() ? findings_->indexAt(at).row() : findings_->currentRow();
    if (row < 0 || row >= int(listed_.size()) || !ignoreHandler_)
        return;
    // A copy, so the action still has it if listed_ is rebuilt before the action fires.
    const Finding finding = listed_[std::size_t(row)];
    const bool ignored = std::size_t(row) >= shownCount_;
    QMenu menu(findings_);
    QAction *action = menu.addAction(ignored ? QCoreApplication::translate("OverviewWindow", "&Stop Ignoring")
                                             : QCoreApplication::translate("OverviewWindow", "&Ignore for This Game"));
    // The action asks for the opposite of the row's present state.
    connect(action, &QAction::triggered, this, [this, finding, ignored] { ignoreHandler_(finding, !ignored); });
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(findings_->viewport()->mapToGlobal(at));
}

void OverviewWindow::chooseFinding(int row)
{
    if (row < 0 || row >= int(listed_.size()))
        return;
    const KeyTarget target = listed_[std::size_t(row)].control;
    // A finding about no control chooses nothing.
    if (std::holds_alternative<std::monostate>(target))
        return;
    if (chooseHandler_)
        chooseHandler_(target);
}

void OverviewWindow::keepPlace()
{
    // Only once placed, so a window never opened does not overwrite the saved geometry with its
    // unplaced one.
    if (settings_ && placed_)
        settings_->setValue(kGeometryKey, saveGeometry());
}

void OverviewWindow::closeEvent(QCloseEvent *event)
{
    // Closed, it is only hidden: it opens again as it was.
    keepPlace();
    event->accept();
}

}  // namespace padrune::overview
