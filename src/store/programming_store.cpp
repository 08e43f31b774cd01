// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programming_store.h"

namespace padrune {

int controlIndex(QStringView key)
{
    for (std::size_t i = 0; i < kControlKeys.size(); ++i) {
        // QStringView's == is an exact, case-sensitive comparison.
        if (kControlKeys[i].key == key)
            return static_cast<int>(i);
    }
    return -1;
}

const ControlKeyInfo *findControlKey(QStringView key)
{
    const int i = controlIndex(key);
    return i < 0 ? nullptr : &kControlKeys[static_cast<std::size_t>(i)];
}

RockerSet *ProgrammingStore::rockerSet(QStringView key)
{
    const int i = controlIndex(key);
    return i < 0 ? nullptr : &Rockers[static_cast<std::size_t>(i)];
}

const RockerSet *ProgrammingStore::rockerSet(QStringView key) const
{
    const int i = controlIndex(key);
    return i < 0 ? nullptr : &Rockers[static_cast<std::size_t>(i)];
}

void ProgrammingStore::ClearAll()
{
    Rockers.fill(RockerSet{});
    GameRate = QStringLiteral("100");
    for (QString *value :
         {&ThrottleSteps, &ABSteps, &IncThrottle, &DecThrottle, &ABEntry, &ABExit, &IncAB, &DecAB, &ThrottleSequence})
        value->clear();
}

}  // namespace padrune
