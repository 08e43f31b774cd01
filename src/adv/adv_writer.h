// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "adv/replace_file.h"

#include <QString>
#include <QStringList>

namespace padrune {

struct ProgrammingStore;

namespace adv {

inline constexpr auto kADVFileName = "REGISTER.ADV";

// The whole ADV file for the store, as text with CR LF line ends.
QString formatADV(const ProgrammingStore &store);

}  // namespace adv

// Writes the store as "REGISTER.ADV" (or the given name) in the current directory. The file is
// replaced whole or not at all: a write that fails leaves the previous file as it was. A link
// in the file's place is followed only under the rule of replaceFile().
adv::FileResult WriteADVFile(const ProgrammingStore &store, const QString &fileName = QString::fromLatin1(adv::kADVFileName));

namespace adv {

struct ReadResult {
    bool ok = true;
    QString reason;
    QStringList lines;  // each without its line end, blanks at both ends kept
};

// Reads a text file back line by line, as the viewer lists it.
ReadResult readLines(const QString &fileName);

}  // namespace adv
}  // namespace padrune
