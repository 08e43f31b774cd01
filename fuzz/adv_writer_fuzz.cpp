// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any input becomes a store (see storeFromBytes), and the ADV writer must
// keep its invariants for it. A broken invariant aborts, so that the fuzzer keeps the input.
#include "adv_invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const padrune::ProgrammingStore store =
        padrune::fuzz::storeFromBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString problem = padrune::fuzz::writerProblem(store);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "ADV writer invariant broken: %s\n", qUtf8Printable(problem));
        std::abort();
    }
    return 0;
}
