// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune::platform {

// The program's executable file name without its extension.
QString executableBaseName();

// A line on standard error, after the program's name, as command-line programs say things.
void tellStandardError(const QString &text);

// Whether what the program prints on standard output and error reaches the user. A Windows
// program with windows has no console of its own: its output goes where it was redirected, or
// else to the console of the program that started it (a command prompt), which it joins here.
// False where it has neither (started from Explorer or a shortcut).
bool standardStreamsReachUser();

// Shows a command line's answer to a user who has no console to read it in, as a box of the
// system's own (the program's windows are not up yet); error marks a complaint.
void showAnswerInABox(const QString &text, bool error);

}  // namespace padrune::platform
