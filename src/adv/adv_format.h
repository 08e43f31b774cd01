// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QStringView>

#include <array>

// The shapes of the ADV file's lines, in one place for the writer and the reader, so that what
// one writes the other reads and neither can drift from the other.
namespace padrune::adv::format {

inline constexpr QStringView kCrLf = u"\r\n";

// Header: line 1 is this text followed directly by the game name; lines 2 to 6 are fixed.
inline constexpr QStringView kHeaderName = u"Rem This ADV file was created for the program: ";
inline constexpr std::array<QStringView, 5> kHeaderRest{{
    u"Rem ",
    u"Rem This program was created with the help of Padrune For Windows 95!  ",
    u"Rem ",
    u"Rem",
    u"Rem",
}};
inline constexpr int kHeaderLines = 6;

// Game line: the opening of each type and the word between the rate and the step counts.
inline constexpr QStringView kGame0 = u"Game 0 ";
inline constexpr QStringView kGame1 = u"Game 1 ";
inline constexpr QStringView kGame2 = u"Game 2 ";
inline constexpr QStringView kThrottleWord = u"THR";
// A type 1 line carries these after its throttle step count, one blank before each; a type 2
// line carries the first of them and then the sequence.
inline constexpr std::array<QString ProgrammingStore::*, 7> kType1AfterSteps{
    &ProgrammingStore::ABSteps, &ProgrammingStore::IncThrottle, &ProgrammingStore::DecThrottle,
    &ProgrammingStore::ABEntry, &ProgrammingStore::ABExit,      &ProgrammingStore::IncAB,
    &ProgrammingStore::DecAB};

// Blocks: every code and remark starts in column 12; the long form's position marks stand in
// columns 8 and 9.
inline constexpr qsizetype kValueColumn = 12;
inline constexpr qsizetype kMarkColumn = 8;
inline constexpr QStringView kRemark = u"Rem ";
inline constexpr QStringView kMiddleMark = u"/M";
inline constexpr QStringView kDownMark = u"/D";

struct Block {
    QStringView key;
    QStringView shortLabel;
    QStringView longLabel;
};

// Block order of the file and the labels that open each block.
inline constexpr std::array<Block, kControlCount> kBlocks{{
    {u"HatUp", u"BTN HU", u"BTN HU /U"},
    {u"HatDown", u"BTN HD", u"BTN HD /U"},
    {u"HatLeft", u"BTN HL ", u"BTN HL /U"},
    {u"HatRight", u"BTN HR", u"BTN HR /U"},
    {u"FCSTop", u"BTN UB", u"BTN UB /U"},
    {u"FCSMid", u"BTN MB", u"BTN MB /U"},
    {u"FCSBottom", u"BTN LB", u"BTN LB /U"},
    {u"WCS1", u"BTN 1  ", u"BTN 1  /U"},
    {u"WCS2", u"BTN 2  ", u"BTN 2  /U"},
    {u"WCS3", u"BTN 3  ", u"BTN 3  /U"},
    {u"WCS4", u"BTN 4  ", u"BTN 4  /U"},
    {u"WCS5", u"BTN 5  ", u"BTN 5  /U"},
    {u"WCS6", u"BTN 6  ", u"BTN 6  /U"},
}};

// A control is written in the short form when its three codes are the same.
inline bool isShortForm(const RockerSet &r)
{
    return r.Mid == r.Up && r.Down == r.Up;
}

}  // namespace padrune::adv::format
