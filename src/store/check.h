// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The check of a game's programming: the mistakes a player would otherwise find in the middle
// of a game, said in plain words. One function of the store, used by the overview and by the
// command line alike; it judges what the file carries (writtenFormOf()), not what the editors show.
namespace padrune {

enum class FindingKind {
    Error,        // the file will not do what was typed: the throttle's values the game type needs, a lost character
    Warning,      // very likely a mistake
    Information,  // worth knowing, no mistake
};

// Each kind of finding, with a name of its own that stays the same from version to version
// (findingIdName), so that people and scripts can tell them apart.
enum class FindingId {
    SameCode,              // two controls send the same code in one rocker position
    LowerSameAsUp,         // Middle or Down the same as Up while the other differs
    CodesWithoutRemark,    // a programmed control without a word on the card
    RemarkWithoutCode,     // a remark for a position that sends nothing
    NoUpCode,              // codes or remarks on a control the file leaves out
    RemarkNotWritten,      // the short form keeps the Up remark alone
    EdgeBlanks,            // a code or remark that begins or ends with blanks
    NotInCodePage,         // a character the file writes as "?"
    ThrottleValueMissing,  // a value the game type needs is empty
    BlankInGameLine,       // a blank inside a value of the game line, where blanks separate them
    NotANumber,            // a rate or step count that is no number from 0 to 999
    NeverProgrammed,       // controls with nothing at all
};

// Where the finding stands in the programming, and so on which line of a file.
enum class FindingSubject {
    Control,   // the control's block as a whole
    Code,      // the code of its position
    Remark,    // the remark of its position
    GameName,  // the first line
    GameLine,  // the throttle's values
};

struct Finding {
    FindingKind kind;
    FindingId id;
    // The button control it is about, the throttle, or nothing.
    KeyTarget control;
    FindingSubject subject;
    std::optional<RockerPosition> position;
    QString sentence;
    // The other controls it names: those that send the same code; the rest never programmed.
    std::vector<ControlId> others;

    friend bool operator==(const Finding &, const Finding &) = default;
};

// Whether the file can hold a character as it is; the file writes "?" for any other. The code
// page is the format's business, so the check is told.
using CharacterCheck = bool (*)(QChar);

// Every finding on the store, in a fixed order: the game name, the throttle, then control by
// control in store order, the controls never programmed last.
std::vector<Finding> checkProgramming(const ProgrammingStore &store, CharacterCheck fileHolds);

// "same-code", "never-programmed": the finding's name as people and scripts see it.
QStringView findingIdName(FindingId id);
// "error", "warning", "note": as compilers write them, so editors and terminals know them.
QStringView findingKindName(FindingKind kind);

// What a finding is about, as a text that stays the same while its sentence changes:
// "same-code:WCS1:Up", "throttle-value-missing:Throttle:-". A finding ignored for a game is kept
// by it.
QString findingKey(const Finding &finding);

// Whether the finding is about the control: its own, or one of those that send the same code.
bool isAbout(const Finding &finding, const KeyTarget &target);

// Whether two findings are about the same thing (the same kind of finding on the same field),
// whatever their sentences say: a list keeps its place on it across a change.
bool sameMatter(const Finding &a, const Finding &b);

// "Error", "Warning", "Hint": a finding's kind as the windows say it.
QString kindWord(FindingKind kind);

// The throttle's values, by the names the throttle editor gives them.
struct ThrottleValue {
    QString ProgrammingStore::*field;
    QStringView name;
    bool isCount;  // the rate and the step counts: numbers to the throttle
};

inline constexpr std::array<ThrottleValue, 10> kThrottleValues{{
    {&ProgrammingStore::GameRate, u"Game Rate", true},
    {&ProgrammingStore::ThrottleSteps, u"No. Throttle Steps", true},
    {&ProgrammingStore::ABSteps, u"No. AB Steps", true},
    {&ProgrammingStore::IncThrottle, u"Increase Throttle", false},
    {&ProgrammingStore::DecThrottle, u"Decrease Throttle", false},
    {&ProgrammingStore::ABEntry, u"AB Entry", false},
    {&ProgrammingStore::ABExit, u"AB Exit", false},
    {&ProgrammingStore::IncAB, u"Increase AB", false},
    {&ProgrammingStore::DecAB, u"Decrease AB", false},
    {&ProgrammingStore::ThrottleSequence, u"Throttle Character Sequence", false},
}};

// The value's row; nullptr for a field that is none of the throttle's values.
const ThrottleValue *throttleValueOf(QString ProgrammingStore::*field);

// "Up", "Middle", "Down".
QStringView positionName(RockerPosition position);

// The value of the position that the file carries for the control: its Up code or remark for
// every position in the short form, nothing when the control is not written.
QString carriedCode(const RockerSet &set, RockerPosition position);
QString carriedRemark(const RockerSet &set, RockerPosition position);

}  // namespace padrune
