#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures of the README and the manual again from the real program, for when a
# window changes: a game with a few mistakes opened in Padrune on a virtual screen of its own
# (Xvfb at 96 DPI, that is at 100 %, with openbox), typed on with xdotool as a player would,
# each window taken whole with ImageMagick's import and checked for black bands.
#   tools/make_screenshots.sh [PROGRAM]     (default build/src/padrune)
# Writes docs/screenshots/overview.png (the README's) and, for the manual,
# assets/screenshots/throttle-editor.png, button-editor.png, overview.png and all-controls.png.
# Needs Xvfb, openbox, xdotool, x11-utils and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/src/padrune}")
for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "make_screenshots: $tool is missing" >&2; exit 1; }
done

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime" "$scratch/config" "$scratch/data" "$scratch/home" "$scratch/games"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -dpi 96 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done

# The game: type 1, most controls programmed, with the mistakes the check finds (two controls
# that send the same code, a position filled in from Up, a control without a remark, one never
# programmed). Written as Padrune writes an ADV file: code page, CR LF.
sed 's/$/\r/' >"$scratch/games/Falcon 4.0.adv" <<'GAME'
Rem This ADV file was created for the program: Falcon 4.0
Rem 
Rem This program was created with the help of Padrune For Windows 95!  
Rem 
Rem
Rem
Game 1 100 THR 8 2 = - a b c d
BTN HU     Up
Rem        Look up
BTN HD     Down
Rem        Look down
BTN HL     Left
Rem        Padlock
BTN HR     Right
Rem        
BTN UB /U  Space
Rem        Fire guns
       /M  Space
Rem        Fire guns
       /D  Ctrl+Space
Rem        Fire missile
BTN MB     w
Rem        Weapon next
BTN LB     Shift+w
Rem        Weapon prev
BTN 1  /U  g
Rem        Gear
       /M  f
Rem        Flaps
       /D  b
Rem        Brakes
BTN 2  /U  Tab
Rem        Radar mode
       /M  Shift+Tab
Rem        Radar back
       /D  r
Rem        Radar range
BTN 3      Up
Rem        View ahead
BTN 4  /U  j
Rem        Jettison
       /M  j
Rem        Jettison
       /D  Ctrl+j
Rem        Eject
BTN 5      Esc
Rem        Menu
GAME

# At 100 %, in Qt's own look, with settings and data of the run's own.
(cd "$scratch/games" && exec env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR \
    LC_ALL=C.UTF-8 HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 "$program" "Falcon 4.0.adv") &
pids+=($!)

# Waits until the command succeeds, at most 10 s.
until_true() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "make_screenshots: waited in vain for: $*" >&2
    exit 1
}
active_is_not() { [ "$(xdotool getactivewindow)" != "$1" ]; }
active_is() { [ "$(xdotool getactivewindow)" = "$1" ]; }

# Takes the window whole as the screen shows it, after it has settled, and checks the picture:
# its size the window's, no edge of it black (a part off the screen, or not drawn).
shoot() { # shoot WINDOW FILE
    local window=$1 file=$2 width height edge
    xdotool windowraise "$window"
    sleep 1
    mkdir -p "$(dirname "$file")"
    import -window "$window" "$file"
    width=$(xwininfo -id "$window" | sed -n 's/^ *Width: //p')
    height=$(xwininfo -id "$window" | sed -n 's/^ *Height: //p')
    [ "$(identify -format '%wx%h' "$file")" = "${width}x${height}" ] ||
        { echo "make_screenshots: $file is not the window's ${width}x${height}" >&2; exit 1; }
    for edge in North South East West; do
        local crop=${width}x1+0+0
        [ "$edge" = East ] || [ "$edge" = West ] && crop=1x${height}+0+0
        if [ "$(convert "$file" -gravity "$edge" -crop "$crop" +repage -format '%[fx:maxima]' info:)" = 0 ]; then
            echo "make_screenshots: $file has a black band at its $edge edge" >&2
            exit 1
        fi
    done
    # 256 colours: as sharp as the screen's, a third of the size in the program.
    convert "$file" +dither -colors 256 -strip "PNG8:$file"
    echo "$file: ${width}x${height}"
}

# Continue, then the game name the file offers.
intro=$(timeout 10 xdotool search --sync --name '^Padrune for Windows 95$' | head -n1)
until_true active_is "$intro"
xdotool key Return
until_true active_is_not "$intro"
box=$(xdotool getactivewindow)
sleep 0.5
xdotool key Return
until_true active_is_not "$box"
throttle=$(xdotool getactivewindow)
shoot "$throttle" assets/screenshots/throttle-editor.png

# WCS, WCS Button 1.
xdotool key alt+w
sleep 0.5
xdotool key 1
until_true active_is_not "$throttle"
buttons=$(xdotool getactivewindow)
shoot "$buttons" assets/screenshots/button-editor.png

# File, Overview (F2): the README's at 1000 by 780, the manual's narrower, as the help shows it.
xdotool key F2
overview=$(timeout 10 xdotool search --sync --name 'Overview – Padrune$' | head -n1)
until_true active_is "$overview"
xdotool windowsize --sync "$overview" 1000 780
xdotool windowmove --sync "$overview" 20 20
shoot "$overview" docs/screenshots/overview.png
xdotool windowsize --sync "$overview" 760 600
shoot "$overview" assets/screenshots/overview.png
xdotool key Escape
until_true active_is "$buttons"

# File, All Controls (F3).
xdotool key F3
table=$(timeout 10 xdotool search --sync --name 'All Controls' | head -n1)
until_true active_is "$table"
xdotool windowsize --sync "$table" 860 620
xdotool windowmove --sync "$table" 20 20
shoot "$table" assets/screenshots/all-controls.png
xdotool key Escape
until_true active_is "$buttons"

# File, Exit.
xdotool key alt+f
sleep 0.5
xdotool key x
wait "${pids[2]}" 2>/dev/null || true
