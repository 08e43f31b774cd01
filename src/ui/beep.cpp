// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "beep.h"

#include "ui/detail/beep_count.h"

#include <QApplication>

namespace padrune::ui {

namespace {
int beeps = 0;
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}

}  // namespace padrune::ui
