// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace padrune::test {

// Types the text into the widget key by key, any character included (QTest's key clicks
// only know ASCII).
void typeText(QWidget *widget, const QString &text);

// Presses Alt and the button's access key in its window, and waits for the click that the
// toolkit sends a moment later, after showing the button pressed. False if none came.
bool pressAccessKey(QWidget *window, QAbstractButton *button, char key);

}  // namespace padrune::test
