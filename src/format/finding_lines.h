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

// The column (1-based) of the character a refusal of readADV in the code page is about, in the
// bytes it read: the first on the refused line that no value may hold, which the reader looks
// for before anything else on a line. 0 where the refusal is about the line, or the file, as a
// whole.
int refusalColumn(const AdvRead &read, QByteArrayView bytes);

}  // namespace padrune::adv
