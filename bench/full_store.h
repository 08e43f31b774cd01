// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

namespace padrune::bench {

// Programs everything in the store but its name and current control: a type 1 throttle and
// all thirteen controls, alternately in the long and the short form, codes and remarks at
// their full lengths.
inline void programFully(ProgrammingStore &s)
{
    s.GameType = GameType::Type1;
    s.GameRate = QStringLiteral("100");
    s.ThrottleSteps = QStringLiteral("8");
    s.ABSteps = QStringLiteral("2");
    s.IncThrottle = QStringLiteral("=");
    s.DecThrottle = QStringLiteral("-");
    s.ABEntry = QStringLiteral("a");
    s.ABExit = QStringLiteral("b");
    s.IncAB = QStringLiteral("c");
    s.DecAB = QStringLiteral("d");
    int i = 0;
    for (RockerSet &r : s.Rockers) {
        r.Up = (QString(30, QLatin1Char('k')) + QString::number(i)).left(30);
        r.Mid = (i % 2) ? r.Up : QString(30, QLatin1Char('m'));
        r.Down = (i % 2) ? r.Up : QString(30, QLatin1Char('n'));
        r.UpRemark = QString(20, QLatin1Char('u'));
        r.MidRemark = QString(20, QLatin1Char('v'));
        r.DownRemark = QString(20, QLatin1Char('w'));
        ++i;
    }
}

}  // namespace padrune::bench
