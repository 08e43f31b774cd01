// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throttle_save.h"

#include "store/programming_store.h"
#include "throttle/frm_throttle.h"
#include "ui/dialogs.h"

#include <QLineEdit>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace padrune {

namespace {

// The texts shown on refusal; the CR LF in kRateMessage breaks the message box's line.
const QString kType0RateMessage = QStringLiteral("You must enter codes for Game Rate!");
const QString kRateMessage = QStringLiteral("You must enter codes for Game Rate, \r\nThrottle Steps and AB Steps!");
const QString kCodesMessage = QStringLiteral("You must enter codes for all Throttle 1 settings!");
const QString kSequenceMessage = QStringLiteral("You must enter codes for the Throttle Character Sequence!");

using Field = std::pair<QString *, QLineEdit *>;

// Stores the group when every box holds something (blanks count), else refuses it with the
// message and moves the focus (when a box is given). Returns whether it was stored.
bool storeGroup(std::initializer_list<Field> group, ui::Dialogs &dialogs, const QString &message,
                QLineEdit *focusOnRefusal)
{
    const bool complete =
        std::none_of(group.begin(), group.end(), [](const Field &f) { return f.second->text().isEmpty(); });
    if (!complete) {
        dialogs.messageBox(message, ui::MessageIcon::Critical);
        if (focusOnRefusal)
            focusOnRefusal->setFocus();
        return false;
    }
    // Nothing is written until every box has passed, so a group goes into the store whole or not
    // at all.
    for (const auto &[value, box] : group)
        *value = box->text();
    return true;
}

void storeRateGroup(ProgrammingStore &s, FrmThrottle &frm, ui::Dialogs &dialogs)
{
    storeGroup({{&s.GameRate, frm.txtRate}, {&s.ThrottleSteps, frm.txtThrottleSteps}, {&s.ABSteps, frm.txtABSteps}},
               dialogs, kRateMessage, frm.txtThrottleSteps);
}

}  // namespace

void saveThrottle(ProgrammingStore &s, FrmThrottle &frm, ui::Dialogs &dialogs)
{
    // Under Type 1 or Type 2 the two groups are checked apart. A refused rate group does not stop
    // the second group from being stored. When both are incomplete, two messages show and the
    // focus ends in the second group's box. Unset stores nothing.
    if (s.GameType == GameType::Type0) {
        // Type 0 needs only the rate, and no box takes the focus.
        storeGroup({{&s.GameRate, frm.txtRate}}, dialogs, kType0RateMessage, nullptr);
    } else if (s.GameType == GameType::Type1) {
        storeRateGroup(s, frm, dialogs);
        storeGroup({{&s.IncThrottle, frm.txtIncThrottle},
                    {&s.DecThrottle, frm.txtDecThrottle},
                    {&s.IncAB, frm.txtIncAB},
                    {&s.DecAB, frm.txtDecAB},
                    {&s.ABEntry, frm.txtABEntry},
                    {&s.ABExit, frm.txtABExit}},
                   dialogs, kCodesMessage, frm.txtIncThrottle);
    } else if (s.GameType == GameType::Type2) {
        storeRateGroup(s, frm, dialogs);
        storeGroup({{&s.ThrottleSequence, frm.txtThrottleSequence}}, dialogs, kSequenceMessage,
                   frm.txtThrottleSequence);
    }
}

}  // namespace padrune
