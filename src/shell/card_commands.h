// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/card_layout.h"

#include <QString>

namespace padrune {

struct ProgrammingStore;

namespace ui {
class Dialogs;
}

// The help topic of the print preview: the manual's section on the card.
inline constexpr auto kCardHelpTopic = "printing-a-card";

// Print Card…'s question where no printer is installed.
inline constexpr auto kNoPrinterQuestion =
    "No printer is installed, so the card cannot be printed.\r\nExport it as a PDF file instead?";

// What the card shows besides the store: today's date, in the user's words, this version, and
// the file the game is kept in (empty: none), which names a game without a name.
card::CardInfo cardInfoToday(const QString &gameFile = QString());

// The card commands of both editors' File menus. Each draws the card from the store alone (and
// takes its title from the game's file when the game has no name); one that fails says why in a
// critical message and changes nothing else, on disk or in the program.

// Print Card…: the system's print dialog, then the card on the printer chosen. Without a printer
// it says so and offers Export Card as PDF… instead, starting in exportFolder: the folder of the
// PDF then written, as exportCard returns it (empty when none was).
QString printCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                  const QString &exportFolder);

// Print Preview: the card in the preview window, which prints it too.
void previewCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs);

// Export Card as PDF…: a save dialog that proposes "<card's title>.pdf" in the folder, then the
// card as a PDF there, the file replaced whole or not at all. Returns the folder of the file
// written (empty when none was), for the next export to start in.
QString exportCard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs, const QString &folder);

}  // namespace padrune
