// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worked_example.h"

#include "test_paths.h"

#include <QFile>

namespace padrune::test {

ProgrammingStore workedExampleStore()
{
    ProgrammingStore s;
    s.GameName = QStringLiteral("Demo");
    s.GameType = GameType::Type1;
    s.GameRate = QStringLiteral("100");
    s.ThrottleSteps = QStringLiteral("8");
    s.ABSteps = QStringLiteral("2");
    s.IncThrottle = QStringLiteral("i1");
    s.DecThrottle = QStringLiteral("d1");
    s.ABEntry = QStringLiteral("e1");
    s.ABExit = QStringLiteral("x1");
    s.IncAB = QStringLiteral("i2");
    s.DecAB = QStringLiteral("d2");
    s.rocker(ControlId::HatUp) = {QStringLiteral("u"),       QStringLiteral("u"),       QStringLiteral("u"),
                                  QStringLiteral("View up"), QStringLiteral("View up"), QStringLiteral("View up")};
    s.rocker(ControlId::WCS1) = {QStringLiteral("a"),    QStringLiteral("b"),     QStringLiteral("c"),
                                 QStringLiteral("Gear"), QStringLiteral("Flaps"), QString()};
    return s;
}

QByteArray workedExampleFile()
{
    QFile file(QStringLiteral(PADRUNE_ADV_FIXTURES "/worked_example.adv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace padrune::test
