// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

namespace padrune::test {

// What a screen reader hears for a control: Qt's accessibility interface is what the
// desktop's accessibility bridge reads.
inline QString spokenText(QWidget *control, QAccessible::Text kind)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(kind) : QString();
}

inline QString spokenName(QWidget *control)
{
    return spokenText(control, QAccessible::Name);
}

}  // namespace padrune::test
