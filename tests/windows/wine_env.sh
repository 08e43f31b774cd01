# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every script that runs the Windows build under Wine shares: the Wine binary, a prefix of
# its own, quiet logs.

PADRUNE_WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEDEBUG=${WINEDEBUG:--all}
# Without Mono and Gecko: a fresh prefix would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# padrune_wine_prefix FOLDER: uses FOLDER as the Wine prefix, making it on first use (about
# 30 s, once). Programs started at the same moment wait for one prefix.
padrune_wine_prefix() {
    export WINEPREFIX=$1
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.padrune-ready" ]; then
            echo "Making the Wine prefix $WINEPREFIX (once, about 30 s)" >&2
            "$PADRUNE_WINE" wineboot --init >/dev/null 2>&1
            # Wine has no Arial, MS Sans Serif or Courier New: the windows take their metric
            # twins, as on Linux.
            local key='HKCU\Software\Wine\Fonts\Replacements'
            "$PADRUNE_WINE" reg add "$key" /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
            "$PADRUNE_WINE" reg add "$key" /v "MS Sans Serif" /d "Liberation Sans" /f >/dev/null 2>&1
            "$PADRUNE_WINE" reg add "$key" /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
            "${PADRUNE_WINE%64}server" -w 2>/dev/null || wineserver -w
            touch "$WINEPREFIX/.padrune-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# padrune_windows_path UNIX-PATH: the path as Windows programs under Wine see it (drive Z:).
padrune_windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# padrune_dll_path FOLDER...: the folders as WINEPATH lists them, for programs to find their
# DLLs there.
padrune_dll_path() {
    local folder out=
    for folder in "$@"; do
        out+="${out:+;}$(padrune_windows_path "$folder")"
    done
    echo "$out"
}
