// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/kneeboard_layout.h"

#include <QImage>

class QPainter;

namespace padrune::card {

// Day: dark on light, as the card. Night: dim light on black, the drawings dark too, so that a
// page lights no dark cockpit up.
enum class KneeboardTheme { Day, Night };

// Paints the page with the painter in the page's pixels, its top left corner at the origin.
void paintKneeboard(QPainter &painter, const KneeboardLayout &layout, KneeboardTheme theme);

// The page as a picture of its size, in greys; a null picture where one that large cannot be
// had.
QImage kneeboardImage(const KneeboardLayout &layout, KneeboardTheme theme);

}  // namespace padrune::card
