// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process.h"

#include <fcntl.h>

namespace padrune::platform {

// A program started without a terminal writes where it was started to write (a desktop's log);
// there is no other place to look for.
bool standardStreamsReachUser()
{
    return true;
}

bool streamLeadsSomewhere(std::FILE *stream)
{
    return ::fcntl(::fileno(stream), F_GETFD) != -1;
}

void showAnswerInABox(const QString &, bool)
{}

void keepDpiAwarenessOfManifest()
{}

}  // namespace padrune::platform
