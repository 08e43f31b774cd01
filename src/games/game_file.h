// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// A game kept in a file of its own: the ADV file that Create writes, under a name the user
// chooses.
namespace padrune {

struct ProgrammingStore;

namespace ui {
class Dialogs;
}

// The file dialogs' choice: ADV files in any letter case (the file dialogs match patterns so),
// and everything else.
inline constexpr auto kGameFileFilters = "ADV files (*.adv);;All files (*)";
// What Open and Compare With read: a game exported as a spreadsheet too.
inline constexpr auto kOpenFileFilters = "ADV files (*.adv);;Spreadsheet files (*.csv);;All files (*)";
inline constexpr auto kGameFileExtension = "adv";

// The path with ".adv" added when its name has no extension: a dot followed by one to four
// letters and digits, at least one of them a letter. So "Falcon 4.0" becomes "Falcon 4.0.adv",
// while "Falcon.txt" stays as it is.
QString withGameFileExtension(const QString &path);

// Writes the store as an ADV file at the path (the system's bytes for its name), replaced whole
// or not at all, as Create writes REGISTER.ADV. A failure is reported in a critical message
// naming the file and the reason.
bool writeGameFile(const ProgrammingStore &store, ui::Dialogs &dialogs, const QByteArray &path);

// Save Game As: the save dialog offers the game name made safe for a file name, in the folder;
// ".adv" is added when no extension is typed; an existing file is replaced only after Yes to the
// question, and No brings the dialog back. The path written, or the empty text when the user
// cancelled or the write failed (reported).
QString writeGameFileAs(const ProgrammingStore &store, ui::Dialogs &dialogs, const QString &folder);

// Asks before a save dialog's choice replaces a file: true where there is none, where a folder
// is in the way (the write then says why), or when the user says Yes.
bool mayReplace(ui::Dialogs &dialogs, const QString &path);

}  // namespace padrune
