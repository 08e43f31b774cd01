# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Drives Windows programs under Wine on a virtual X screen with a window manager, as a user
# would: keys typed through the X server (xdotool), every window waited for, none timed.

# The program's windows and its message boxes, by their captions.
PADRUNE_WINDOW="Padrune for Windows 95"
PADRUNE_BOX="Padrune for Windows95"

# The window that has the keyboard, and its caption.
active_window() { xdotool getactivewindow 2>/dev/null || true; }
window_name() { xdotool getwindowname "$1" 2>/dev/null || true; }

# wait_for_window CAPTION [ID]: waits (up to 30 s, or wait_seconds) until a window with the
# caption has the keyboard: the window ID if one is given, else one that did not have it when
# last waited for. Sets window to its id. A window that has just come up takes its keyboard
# focus a moment later. A program's first window may take longer: Wine starts its own services
# first, slowly on a busy machine (minutes, seen on a machine running other builds beside).
window=
wait_for_window() {
    local caption=$1 wanted=${2:-} id
    for _ in $(seq $((${wait_seconds:-30} * 10))); do
        id=$(active_window)
        if [ -n "$id" ] && [ "$(window_name "$id")" = "$caption" ]; then
            if { [ -n "$wanted" ] && [ "$id" = "$wanted" ]; } || { [ -z "$wanted" ] && [ "$id" != "$window" ]; }; then
                window=$id
                sleep 0.5
                return 0
            fi
        fi
        sleep 0.1
    done
    echo "no window \"$caption\"${wanted:+ ($wanted)} got the keyboard; \"$(window_name "$(active_window)")\" has it" >&2
    return 1
}

# keys KEY...: presses each key (xdotool's names: Return, Tab, alt+f) in turn.
keys() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.2
    done
}

# type_text TEXT: types the text.
type_text() {
    xdotool type --delay 50 --clearmodifiers "$1"
    sleep 0.2
}

# menu ALT-KEY ENTRY-KEY: opens a menu by its access key and chooses an entry by its own.
menu() {
    keys "$1"
    sleep 0.3
    keys "$2"
}

# screenshot ID FILE: the window as the user sees it, frame and caption included.
screenshot() {
    local id=$1 file=$2 x y width height left right top bottom
    x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    width=$(xwininfo -id "$id" | sed -n 's/^ *Width: *//p')
    height=$(xwininfo -id "$id" | sed -n 's/^ *Height: *//p')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
    # The pointer away from the window, which would otherwise light up what it rests on.
    xdotool mousemove 0 0
    sleep 0.3
    import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" +repage "$file"
}
