// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/programming_store.h"

#include <QByteArrayView>
#include <QString>

namespace padrune::adv {

// What reading an ADV file gave: the store, or why the file was refused.
struct AdvRead {
    bool ok = false;
    // Every field the file carries; CurrentControl stays empty. A short-form block gives
    // Mid = Down = Up and both lower remarks = UpRemark; the fields the game line does not
    // carry (the step counts and codes of type 0, the codes of type 2, the sequence of type 1)
    // and the controls without a block are empty. GameType is Type0, Type1 or Type2.
    ProgrammingStore store;

    QString fileName;  // as named to the user
    int line = 0;      // 1-based line of the refusal; 0 when the file as a whole was refused
    QString reason;    // in plain words: what was expected there, or the system's reason

    // The refusal as the program says it: the file, then the line and the reason.
    QString message() const;
};

// Reads the bytes of an ADV file back into a store: the exact inverse of the writer, which also
// takes what an editor plausibly does to a file Padrune wrote: LF line ends, no line end after
// the last line, one end-of-file byte 0x1A at the very end, empty lines at the end, trailing
// blanks stripped, blocks in another order. Whatever it cannot read exactly it refuses, with
// the line and the reason. fileName only names the file in the refusal.
AdvRead readADV(QByteArrayView bytes, const QString &fileName);

}  // namespace padrune::adv
