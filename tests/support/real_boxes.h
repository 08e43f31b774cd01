// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "program_harness.h"
#include "ui/dialogs.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWindow>

#include <functional>
#include <vector>

namespace padrune::test {

// The program's real message boxes, shown over its windows as the program itself shows them,
// each answered by Return on the box once its own modal loop waits for the user.
class RealBoxes {
public:
    explicit RealBoxes(ProgramHarness &harness);
    ~RealBoxes();
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    // A box as it stood on screen.
    struct Seen {
        QString text;
        QPointer<QWidget> parent;
        QPointer<QWindow> transientParent;
        QRect frame;  // its outer box on the screen
    };
    std::vector<Seen> seen;

    // Under a window manager: answer a box only once it is the active window.
    bool waitUntilActive = false;
    // How Return reaches the box; by default straight to its window, through Qt.
    std::function<void(QWindow &box)> pressReturn;

private:
    void answer();

    ProgramHarness &harness_;
    ui::QtDialogs dialogs_;
};

}  // namespace padrune::test
