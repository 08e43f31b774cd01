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

struct ThrottleLayout {
    bool game1Bold;
    bool game2Bold;
    bool stepCounts;
    bool type1Codes;
    bool sequence;
    GameType gameType;  // Unset: GameType stays as it is
};

constexpr ThrottleLayout kType0{false, false, false, false, false, GameType::Type0};
constexpr ThrottleLayout kType1{true, false, true, true, false, GameType::Type1};
constexpr ThrottleLayout kType2{false, true, true, false, true, GameType::Type2};
constexpr ThrottleLayout kShowAll{false, false, true, true, true, GameType::Unset};

void setBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void apply(ProgrammingStore &store, FrmThrottle &frm, const ThrottleLayout &layout)
{
    setBold(frm.lblGame1, layout.game1Bold);
    setBold(frm.lblGame2, layout.game2Bold);
    for (QLineEdit *box : {frm.txtThrottleSteps, frm.txtABSteps})
        box->setVisible(layout.stepCounts);
    for (QLineEdit *box :
         {frm.txtIncThrottle, frm.txtDecThrottle, frm.txtIncAB, frm.txtDecAB, frm.txtABEntry, frm.txtABExit})
        box->setVisible(layout.type1Codes);
    frm.txtThrottleSequence->setVisible(layout.sequence);
    ui::fillBox(frm.txtRate, QStringLiteral("100"));
    if (layout.gameType != GameType::Unset)
        store.GameType = layout.gameType;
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
    const bool type1 = store.GameType == GameType::Type1;
    const bool type2 = store.GameType == GameType::Type2;
    apply(store, frm, type1 ? kType1 : type2 ? kType2 : kType0);
    // The stored rate replaces the layout's "100", even when nothing was ever stored.
    ui::fillBox(frm.txtRate, store.GameRate);
    if (type1 || type2) {
        ui::fillBox(frm.txtThrottleSteps, store.ThrottleSteps);
        ui::fillBox(frm.txtABSteps, store.ABSteps);
    }
    if (type2)
        ui::fillBox(frm.txtThrottleSequence, store.ThrottleSequence);
}

}  // namespace padrune
