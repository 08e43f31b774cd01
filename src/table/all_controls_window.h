// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/check.h"
#include "store/programming_store.h"
#include "store/store_change.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

namespace padrune {

namespace platform {
class UserSettings;
}
namespace ui {
class Forms;
}

namespace table {

class GameTableModel;

// The page of the manual that F1 opens in the window.
inline constexpr auto kAllControlsHelpTopic = "all-controls";

// What the window asks of the program: a step of the game, a control chosen, the history moved,
// a refusal said.
struct AllControlsHandlers {
    StoreChange change;
    std::function<void(const KeyTarget &)> choose;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void(const QString &)> refuse;
};

// The window "All Controls": the thirteen controls by their six texts in one table, typed,
// copied and pasted as in a spreadsheet, with the throttle's game type and values under it and
// the check's findings beside. Modeless, one per run, where the user left it; it shows the store
// anew when told.
class AllControlsWindow : public QWidget {
    Q_OBJECT
public:
    AllControlsWindow(ui::Forms &forms, platform::UserSettings *settings, const ProgrammingStore &store,
                      AllControlsHandlers handlers);
    ~AllControlsWindow() override;

    // Shows the window, where it was or where the settings say, and brings it to the front.
    void open();
    // The store changed: every cell, value and finding shown anew.
    void storeChanged();

    QTableView *table() const { return table_; }
    GameTableModel *model() const { return model_; }
    QComboBox *gameType() const { return gameType_; }
    QLineEdit *throttleBox(QString ProgrammingStore::*field) const;
    QListWidget *findingList() const { return findings_; }

    // Copies the cells chosen; pastes the clipboard's text into them; empties them.
    void copyCells();
    void pasteCells();
    void clearCells();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showThrottle();
    void commitThrottleValue(QString ProgrammingStore::*field);
    void listFindings();
    void chooseFinding(int row);
    void chooseRow(int row);

    ui::Forms &forms_;
    platform::UserSettings *settings_;
    const ProgrammingStore &store_;
    AllControlsHandlers handlers_;
    bool placed_ = false;
    GameTableModel *model_;
    QTableView *table_;
    QComboBox *gameType_;
    QGridLayout *throttleGrid_;
    std::array<QLineEdit *, kThrottleFields.size()> throttleBoxes_{};
    std::array<QLabel *, kThrottleFields.size()> throttleLabels_{};
    QLabel *findingsLabel_;
    QListWidget *findings_;
    // What the list shows.
    std::vector<Finding> listed_;
    bool listedOnce_ = false;
};

}  // namespace table
}  // namespace padrune
