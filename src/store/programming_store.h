// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace padrune {

// The texts of one programmable control, one per position of the rocker switch.
struct RockerSet {
    QString Up;
    QString Mid;
    QString Down;
    QString UpRemark;
    QString MidRemark;
    QString DownRemark;

    friend bool operator==(const RockerSet &, const RockerSet &) = default;
};

enum class ControlGroup { WCS, FCS };

// One row of the control-key table.
struct ControlKeyInfo {
    QStringView key;
    ControlGroup group;
    QStringView menuCaption;  // caption of the selection entry on both editors
    int summaryRow;           // 1-based row of the remark summary of the group
    QStringView rowLabel;     // caption of that summary row
};

inline constexpr std::size_t kControlCount = 13;

// The thirteen button controls in store order; "Throttle" owns no RockerSet and is not here.
inline constexpr std::array<ControlKeyInfo, kControlCount> kControlKeys{{
    {u"WCS1", ControlGroup::WCS, u"WCS Button &1", 1, u"WCS Button 1"},
    {u"WCS2", ControlGroup::WCS, u"WCS Button &2", 2, u"WCS Button 2"},
    {u"WCS3", ControlGroup::WCS, u"WCS Button &3", 3, u"WCS Button 3"},
    {u"WCS4", ControlGroup::WCS, u"WCS Button &4", 4, u"WCS Button 4"},
    {u"WCS5", ControlGroup::WCS, u"WCS Button &5", 5, u"WCS Button 5"},
    {u"WCS6", ControlGroup::WCS, u"WCS Button &6", 6, u"WCS Button 6"},
    {u"FCSTop", ControlGroup::FCS, u"FCS &Top Button", 1, u"FCS Top"},
    {u"FCSMid", ControlGroup::FCS, u"FCS &Mid Button", 2, u"FCS Middle"},
    {u"FCSBottom", ControlGroup::FCS, u"FCS &Bottom Button", 3, u"FCS Bottom"},
    {u"HatUp", ControlGroup::FCS, u"Hat &Up", 4, u"FCS Hat Up"},
    {u"HatDown", ControlGroup::FCS, u"Hat &Down", 5, u"FCS Hat Down"},
    {u"HatLeft", ControlGroup::FCS, u"Hat &Left", 6, u"FCS Hat Left"},
    {u"HatRight", ControlGroup::FCS, u"Hat &Right", 7, u"FCS Hat Right"},
}};

inline constexpr QStringView kThrottleKey = u"Throttle";

// The throttle's game type. Unset until the program first chooses one (Continue does); an
// unset type is written as type 0 and makes the throttle editor's Save do nothing.
enum class GameType { Unset, Type0, Type1, Type2 };

// Index of a button control key in kControlKeys, compared exactly (letter case included);
// -1 for "Throttle", the empty text and anything else.
int controlIndex(QStringView key);
const ControlKeyInfo *findControlKey(QStringView key);

// Everything the user has entered for one game. Values are texts exactly as typed;
// a value never assigned is the empty text.
struct ProgrammingStore {
    QString GameName;
    std::array<RockerSet, kControlCount> Rockers{};
    QString CurrentControl;
    QString GameRate;
    QString ThrottleSteps;
    QString ABSteps;
    QString IncThrottle;
    QString DecThrottle;
    QString ABEntry;
    QString ABExit;
    QString IncAB;
    QString DecAB;
    QString ThrottleSequence;
    padrune::GameType GameType = padrune::GameType::Unset;

    // The RockerSet of a button control key; nullptr for any other text.
    RockerSet *rockerSet(QStringView key);
    const RockerSet *rockerSet(QStringView key) const;

    // Resets every control and throttle value for a new game; name, type and current
    // control stay.
    void ClearAll();

    friend bool operator==(const ProgrammingStore &, const ProgrammingStore &) = default;
};

}  // namespace padrune
