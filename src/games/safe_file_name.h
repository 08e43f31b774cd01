// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace padrune {

// A file name made from a game name, to propose in a save dialog: one name without a folder,
// valid on Windows and on Linux, so that a file keeps its name when it moves between them.
//
// Path separators, the other characters Windows forbids (<>:"/\|?*), control characters and
// unpaired surrogates become "_". Blanks and dots are taken off both ends (Windows drops them
// at the end; a leading dot hides a file on Linux), so neither "." nor ".." can remain as the
// name. A name that Windows reserves for a device (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to
// LPT9, CONIN$, CONOUT$, in any letter case and also before an extension) gets a "_" after it.
// A long name is cut between two characters as the user sees them to kMaxSafeNameLength
// UTF-16 units and kMaxSafeNameBytes bytes of UTF-8, the extension included. What remains
// empty becomes "Untitled".
//
// extension is added after a dot; it may be given with its dot or without ("adv", ".adv").
QString safeFileName(const QString &gameName, const QString &extension);

// Short enough to stay within Windows' usual limit of 260 characters for a whole path in a
// folder of ordinary depth.
inline constexpr int kMaxSafeNameLength = 120;
// File names on Linux and Windows may have 255 bytes (or UTF-16 units); replacing a file
// whole writes it first under its name and a suffix of seven (".XXXXXX"), which must fit too.
inline constexpr int kMaxSafeNameBytes = 240;

}  // namespace padrune
