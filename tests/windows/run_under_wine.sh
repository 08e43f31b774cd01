#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the Windows build under wine64: CTest's emulator there, so that
# every test executable runs as Windows would run it.
#   run_under_wine.sh PROGRAM.exe [ARGS...]
# PADRUNE_QT_MINGW names the cross Qt, whose DLLs the program loads; PADRUNE_MINGW_RUNTIME the
# folders of the MinGW runtime DLLs, colon-separated; PADRUNE_WINEPREFIX the Wine prefix of the
# build (made on first use, once). CTest sets all three.
set -euo pipefail

: "${PADRUNE_QT_MINGW:?PADRUNE_QT_MINGW must name the cross-built Qt}"
: "${PADRUNE_MINGW_RUNTIME:?PADRUNE_MINGW_RUNTIME must name the folders of the MinGW runtime DLLs}"
: "${PADRUNE_WINEPREFIX:?PADRUNE_WINEPREFIX must name the Wine prefix of the build}"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
padrune_wine_prefix "$PADRUNE_WINEPREFIX"

# Windows paths of the DLLs beside Qt's and the MinGW runtime, for the program to find.
IFS=: read -r -a runtime <<<"$PADRUNE_MINGW_RUNTIME"
WINEPATH=$(padrune_dll_path "$PADRUNE_QT_MINGW/bin" "${runtime[@]}")
export WINEPATH
# The offscreen platform has no system fonts on Windows: it takes the folder it is given,
# here Debian's Liberation fonts, the metric twins of Arial and Courier New. Wine passes no
# variable that starts with QT_, so these go by Wine's own prefix.
WINEQT_QPA_FONTDIR=$(padrune_windows_path /usr/share/fonts/truetype/liberation)
export WINEQT_QPA_FONTDIR
# Qt's messages to standard error, not to the debugger log, so that a failing case says why.
export WINEQT_FORCE_STDERR_LOGGING=1

# A full and a read-only disk are real ones, as on Linux: a Windows program cannot mount them,
# so the runner does, as root (CI runs as root), one of each for this program alone: 16 pages
# of 4 KiB, as tests/support/small_tmpfs.cpp takes them. Elsewhere those cases skip.
disks=
unmount_disks() {
    if [ -n "$disks" ]; then
        umount "$disks/small" "$disks/read-only" 2>/dev/null || umount -l "$disks/small" "$disks/read-only" 2>/dev/null || true
        rm -rf "$disks"
    fi
}
if [ "$(id -u)" -eq 0 ] && disks=$(mktemp -d) && mkdir "$disks/small" "$disks/read-only" &&
    mount -t tmpfs -o size=65536,mode=0755 tmpfs "$disks/small" 2>/dev/null; then
    trap unmount_disks EXIT
    if mount -t tmpfs -o ro,size=65536,mode=0755 tmpfs "$disks/read-only" 2>/dev/null; then
        PADRUNE_READ_ONLY_DISK=$(padrune_windows_path "$disks/read-only")
        export PADRUNE_READ_ONLY_DISK
    fi
    PADRUNE_SMALL_DISK=$(padrune_windows_path "$disks/small")
    export PADRUNE_SMALL_DISK
elif [ -n "$disks" ]; then
    rm -rf "$disks"
    disks=
fi

status=0
"$PADRUNE_WINE" "$@" || status=$?
exit "$status"
