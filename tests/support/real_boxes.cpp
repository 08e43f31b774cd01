// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "real_boxes.h"

#include "shell/mod_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace padrune::test {

RealBoxes::RealBoxes(ProgramHarness &harness) : harness_(harness), dialogs_(QString::fromLatin1(kApplicationTitle))
{
    // Each message box the scripted dialogs record is also shown for real over the harness's
    // forms.
    dialogs_.showOver(harness_.forms);
    harness_.dialogs.real = &dialogs_;
    harness_.dialogs.whileOpen = [this](const ShownBox &box) {
        if (box.kind == ShownBox::Kind::Message)
            QTimer::singleShot(0, qApp, [this] { answer(); });
    };
}

RealBoxes::~RealBoxes()
{
    // Both hooks are cleared so the harness never calls into this object once it is gone.
    harness_.dialogs.real = nullptr;
    harness_.dialogs.whileOpen = nullptr;
}

void RealBoxes::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        ADD_FAILURE() << "no message box waits for the user";
        return;
    }
    // Waits up to ten seconds; on timeout the failure is added but the box is still answered, so
    // the test does not hang.
    if (waitUntilActive && !QTest::qWaitFor([box] { return box->isActiveWindow(); }, 10000))
        ADD_FAILURE() << "the message box never became the active window";
    QWindow *window = box->windowHandle();
    // Recorded before Return, while the box still stands.
    seen.push_back({box->text(), box->parentWidget(), window->transientParent(), window->frameGeometry()});
    if (pressReturn)
        pressReturn(*window);
    else
        QTest::keyClick(window, Qt::Key_Return);
}

}  // namespace padrune::test
