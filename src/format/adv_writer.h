// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune {

struct ProgrammingStore;

namespace adv {

// The whole ADV file for the store, as text with CR LF line ends.
QString formatADV(const ProgrammingStore &store);

}  // namespace adv
}  // namespace padrune
