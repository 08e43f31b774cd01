// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace padrune::test {

// Runs cases of this test program again, in a process of their own with a changed environment:
// what Qt reads once at start (the scale factor, the desktop's theme, the accessibility bridge)
// takes a new process. The cases are those the GoogleTest filter names; events keep running
// here meanwhile. Succeeds when the process ends with status 0 and ran at least one case;
// otherwise the failure carries the process's output.
::testing::AssertionResult runSelf(const QString &filter, const QProcessEnvironment &changes, int timeoutMs = 120000);

}  // namespace padrune::test
