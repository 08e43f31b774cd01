#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The worked example typed through the windows of padrune.exe under Wine, as a user types it,
# gives the worked example's file byte for byte. The program runs from the portable zip,
# unpacked into a folder of its own: nothing but what the zip holds (no Qt or MinGW folder on
# the path), on Windows' own window system (the windows platform), on a virtual X screen with a
# window manager (run by tests/wm/run_under_wm.sh).
#   worked_example_test.sh ZIP FIXTURE [SCREENSHOT-FOLDER]
# With a screenshot folder, it keeps pictures of the intro window and of both editors there.
# Exits 77 (skipped) where the zip has not been made (./build.sh windows makes it).
set -euo pipefail

zip=$(realpath -m "$1") fixture=$(realpath -m "$2") shots=${3:+$(realpath -m "$3")}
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
padrune_wine_prefix "$PADRUNE_WINEPREFIX"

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
unzip -q "$zip" -d "$scratch/portable"
exe=$(echo "$scratch"/portable/*/padrune.exe)
mkdir "$scratch/games"
cd "$scratch/games"
unset WINEPATH
"$PADRUNE_WINE" "$exe" >"$scratch/padrune.log" 2>&1 &
program=$!

wait_seconds=300 wait_for_window "$PADRUNE_WINDOW"
[ -z "$shots" ] || screenshot "$window" "$shots/windows-intro.png"
keys Return                                        # Continue
wait_for_window "$PADRUNE_WINDOW"         # the game-name box
type_text Demo
keys Return
wait_for_window "$PADRUNE_WINDOW"
throttle=$window
# Type 1, which Continue chose: the rate is there already; the steps and the six codes, in the
# order Tab takes.
keys ctrl+a
type_text 100
for value in 8 2 i1 d1 i2 d2 e1 x1; do
    keys Tab
    type_text "$value"
done
[ -z "$shots" ] || screenshot "$throttle" "$shots/windows-throttle-editor.png"
keys alt+s

menu alt+w 1                                        # WCS Button 1
wait_for_window "$PADRUNE_WINDOW"
buttons=$window
for value in a Gear b Flaps c; do
    type_text "$value"
    keys Tab
done
[ -z "$shots" ] || screenshot "$buttons" "$shots/windows-button-editor.png"
keys alt+s

menu alt+h u                                        # Hat Up: Up alone
wait_for_window "$PADRUNE_WINDOW" "$buttons"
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
menu alt+f x                                        # Exit
wait "$program"
program=

if ! cmp "$scratch/games/REGISTER.ADV" "$fixture"; then
    echo "REGISTER.ADV differs from $fixture:" >&2
    od -c "$scratch/games/REGISTER.ADV" | head -40 >&2
    exit 1
fi
echo "REGISTER.ADV written under Wine is the worked example, byte for byte ($(stat -c %s "$fixture") bytes)"
