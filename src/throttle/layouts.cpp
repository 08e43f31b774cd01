// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layouts.h"

#include "store/programming_store.h"
#include "throttle/frm_throttle.h"
#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>

namespace padrune {

namespace {

// A game type shows the boxes of the values it carries; Unset shows every box and leaves
// GameType as it is.
using ThrottleLayout = GameType;
constexpr ThrottleLayout kType0 = GameType::Type0;
constexpr ThrottleLayout kType1 = GameType::Type1;
constexpr ThrottleLayout kType2 = GameType::Type2;
constexpr ThrottleLayout kShowAll = GameType::Unset;

void setBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void apply(ProgrammingStore &store, FrmThrottle &frm, const ThrottleLayout &layout)
{
    setBold(frm.lblGame1, layout == GameType::Type1);
    setBold(frm.lblGame2, layout == GameType::Type2);
    for (const auto field : kThrottleFields)
        frm.valueBox(field)->setVisible(layout == kShowAll || carriesValue(layout, field));
    ui::fillBox(frm.txtRate, kProposedRate.toString());
    if (layout != kShowAll)
        store.GameType = layout;
}

}  // namespace

void LayoutType0(ProgrammingStore &store, FrmThrottle &frm)
{
    apply(store, frm, kType0);
}

void LayoutType1(ProgrammingStore &store, FrmThrottle &frm)
{
    apply(store, frm, kType1);
}

void LayoutType2(ProgrammingStore &store, FrmThrottle &frm)
{
    apply(store, frm, kType2);
}

void ShowAllThrottleFields(ProgrammingStore &store, FrmThrottle &frm)
{
    apply(store, frm, kShowAll);
}

void loadThrottleEditor(ProgrammingStore &store, FrmThrottle &frm)
{
    const GameType type =
        store.GameType == GameType::Type1 || store.GameType == GameType::Type2 ? store.GameType : GameType::Type0;
    apply(store, frm, type);
    // The stored rate replaces the layout's "100", even when nothing was ever stored; the six
    // type 1 codes are left as typed.
    for (const auto field : {&ProgrammingStore::GameRate, &ProgrammingStore::ThrottleSteps, &ProgrammingStore::ABSteps,
                             &ProgrammingStore::ThrottleSequence}) {
        if (carriesValue(type, field))
            ui::fillBox(frm.valueBox(field), store.*field);
    }
}

}  // namespace padrune
