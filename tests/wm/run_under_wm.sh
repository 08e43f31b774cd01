#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X screen with a real window manager (openbox): framing,
# placement and the focus hand-over between windows only show where a window manager works.
#   [PADRUNE_WM_SCREEN=WxHxDEPTH] run_under_wm.sh PROGRAM [ARGS...]
# Exits 77 (skipped) when Xvfb, openbox, xprop or xdotool is missing; otherwise with the program's status.
set -euo pipefail

for tool in Xvfb openbox xprop xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (Debian: apt-get install xvfb openbox x11-utils xdotool)"
        exit 77
    fi
done

# The screen's size and depth; a run that shows the windows at 300 % asks for a larger one.
screen_size=${PADRUNE_WM_SCREEN:-1024x768x24}
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
xvfb_pid=
wm_pid=
stop_screen() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    wm_pid=
    xvfb_pid=
}
trap 'stop_screen; rm -rf "$scratch"' EXIT

# Waits (up to 10 s) until the command succeeds; fails at once when the process is gone.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    "$@"
}

# Xvfb takes a free display number itself and writes it once it accepts clients; openbox is
# ready once it has announced itself on the screen (a window mapped before that may never
# learn its frame).
start_screen() {
    : >"$scratch/display"
    Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    wait_for "$xvfb_pid" test -s "$scratch/display" || return 1
    export DISPLAY=":$(head -n1 "$scratch/display")"
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for "$wm_pid" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# Two servers started at the same moment may pick the same free display; the loser starts again.
started=no
for _ in 1 2 3 4 5; do
    if start_screen; then
        started=yes
        break
    fi
    stop_screen
done
if [ "$started" != yes ]; then
    echo "could not start Xvfb with openbox" >&2
    cat "$scratch/xvfb.log" "$scratch/openbox.log" >&2
    exit 1
fi

# A D-Bus session of the run's own, where there is one to have: a screen reader's bus (AT-SPI)
# is reached through it, and nothing of the run reaches the user's session.
session=()
if command -v dbus-run-session >/dev/null; then
    session=(dbus-run-session --)
fi
status=0
"${session[@]}" env QT_QPA_PLATFORM=xcb "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- openbox log ($DISPLAY)" >&2
    cat "$scratch/openbox.log" >&2
fi
exit "$status"
