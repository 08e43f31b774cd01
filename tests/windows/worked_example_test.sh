#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The worked example typed through the windows of padrune.exe under Wine, as a user types it,
# gives the worked example's file byte for byte. The program runs from the portable zip,
# unpacked into a folder of its own: nothing but what the zip holds (no Qt or MinGW folder on
# the path), on Windows' own window system (the windows platform), on a virtual X screen with a
# window manager (run by tests/wm/run_under_wm.sh), in a prefix that maps no fonts.
# On the way, what a Windows user meets:
#   - Windows' own file dialogs (Save Game As…, Open…, Export Card as PDF…) closed with Escape
#     give the keyboard back to the editor, to the box it was in: what is typed next arrives;
#   - Print Card… without a printer says so and offers the PDF instead;
#   - the labels are as wide as the Linux build draws them (tests/windows/text_widths.txt);
#   - Qt says nothing about the DPI awareness the program's manifest has set;
#   - portable, the program keeps its recent games in padrune.ini beside it and the games kept
#     for recovery in recovery beside it, and the registry is as it was.
#   worked_example_test.sh ZIP FIXTURE TEXT-WIDTHS [SCREENSHOT-FOLDER]
# With a screenshot folder, it keeps pictures of the intro window and of both editors there.
# Exits 77 (skipped) where the zip has not been made (./build.sh windows makes it).
set -euo pipefail

zip=$(realpath -m "$1") fixture=$(realpath -m "$2") widths=$(realpath -m "$3") shots=${4:+$(realpath -m "$4")}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/drive.sh"
: "${PADRUNE_WINEPREFIX:?PADRUNE_WINEPREFIX must name the Wine prefix of the build}"
if [ ! -f "$zip" ]; then
    echo "skipped: $zip is not made yet (./build.sh windows makes it)"
    exit 77
fi
for tool in xdotool xprop import unzip; do
    command -v "$tool" || { echo "skipped: $tool is not installed"; exit 77; }
done
# A prefix of its own, as the installer's test has, so a Wine server and desktop of its own on
# this screen: in the build's prefix, shared with the suites that run beside it, the program's
# first window now and then never came ("CreateWindowEx failed") while a suite ran on.
padrune_wine_prefix "$PADRUNE_WINEPREFIX-program"

scratch=$(mktemp -d)
program=
finish() {
    if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
        import -window root "$scratch/last-screen.png" 2>/dev/null && echo "last screen: $scratch/last-screen.png" >&2
        kill "$program" 2>/dev/null || true
        return
    fi
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The zip: one folder, Padrune, with its file "portable" and no settings, so that a newer zip
# unpacked over an older one keeps the settings.
listing=$(unzip -Z1 "$zip")
grep -qx 'Padrune/portable' <<<"$listing" || fail "the zip has no Padrune/portable"
! grep -q 'padrune\.ini' <<<"$listing" || fail "the zip holds settings"
unzip -q "$zip" -d "$scratch/portable"
exe=$scratch/portable/Padrune/padrune.exe
mkdir "$scratch/games"
cd "$scratch/games"
padrune_registry "$scratch/registry-before"
# The games kept for recovery go beside the portable program too, none to the local application
# data (where only the single-copy lock lies).
kept_locally() {
    (cd "$WINEPREFIX/drive_c/users" && find . -path './*/AppData/Local/Padrune/recovery*' | sort)
}
kept_locally >"$scratch/kept-before"
unset WINEPATH
WINEQT_FORCE_STDERR_LOGGING=1 "$PADRUNE_WINE" "$exe" >"$scratch/padrune.log" 2>&1 &
program=$!

# dialog_then_escape CAPTION EDITOR: Windows' own dialog CAPTION has come up; Escape closes it,
# and the editor has the keyboard again.
dialog_then_escape() {
    wait_for_window "$1" || fail "no dialog \"$1\""
    keys Escape
    wait_for_window "$PADRUNE_WINDOW" "$2" || fail "after \"$1\" and Escape the editor did not get the keyboard back"
}

wait_seconds=300 wait_for_window "$PADRUNE_WINDOW"
[ -z "$shots" ] || screenshot "$window" "$shots/windows-intro.png"
keys Return                                        # Continue
wait_for_window "$PADRUNE_WINDOW"         # the game-name box
type_text Demo
keys Return
wait_for_window "$PADRUNE_WINDOW"
throttle=$window
menu alt+f a                                        # Save Game As…, cancelled
dialog_then_escape "Save Game As" "$throttle"
# Type 1, which Continue chose: the rate is there already; the steps and the six codes, in the
# order Tab takes.
keys ctrl+a
type_text 100
for value in 8 2 i1 d1 i2 d2 e1 x1; do
    keys Tab
    type_text "$value"
done
[ -z "$shots" ] || screenshot "$throttle" "$shots/windows-throttle-editor.png"
echo "the throttle editor's labels:"
check_text_widths "$throttle" "$widths" || fail "the throttle editor's text is not as wide as the Linux build's"
keys alt+s

menu alt+w 1                                        # WCS Button 1
wait_for_window "$PADRUNE_WINDOW"
buttons=$window
keys ctrl+o                                         # Open…, cancelled
dialog_then_escape "Open" "$buttons"
for value in a Gear b Flaps c; do
    type_text "$value"
    keys Tab
done
[ -z "$shots" ] || screenshot "$buttons" "$shots/windows-button-editor.png"
keys alt+s

menu alt+h u                                        # Hat Up: Up alone
wait_for_window "$PADRUNE_WINDOW" "$buttons"
# Print Card… without a printer (Wine has none without CUPS): the offer of the PDF instead, and
# its dialog; with a printer, Export Card as PDF… for the same dialog.
if "$PADRUNE_WINE" reg query 'HKLM\System\CurrentControlSet\Control\Print\Printers' 2>/dev/null | grep -q 'Printers\\'; then
    echo "Wine has a printer here: Print Card… shows its dialog, so Export Card as PDF… is tried instead"
    menu alt+f e
else
    menu alt+f p
    wait_for_window "$PADRUNE_BOX" || fail "Print Card… without a printer said nothing"
    keys alt+y
fi
dialog_then_escape "Export Card as PDF" "$buttons"
type_text u
keys Tab
type_text "View up"
keys alt+s
for _ in middle down; do                            # Middle and Down take Up's
    wait_for_window "$PADRUNE_BOX"
    keys Return
done
wait_for_window "$PADRUNE_WINDOW" "$buttons"

menu alt+f c                                        # Create ADV File
wait_for_window "$PADRUNE_BOX"           # saved
keys Return
wait_for_window "$PADRUNE_WINDOW"        # the viewer
keys alt+r
wait_for_window "$PADRUNE_WINDOW" "$buttons"
menu alt+f a                                        # Save Game As… Demo.adv, as offered
wait_for_window "Save Game As" || fail "no dialog \"Save Game As\""
keys Return
wait_for_window "$PADRUNE_WINDOW" "$buttons" || fail "the game was not saved"
menu alt+f x                                        # Exit
wait "$program"
program=

if ! cmp "$scratch/games/REGISTER.ADV" "$fixture"; then
    echo "REGISTER.ADV differs from $fixture:" >&2
    od -c "$scratch/games/REGISTER.ADV" | head -40 >&2
    exit 1
fi
echo "REGISTER.ADV written under Wine is the worked example, byte for byte ($(stat -c %s "$fixture") bytes)"
cmp -s "$scratch/games/Demo.adv" "$fixture" || fail "Save Game As did not write Demo.adv"

# Portable: the recent game in padrune.ini beside the program, and what Qt keeps of its own
# (its file dialog's last folder) beside it too; nothing in the registry.
grep -q 'Demo\.adv' "$scratch/portable/Padrune/padrune.ini" 2>/dev/null ||
    fail "no recent game in padrune.ini beside the program: $(ls "$scratch/portable/Padrune")"
padrune_registry "$scratch/registry-after"
# Keys Wine adds as it goes (its display, its devices, its own parameters) and those of
# Windows' own file dialog may come; no other.
diff <(grep '^\[' "$scratch/registry-before") <(grep '^\[' "$scratch/registry-after") | grep '^[<>]' |
    grep -v -E '^> \[HKEY_CURRENT_USER\\Software\\(Wine|Microsoft\\Windows\\CurrentVersion\\Explorer)\\' |
    grep -v -E '^> \[HKEY_LOCAL_MACHINE\\(Hardware|System)\\' >"$scratch/registry-diff" || true
if [ -s "$scratch/registry-diff" ]; then
    fail "the portable program changed the registry: $(cat "$scratch/registry-diff")"
fi
echo "portable: the recent game kept in padrune.ini beside the program, no key of Padrune's in the registry"
[ -d "$scratch/portable/Padrune/recovery" ] ||
    fail "the game typed and not yet saved was not kept for recovery beside the program: $(ls "$scratch/portable/Padrune")"
kept_locally | diff "$scratch/kept-before" - >/dev/null ||
    fail "the portable program kept games for recovery in the local application data: $(kept_locally)"
echo "portable: the games kept for recovery beside the program, none in the local application data"

# Qt takes the DPI awareness the manifest set, and says nothing about it.
if grep -i 'dpiawareness' "$scratch/padrune.log"; then
    fail "Qt complained about the DPI awareness"
fi
echo "Qt's log says nothing about the DPI awareness ($(grep -c . "$scratch/padrune.log") lines in all)"
