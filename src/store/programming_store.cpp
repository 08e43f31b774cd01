// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programming_store.h"

namespace padrune {

// The table keys are tried first, then the throttle key; any other text, the empty one included,
// names nothing.
KeyTarget controlOfKey(QStringView key)
{
    // QStringView's == is an exact, case-sensitive comparison.
    for (const ControlKeyInfo &info : kControlKeys) {
        if (info.key == key)
            return info.control;
    }
    if (key == kThrottleKey)
        return ThrottleControl{};
    return std::monostate{};
}

WrittenForm writtenFormOf(const RockerSet &set)
{
    if (set.Up.isEmpty())
        return WrittenForm::NotWritten;
    // Remarks are not compared, so the short form can leave out differing Middle and Down remarks.
    // Example: codes "a", "a", "b" give Long.
    return set.Mid == set.Up && set.Down == set.Up ? WrittenForm::Short : WrittenForm::Long;
}

RockerSet filledFromUp(RockerSet typed)
{
    for (const PositionFields &p : kRockerPositions) {
        if ((typed.*p.code).isEmpty()) {
            typed.*p.code = typed.Up;
            typed.*p.remark = typed.UpRemark;
        }
    }
    return typed;
}

void ProgrammingStore::ClearAll()
{
    Rockers.fill(RockerSet{});
    GameRate = kProposedRate.toString();
    for (QString *value :
         {&ThrottleSteps, &ABSteps, &IncThrottle, &DecThrottle, &ABEntry, &ABExit, &IncAB, &DecAB, &ThrottleSequence})
        value->clear();
}

QString menuName(ControlId control)
{
    return controlInfo(control).menuCaption.toString().remove(QLatin1Char('&'));
}

bool holdsProgramming(const ProgrammingStore &store)
{
    // Compares against a copy cleared the way New leaves it, so the name, the type and the current
    // control never count.
    ProgrammingStore nothing = store;
    nothing.ClearAll();
    // An empty rate must also count as nothing, not only the proposed "100".
    if (store.GameRate.isEmpty())
        nothing.GameRate.clear();
    return !(store == nothing);
}

}  // namespace padrune
