// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArray>

namespace padrune::test {

// The worked example: a type 1 game "Demo", HatUp in the short form (all three codes u, all
// three remarks "View up"), WCS1 in the long form (a, b, c; Gear, Flaps and an empty Down
// remark). This is also the store that reading its file gives back.
ProgrammingStore workedExampleStore();

// Its file as Padrune writes it, byte for byte (310 bytes, 15 lines); empty if the fixture
// cannot be read.
QByteArray workedExampleFile();

}  // namespace padrune::test
