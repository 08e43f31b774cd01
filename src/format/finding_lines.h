// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "format/adv_reader.h"
#include "store/check.h"

namespace padrune::adv {

// The line of the file that readADV read (1-based) that the finding is about: the game name's,
// the game line, the first line of a control's block, or the line of a code or remark within
// it (in the short form, the Up position's stands for all three). 0 where the file has none.
int fileLineOf(const Finding &finding, const AdvRead &read);

}  // namespace padrune::adv
