// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace padrune::test {

// Each character or surrogate pair goes as one press and one release with Key_unknown and the
// character as the event's text, so the widget acts on the text alone; "a😀b" gives three pairs,
// the middle one carrying two UTF-16 units.
void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the BMP is one key press carrying both halves.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, len);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(widget, &release);
        // Skips the low surrogate already sent; a high surrogate that ends the text goes alone.
        i += len - 1;
    }
}

bool pressAccessKey(QWidget *window, QAbstractButton *button, char key)
{
    // The spy is set before the key press, so it counts a click delivered during keyClick itself
    // as well as one that comes up to two seconds later.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, key, Qt::AltModifier);
    return !clicked.isEmpty() || clicked.wait(2000);
}

}  // namespace padrune::test
