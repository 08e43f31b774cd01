// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace padrune::adv {

// What reading an ADV file gave: the store, or why the file was refused.
struct AdvRead {
    bool ok = false;
    // Every field the file carries; CurrentControl stays empty. A short-form block gives
    // Mid = Down = Up and both lower remarks = UpRemark; the fields the game line does not
    // carry (the step counts and codes of type 0, the codes of type 2, the sequence of type 1)
    // and the controls without a block are empty. GameType is Type0, Type1 or Type2.
    ProgrammingStore store;
    // The line each control's block begins on (1-based), by control; 0 for a control without one.
    std::array<int, kControlCount> blockLines{};

    QString fileName;  // as named to the user
    int line = 0;      // 1-based line of the refusal; 0 when the file as a whole was refused
    QString reason;    // in plain words: what was expected there, or the system's reason

    // The refusal as the program says it: the file, then the line and the reason.
    QString message() const;
};

// Why a file larger than any programming file is refused.
QString tooLargeReason();

// How the file's bytes are read: the code page, as Padrune writes them, or UTF-8, as a file
// an editor saved so (the user is asked first, see utf8Sign).
enum class TextEncoding { CodePage, Utf8 };

// Reads the bytes of an ADV file back into a store: the exact inverse of the writer, which also
// takes what an editor plausibly does to a file Padrune wrote: LF line ends, no line end after
// the last line, one end-of-file byte 0x1A at the very end, empty lines at the end, trailing
// blanks stripped, blocks in another order. Whatever it cannot read exactly it refuses, with
// the line and the reason: among that a value longer than its box in the program holds, and
// anything larger than the largest file (shapes::kLongestUtf8File). The lines are taken one by
// one as they are read, so a refusal comes as soon as its line is reached. fileName only names
// the file in the refusal.
AdvRead readADV(QByteArrayView bytes, const QString &fileName, TextEncoding encoding = TextEncoding::CodePage);

// Where bytes read as UTF-8 give other characters than the code page: the first character
// outside ASCII, what it is in UTF-8 and what the code page makes of its bytes.
struct Utf8Sign {
    int line = 0;          // 1-based
    qsizetype column = 0;  // 1-based
    QString asUtf8;        // "\u00e9"
    QString asCodePage;    // "\u00c3\u00a9"
};

// Whether the bytes look like a file saved in UTF-8: they are valid UTF-8 and hold at least one
// character outside ASCII (a UTF-8 byte order mark among them). Text in the code page is seldom
// valid UTF-8 by chance: any letter with an accent alone breaks it. Nothing where both read the
// bytes alike.
std::optional<Utf8Sign> utf8Sign(QByteArrayView bytes);

}  // namespace padrune::adv
