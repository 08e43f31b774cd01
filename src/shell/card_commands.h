// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "card/card_layout.h"
#include "platform/replace_file.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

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

// The card and the kneeboard as files and pictures, for the menus and the command line alike.
// Each file is made in memory first and replaced whole or not at all (platform::replaceFile,
// which follows or refuses a link at the path as it is told); what fails is said as a message,
// "The file … could not be saved!" and the reason, and nothing else changes.

// The resolutions a picture of the card is made at, and the one taken when none is chosen.
inline constexpr std::array<int, 3> kCardPictureDpis{150, 300, 600};
inline constexpr int kCardPictureDpi = 300;
// The card on the clipboard: sharp on a screen, small enough for any program that takes it.
inline constexpr int kCardClipboardDpi = 150;

// The card as a picture of the page Export Card as PDF… puts it on, at dpi dots per inch; for
// the clipboard. A null picture where one that large cannot be had.
QImage cardPicture(const ProgrammingStore &store, const QString &gameFile, int dpi);

// The card as Export Card as PDF… writes it, at the path.
std::optional<QString> writeCardPdf(const ProgrammingStore &store, const QString &gameFile, const QString &path,
                                    platform::LinkAtPath links);

// The card's picture at dpi dots per inch, as a PNG file at the path.
std::optional<QString> writeCardPicture(const ProgrammingStore &store, const QString &gameFile, const QString &path,
                                        int dpi, platform::LinkAtPath links);

// The names of the kneeboard's PNG files, in the order of its pages, which is the order they
// sort in: <stem>-1-up.png, <stem>-2-middle.png, <stem>-3-down.png, <stem>-4-throttle.png for
// the day pages, then the night pages as <stem>-night-1-up.png and so on. The stem is the card's
// title made a safe file name, short enough that the longest name stays within its limits.
QStringList kneeboardFileNames(const ProgrammingStore &store, const QString &gameFile, bool day, bool night);

// The kneeboard's pages of that size (kneeboardFileNames()) in the folder, which must exist:
// the day pages, the night pages, or both. Every page is made before any is written, and a
// name held by a link that is not to be followed, or by anything but a regular file, is refused
// before any is written.
std::optional<QString> writeKneeboard(const ProgrammingStore &store, const QString &gameFile, const QString &folder,
                                      QSize size, bool day, bool night, platform::LinkAtPath links);

// Export Card as Picture…: the resolution chosen (300 dpi offered), then a save dialog that
// proposes "<card's title>.png" in the folder, then the picture there, replaced whole or not at
// all. Returns the folder of the file written (empty when none was).
QString exportCardPicture(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                          const QString &folder);
// Export Kneeboard…: the folder chosen (starting in folder, where the last ones went), the page
// size chosen (768 x 1152 offered), then the day and the night pages there, after a question
// where any of them would replace a file. Returns the folder written to (empty when none was).
QString exportKneeboard(const ProgrammingStore &store, const QString &gameFile, ui::Dialogs &dialogs,
                        const QString &folder);

}  // namespace padrune
