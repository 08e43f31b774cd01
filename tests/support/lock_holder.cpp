// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the single-copy guard as a copy of the program does, then holds it until its standard
// input closes, so that tests can meet a copy that runs in another process. Prints "locked"
// (the one running copy), "unguarded" (started without the check, the reason on standard
// error) or "refused" (another copy runs; exits with 1).
#include "platform/single_copy_guard.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    padrune::platform::SingleCopyGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.acquire()) {
        std::puts("refused");
        return 1;
    }
    std::puts(guard.problem().isEmpty() ? "locked" : "unguarded");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
