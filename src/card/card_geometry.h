// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Where things stand on the card, in twips. The drawings put their controls at the heights of
// the callouts that name them, so that most leaders run straight across.
namespace padrune::card::geometry {

// Header: the title and the date above a rule; the foot below the body.
inline constexpr qreal kTitleHeight = 460;
inline constexpr qreal kHeaderRule = 560;
inline constexpr qreal kBodyTop = 760;
inline constexpr qreal kFootTop = 10530;

// Two panels side by side, each a drawing between two columns of callouts.
inline constexpr qreal kCalloutWidth = 3000;
inline constexpr qreal kDrawingWidth = 1750;
inline constexpr qreal kPanelWidth = 2 * kCalloutWidth + kDrawingWidth;
inline constexpr qreal kThrottleLeft = 0;
inline constexpr qreal kStickLeft = 15700 - kPanelWidth;

// Callouts stand in slots down their column, the same for every store. A position of the
// rocker takes three lines: its name, its remark, its code.
inline constexpr qreal kSlotPitch = 1900;
inline constexpr qreal kPadding = 50;
inline constexpr qreal kHeadingLine = 190;
inline constexpr qreal kPositionLine = 135;
inline constexpr qreal kRemarkLine = 175;
inline constexpr qreal kCodeLine = 175;
inline constexpr qreal kAfterHeading = 20;
inline constexpr qreal kBetweenPositions = 15;

constexpr qreal slotTop(int slot)
{
    return kBodyTop + slot * kSlotPitch;
}

// The height of a callout's heading line: where its leader leaves it, unless its control lies
// along the callout's side lower down.
constexpr qreal leaderY(int slot)
{
    return slotTop(slot) + kPadding + kHeadingLine / 2;
}

// The throttle's settings, under the throttle and its callouts.
inline constexpr qreal kGameTypeBoxTop = 8560;
inline constexpr qreal kGameTypeBoxBottom = 10360;

}  // namespace padrune::card::geometry
