// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any input is read as a game kept for recovery, and the reader must keep
// its invariants (see recoveryReadProblem), the first of them that what it takes is written
// again as the same bytes. A broken invariant aborts, so that the fuzzer keeps the input.
#include "recovery_invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString problem =
        padrune::fuzz::recoveryReaderProblem(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "Recovery reader invariant broken: %s\n", qUtf8Printable(problem));
        std::abort();
    }
    return 0;
}
