#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes assets/card-preview.png, the manual's picture of the card: the worked example opened in
# Padrune, File, Print Preview, on a virtual screen with openbox, the preview window taken as
# the screen shows it and scaled to the help window's width. Run it again when the card changes.
#   assets/make_card_picture.sh [PROGRAM]     (default build/src/padrune)
# Needs Xvfb, openbox, xdotool and ImageMagick (import, convert).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/src/padrune}")

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT

Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done

cp tests/format/fixtures/worked_example.adv "$scratch/Demo.adv"
(cd "$scratch" && LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb exec "$program" Demo.adv) &
pids+=($!)

# Continue, then the game name the file offers, then File, Print Preview.
xdotool search --sync --name '^Padrune for Windows 95$' >/dev/null
sleep 1
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xdotool key alt+f v
preview=$(xdotool search --sync --name '^Print Preview')
sleep 2
import -window "$preview" "$scratch/preview.png"
convert "$scratch/preview.png" -resize 580x -strip -colors 64 assets/card-preview.png
echo "Made assets/card-preview.png"
