# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every script that runs the Windows build under Wine shares: the Wine binary, a prefix of
# its own, quiet logs.

PADRUNE_WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
PADRUNE_WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=${WINEDEBUG:--all}
# Without Mono and Gecko: a fresh prefix would otherwise offer to download them. Without the
# menu builder: Start menu entries and file types made under Wine would otherwise become the
# Linux desktop's own.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# padrune_wine_prefix FOLDER: uses FOLDER as the Wine prefix, making it on first use (about
# 30 s, once). Programs started at the same moment wait for one prefix.
padrune_wine_prefix() {
    export WINEPREFIX=$1
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        # The name says which set-up the prefix has: one made by an older one is set up again.
        if [ ! -f "$WINEPREFIX/.padrune-ready-2" ]; then
            echo "Making the Wine prefix $WINEPREFIX (once, about 30 s)" >&2
            "$PADRUNE_WINE" wineboot --init >/dev/null 2>&1
            # No fonts are mapped: Wine has no Arial, Microsoft Sans Serif or Courier New, and
            # the windows find their metric twins themselves, as a Windows without them would.
            "$PADRUNE_WINE" reg delete 'HKCU\Software\Wine\Fonts\Replacements' /f >/dev/null 2>&1 || true
            # Text smoothed as Windows 10 smooths it by default (ClearType); Wine draws text
            # unsmoothed otherwise, and thin glyphs such as "I" can drop out.
            local key='HKCU\Control Panel\Desktop'
            "$PADRUNE_WINE" reg add "$key" /v FontSmoothing /d 2 /f >/dev/null 2>&1
            "$PADRUNE_WINE" reg add "$key" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1
            "$PADRUNE_WINE" reg add "$key" /v FontSmoothingGamma /t REG_DWORD /d 1400 /f >/dev/null 2>&1
            "$PADRUNE_WINE" reg add "$key" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null 2>&1
            "$PADRUNE_WINESERVER" -w
            # Wine links the user's Documents, Desktop and the like to the Linux home folder:
            # what the tests write there stays in the prefix instead.
            local link
            for link in "$WINEPREFIX"/drive_c/users/*/* "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/*; do
                if [ -L "$link" ]; then
                    rm "$link"
                    mkdir "$link"
                fi
            done
            touch "$WINEPREFIX/.padrune-ready-2"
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

# padrune_registry FILE: the registry of the current prefix, the user's and the machine's, as
# text, for a test to tell what a program changed there.
padrune_registry() {
    local out=$1 hive part
    : >"$out"
    for hive in HKCU HKLM; do
        part=$(mktemp)
        # Once more where a Wine server that was just ending took the first try along.
        "$PADRUNE_WINE" reg export "$hive" "$part" /y >/dev/null 2>&1 ||
            "$PADRUNE_WINE" reg export "$hive" "$part" /y >/dev/null 2>&1 ||
            { echo "the registry ($hive) of $WINEPREFIX cannot be read" >&2; rm -f "$part"; return 1; }
        iconv -f UTF-16 -t UTF-8 "$part" | tr -d '\r' >>"$out"
        rm -f "$part"
    done
}
