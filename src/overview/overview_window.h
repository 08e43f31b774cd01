// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "overview/overview_scene.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QSplitter;

namespace padrune {

namespace platform {
class UserSettings;
}
namespace ui {
class Forms;
}

namespace overview {

class OverviewCanvas;
struct OverviewEdit;

// The page of the manual that F1 opens in the overview.
inline constexpr auto kOverviewHelpTopic = "the-overview";

// The window "Overview": the game drawn as the card draws it, the findings of the check listed
// under it, and a control chosen there as from the editors' menus. Modeless, one per run; it
// opens where the user left it (the user's settings keep its size and place) and follows the
// programming as it is told. Escape ends a comparison, else closes it; F1 opens its help.
class OverviewWindow : public QWidget {
public:
    // settings: where its size and place are kept from one run to the next; without them, for
    // this run only.
    OverviewWindow(ui::Forms &forms, platform::UserSettings *settings);
    ~OverviewWindow() override;

    // Shows the window, where it was or where the settings say, and brings it to the front.
    void open();

    // What it shows now; the comparison stays.
    void setProgramming(const OverviewInput &input);
    const OverviewInput &input() const { return input_; }
    const OverviewScene &scene() const;

    // Shows another game beside this one, read only, until Escape or endComparison.
    void compare(const ProgrammingStore &other, const QString &name);
    void endComparison();
    bool comparing() const { return input_.other.has_value(); }

    // What choosing a control (or the throttle) on the drawing, its box or a finding does.
    void setChooseHandler(std::function<void(const KeyTarget &)> handler);
    // What "Ignore for This Game" (true) and "Stop Ignoring" (false) on a finding ask for.
    void setIgnoreHandler(std::function<void(const Finding &, bool)> handler);
    // The findings list's context menu at the point (in the list's viewport).
    void offerIgnoring(const QPoint &at);
    // What the Edit keys and the context menu on a control ask for (OverviewEdit).
    void setEditHandler(std::function<void(const OverviewEdit &)> handler);

    OverviewCanvas *canvas() const { return canvas_; }
    QListWidget *findingList() const { return findings_; }

    // Keeps its size and place in the settings, where there are some.
    void keepPlace();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void rebuild();
    void listFindings();
    void chooseFinding(int row);

    ui::Forms &forms_;
    platform::UserSettings *settings_;
    OverviewInput input_;
    bool placed_ = false;
    QLabel *comparison_;
    QSplitter *splitter_;
    OverviewCanvas *canvas_;
    QLabel *findingsLabel_;
    QListWidget *findings_;
    std::function<void(const KeyTarget &)> chooseHandler_;
    // What the list shows, in its order.
    std::vector<Finding> listed_;
    std::size_t shownCount_ = 0;  // the first ones listed; the rest are ignored
    bool listedOnce_ = false;
    std::function<void(const Finding &, bool)> ignoreHandler_;
    std::array<QIcon, 3> icons_;  // by kind
};

}  // namespace overview
}  // namespace padrune
