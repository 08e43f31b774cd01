// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (const QString &s : list) {
        PrintTo(s, os);
        *os << ", ";
    }
    *os << '}';
}

namespace padrune {

// The game type as the store once held it as text.
inline void PrintTo(GameType type, std::ostream *os)
{
    static const char *const kNames[] = {"Unset", "Type0", "Type1", "Type2"};
    *os << kNames[int(type)];
}

// A control by its key text; the throttle and nothing as a key would name them.
inline void PrintTo(ControlId control, std::ostream *os)
{
    *os << controlInfo(control).key.toString().toStdString();
}

inline void PrintTo(ThrottleControl, std::ostream *os)
{
    *os << "Throttle";
}

inline void PrintTo(WrittenForm form, std::ostream *os)
{
    static const char *const kNames[] = {"NotWritten", "Short", "Long"};
    *os << kNames[int(form)];
}

}  // namespace padrune
