// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace padrune::adv::detail {

// Makes the code page functions use the named converter instead of windows-1252 and gives the
// one used before. Only tests call it (through test::ConverterOverride), to run the program as
// on a system without the converter by naming one that the system does not know.
const char *useConverter(const char *name);

}  // namespace padrune::adv::detail
