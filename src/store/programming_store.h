// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <variant>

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

// The three positions of the rocker switch, in the order the editors and the file show them.
enum class RockerPosition { Up, Middle, Down };

// A position's name as people read it, and the texts a RockerSet holds for it.
struct PositionFields {
    RockerPosition position;
    QStringView name;  // "Up", "Middle", "Down"
    QString RockerSet::*code;
    QString RockerSet::*remark;
};

inline constexpr std::array<PositionFields, 3> kRockerPositions{{
    {RockerPosition::Up, u"Up", &RockerSet::Up, &RockerSet::UpRemark},
    {RockerPosition::Middle, u"Middle", &RockerSet::Mid, &RockerSet::MidRemark},
    {RockerPosition::Down, u"Down", &RockerSet::Down, &RockerSet::DownRemark},
}};

constexpr const PositionFields &positionFields(RockerPosition position)
{
    return kRockerPositions[static_cast<std::size_t>(position)];
}
static_assert(positionFields(RockerPosition::Down).position == RockerPosition::Down);

// The positions alone, in that order: what a loop over them walks.
inline constexpr std::array<RockerPosition, kRockerPositions.size()> kPositionIds = [] {
    std::array<RockerPosition, kRockerPositions.size()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kRockerPositions[i].position;
    return ids;
}();

// What a control's Save stores of its six texts: an empty Middle or Down code takes the Up code
// and remark, whatever its remark held. An empty Up code is no control to store; the caller
// refuses it first.
RockerSet filledFromUp(RockerSet typed);

// The thirteen programmable button controls, in the order of the store. Every per-control
// table is an array indexed by it; the key texts are for CurrentControl alone.
enum class ControlId {
    WCS1,
    WCS2,
    WCS3,
    WCS4,
    WCS5,
    WCS6,
    FCSTop,
    FCSMid,
    FCSBottom,
    HatUp,
    HatDown,
    HatLeft,
    HatRight
};

inline constexpr std::size_t kControlCount = 13;

// The row of a control in every per-control table.
constexpr std::size_t indexOf(ControlId control)
{
    return static_cast<std::size_t>(control);
}

// Every control, in store order: what a loop over the controls walks.
inline constexpr std::array<ControlId, kControlCount> kControlIds = [] {
    std::array<ControlId, kControlCount> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<ControlId>(i);
    return ids;
}();
static_assert(kControlIds.back() == ControlId::HatRight, "a control missing from the count");

// Whether row i of a per-control table is the row of control i, all thirteen of them.
template <class Row, std::size_t Size>
constexpr bool inControlOrder(const std::array<Row, Size> &table)
{
    if (Size != kControlCount)
        return false;
    for (std::size_t i = 0; i < Size; ++i) {
        if (indexOf(table[i].control) != i)
            return false;
    }
    return true;
}

// Whether the list names every control once, in any order.
template <std::size_t Size>
constexpr bool isEveryControlOnce(const std::array<ControlId, Size> &order)
{
    std::array<bool, kControlCount> seen{};
    for (const ControlId control : order) {
        if (indexOf(control) >= kControlCount || seen[indexOf(control)])
            return false;
        seen[indexOf(control)] = true;
    }
    return Size == kControlCount;
}

enum class ControlGroup { WCS, FCS };

// One row of the control-key table.
struct ControlKeyInfo {
    ControlId control;
    QStringView key;  // the text CurrentControl holds for it
    ControlGroup group;
    QStringView menuCaption;  // caption of the selection entry on both editors
    int summaryRow;           // 1-based row of the remark summary of the group
    QStringView rowLabel;     // caption of that summary row
};

// "Throttle" owns no RockerSet and is not here.
inline constexpr std::array<ControlKeyInfo, kControlCount> kControlKeys{{
    {ControlId::WCS1, u"WCS1", ControlGroup::WCS, u"WCS Button &1", 1, u"WCS Button 1"},
    {ControlId::WCS2, u"WCS2", ControlGroup::WCS, u"WCS Button &2", 2, u"WCS Button 2"},
    {ControlId::WCS3, u"WCS3", ControlGroup::WCS, u"WCS Button &3", 3, u"WCS Button 3"},
    {ControlId::WCS4, u"WCS4", ControlGroup::WCS, u"WCS Button &4", 4, u"WCS Button 4"},
    {ControlId::WCS5, u"WCS5", ControlGroup::WCS, u"WCS Button &5", 5, u"WCS Button 5"},
    {ControlId::WCS6, u"WCS6", ControlGroup::WCS, u"WCS Button &6", 6, u"WCS Button 6"},
    {ControlId::FCSTop, u"FCSTop", ControlGroup::FCS, u"FCS &Top Button", 1, u"FCS Top"},
    {ControlId::FCSMid, u"FCSMid", ControlGroup::FCS, u"FCS &Mid Button", 2, u"FCS Middle"},
    {ControlId::FCSBottom, u"FCSBottom", ControlGroup::FCS, u"FCS &Bottom Button", 3, u"FCS Bottom"},
    {ControlId::HatUp, u"HatUp", ControlGroup::FCS, u"Hat &Up", 4, u"FCS Hat Up"},
    {ControlId::HatDown, u"HatDown", ControlGroup::FCS, u"Hat &Down", 5, u"FCS Hat Down"},
    {ControlId::HatLeft, u"HatLeft", ControlGroup::FCS, u"Hat &Left", 6, u"FCS Hat Left"},
    {ControlId::HatRight, u"HatRight", ControlGroup::FCS, u"Hat &Right", 7, u"FCS Hat Right"},
}};
static_assert(inControlOrder(kControlKeys));

constexpr const ControlKeyInfo &controlInfo(ControlId control)
{
    return kControlKeys[indexOf(control)];
}

// The control's name as its menu entry reads, without the access key: "FCS Top Button".
QString menuName(ControlId control);

inline constexpr QStringView kThrottleKey = u"Throttle";

// What "Throttle" names: the throttle's settings, which own no RockerSet.
struct ThrottleControl {
    friend bool operator==(ThrottleControl, ThrottleControl) = default;
};

// What a control key names: a button control, the throttle, or nothing (std::monostate).
using KeyTarget = std::variant<std::monostate, ControlId, ThrottleControl>;

// The one reading of a key text: compared whole and exactly, letter case included, so that
// the empty text and anything outside the table name nothing.
KeyTarget controlOfKey(QStringView key);

// How a control goes into the ADV file, and so what the reference card shows of it: not at
// all without an Up code; in the short form, its Up code and remark standing for all three
// positions, when its three codes are the same; else every position's code and remark.
enum class WrittenForm { NotWritten, Short, Long };
WrittenForm writtenFormOf(const RockerSet &set);

// The throttle's game type. Unset until the program first chooses one (Continue does); an
// unset type is written as type 0 and makes the throttle editor's Save do nothing.
enum class GameType { Unset, Type0, Type1, Type2 };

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

    RockerSet &rocker(ControlId control) { return Rockers[indexOf(control)]; }
    const RockerSet &rocker(ControlId control) const { return Rockers[indexOf(control)]; }

    // Resets every control and throttle value for a new game; name, type and current
    // control stay.
    void ClearAll();

    friend bool operator==(const ProgrammingStore &, const ProgrammingStore &) = default;
};

// The rate the throttle editor proposes, and New stores, before the player gives one.
inline constexpr QStringView kProposedRate = u"100";

// Whether the store holds anything that opening a file would take away: what New leaves (the
// name, the type and the current control, the proposed rate or none) is nothing.
bool holdsProgramming(const ProgrammingStore &store);

// The throttle's values, in the order of the throttle editor's boxes.
inline constexpr std::array<QString ProgrammingStore::*, 10> kThrottleFields{
    &ProgrammingStore::GameRate,        &ProgrammingStore::ThrottleSteps, &ProgrammingStore::ABSteps,
    &ProgrammingStore::IncThrottle,     &ProgrammingStore::DecThrottle,   &ProgrammingStore::IncAB,
    &ProgrammingStore::DecAB,           &ProgrammingStore::ABEntry,       &ProgrammingStore::ABExit,
    &ProgrammingStore::ThrottleSequence};

// Whether a game type carries the throttle value: what its Save stores, the file writes and the
// card shows. Type 0 the rate alone; type 1 the rate, the step counts and the six codes; type 2
// the rate, the step counts and the sequence. An unset type carries nothing. The file's game
// lines are held to it when they are compiled.
constexpr bool carriesValue(GameType type, QString ProgrammingStore::*field)
{
    const bool rate = field == &ProgrammingStore::GameRate;
    const bool steps = field == &ProgrammingStore::ThrottleSteps || field == &ProgrammingStore::ABSteps;
    const bool sequence = field == &ProgrammingStore::ThrottleSequence;
    bool known = false;
    for (const auto throttleField : kThrottleFields)
        known = known || throttleField == field;
    switch (type) {
    case GameType::Type0:
        return rate;
    case GameType::Type1:
        return known && !sequence;
    case GameType::Type2:
        return rate || steps || sequence;
    case GameType::Unset:
        break;
    }
    return false;
}

}  // namespace padrune
