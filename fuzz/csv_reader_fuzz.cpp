// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any input is read as a game's spreadsheet file, and the reader must keep
// its invariants (see csvReaderProblem). A broken invariant aborts, so that the fuzzer keeps
// the input.
#include "csv_invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString problem =
        padrune::fuzz::csvReaderProblem(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "CSV reader invariant broken: %s\n", qUtf8Printable(problem));
        std::abort();
    }
    return 0;
}
