// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArrayView>
#include <QString>

namespace padrune::fuzz {

// Fills a store from arbitrary bytes, so that a fuzzer can reach every kind of value.
//
// The bytes are read as UTF-16 (little endian; an odd last byte is dropped), so any UTF-16
// unit can appear, lone surrogates and control characters included. U+FFFF separates the
// fields, in this order: GameName, GameType, GameRate, ThrottleSteps, ABSteps, IncThrottle,
// DecThrottle, ABEntry, ABExit, IncAB, DecAB, ThrottleSequence, then for each control in
// store order Up, Mid, Down, UpRemark, MidRemark, DownRemark. Missing fields stay empty.
// GameType is a text too: one character c gives type 0, 1 or 2 by c modulo 3, anything else
// leaves it unset. A Mid or Down of "=" is the same text as Up, so that the fuzzer reaches the
// short form, which it would seldom hit by chance.
ProgrammingStore storeFromBytes(QByteArrayView data);

// What is wrong with the bytes as an ADV file of the store, or the empty text: every line
// ends in CR LF and there is no other CR or LF, no other control byte, only bytes of
// characters that a value may hold, at least three characters a line, one line per header
// line, game line and block line.
QString shapeProblem(QByteArrayView bytes, const ProgrammingStore &store);

// Formats and encodes the store twice and checks the writer's invariants: the same bytes
// both times, one byte per character, the file's shape (shapeProblem), and the store
// unchanged. Returns what is broken, or the empty text.
QString writerProblem(const ProgrammingStore &store);

// Reads the bytes as an ADV file and checks the reader's invariants. A refusal names a line of
// the file (or the one after its last), or none for a file larger than any programming file,
// says why, and gives the empty store. An accepted store has a game type of the file and only
// values a file can hold, none longer than its box; the file written from it reads
// back as every field that file carries, and writing that gives the same bytes again. Returns
// what is broken, or the empty text.
QString readerProblem(QByteArrayView bytes);

}  // namespace padrune::fuzz
