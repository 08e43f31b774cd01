#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine, as users meet it, in a Wine prefix of its own: installed silently
# (/S) for the current user and for all users (/AllUsers), the installed padrune.exe starts from
# its Start menu entry in the user's Documents folder and writes REGISTER.ADV there, an .adv file
# opens with it, and the uninstaller leaves the prefix's files and registry as they were before.
# On a virtual X screen with a window manager (run by tests/wm/run_under_wm.sh).
#   installer_test.sh SETUP.exe FIXTURE
# Exits 77 (skipped) where the installer has not been made (./build.sh windows makes it).
set -euo pipefail

setup=$(realpath -m "$1") fixture=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/drive.sh"
: "${PADRUNE_WINEPREFIX:?PADRUNE_WINEPREFIX must name the Wine prefix of the build}"
if [ ! -f "$setup" ]; then
    echo "skipped: $setup is not made yet (./build.sh windows makes it)"
    exit 77
fi
for tool in xdotool xprop import; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# A fresh prefix, so that what the uninstaller leaves can be told from what was there.
prefix=$PADRUNE_WINEPREFIX-installer
WINEPREFIX=$prefix "$PADRUNE_WINESERVER" -k 2>/dev/null || true
rm -rf "$prefix" "$prefix.lock"
padrune_wine_prefix "$prefix"
drive_c=$prefix/drive_c
user=$(cd "$drive_c/users" && ls -d -- */ | grep -v '^Public/$' | head -n1)
user=${user%/}
documents=$drive_c/users/$user/Documents

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    import -window root "$scratch/screen.png" 2>/dev/null && cp "$scratch/screen.png" "$prefix.failed.png" &&
        echo "the screen then: $prefix.failed.png" >&2
    exit 1
}

# What the prefix holds: its files (without the temporary folders, which Wine and the
# installer use as they go) and every registry key and value that names Padrune or .adv files.
files() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort)
}
registry() {
    local hive
    for hive in HKCU HKLM; do
        "$PADRUNE_WINE" reg export "$hive" "$scratch/$hive.reg" /y >/dev/null 2>&1
        iconv -f UTF-16 -t UTF-8 "$scratch/$hive.reg" | tr -d '\r' | grep -i -E 'padrune|\.adv' || true
    done
}

# run_program COMMAND...: starts the program through Wine's start (Explorer's way: a link, a
# document) and waits for its intro window.
program=
run_program() {
    "$PADRUNE_WINE" start /wait "$@" >"$scratch/start.log" 2>&1 &
    program=$!
    wait_seconds=300 wait_for_window "$PADRUNE_WINDOW" || fail "the intro window of padrune.exe did not come up"
}
# create_and_exit [NAME]: Continue, the game name (typed, or as offered), Create, back, Exit.
create_and_exit() {
    keys Return
    wait_for_window "$PADRUNE_WINDOW" || fail "no game-name box"
    if [ -n "${1:-}" ]; then
        type_text "$1"
    fi
    keys Return
    local editor
    wait_for_window "$PADRUNE_WINDOW" || fail "no throttle editor"
    editor=$window
    menu alt+f c
    wait_for_window "$PADRUNE_BOX" || fail "no notice of the saved file"
    keys Return
    wait_for_window "$PADRUNE_WINDOW" || fail "no viewer"
    keys alt+r
    wait_for_window "$PADRUNE_WINDOW" "$editor" || fail "the viewer did not return to the editor"
    menu alt+f x
    wait "$program" || true
    program=
    # Wine's start may return before the program has let go of its files (its lock among them),
    # which the uninstaller then could not remove.
    for _ in $(seq 100); do
        pgrep -f 'padrune\.exe' >/dev/null || break
        sleep 0.1
    done
}

# uninstall FOLDER: the uninstaller as Apps and Features runs it, silently; it copies itself
# away and runs from there, so the end is when the folder is gone.
uninstall() {
    local folder=$1 command
    command=$("$PADRUNE_WINE" reg query "$2\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Padrune" \
        /v QuietUninstallString 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
    [ -n "$command" ] || fail "no QuietUninstallString under $2"
    eval "set -- $(echo "$command" | sed 's/\\/\\\\/g')"
    "$PADRUNE_WINE" "$@"
    for _ in $(seq 600); do
        [ -e "$folder" ] || break
        sleep 0.1
    done
    [ ! -e "$folder" ] || fail "the uninstaller left $folder: $(cd "$folder" && find . | tr '\n' ' ')"
}

files >"$scratch/files-before"
registry >"$scratch/registry-before"

check_removed() {
    files >"$scratch/files-after"
    # An empty folder of the per-user programs, which Windows keeps as a known folder, may stay.
    if ! diff <(grep -v -x "./users/$user/AppData/Local/Programs" "$scratch/files-after") \
        <(grep -v -x "./users/$user/AppData/Local/Programs" "$scratch/files-before") >"$scratch/files-diff"; then
        fail "the uninstaller ($1) left files behind or took some away: $(cat "$scratch/files-diff")"
    fi
    registry >"$scratch/registry-after"
    diff "$scratch/registry-before" "$scratch/registry-after" >"$scratch/registry-diff" ||
        fail "the uninstaller ($1) left registry entries behind: $(cat "$scratch/registry-diff")"
}

# 1. For the current user: no administrator asked for.
"$PADRUNE_WINE" "$setup" /S || fail "the installer ended with status $?"
folder=$drive_c/users/$user/AppData/Local/Programs/Padrune
for file in padrune.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll LICENSE.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$file was not installed in $folder"
done
link="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Padrune.lnk"
[ -f "$link" ] || fail "no Start menu entry"
"$PADRUNE_WINE" reg query 'HKCU\Software\Classes\Padrune.ADV\shell\open\command' 2>/dev/null | grep -q 'padrune.exe' ||
    fail "the .adv type has no command"
# From the Start menu: in Documents, where Create then writes.
run_program 'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Padrune.lnk'
create_and_exit "Installed"
head -n1 "$documents/REGISTER.ADV" 2>/dev/null | grep -q 'program: Installed' ||
    fail "REGISTER.ADV was not written into Documents"
rm "$documents/REGISTER.ADV"
uninstall "$folder" HKCU
check_removed "current user"
echo "installed for the current user, started from the Start menu in Documents, uninstalled without a trace"

# 2. For all users. Wine reads file types from the machine's classes only (Windows also from the
# user's), so opening a file by its type is tried here.
"$PADRUNE_WINE" "$setup" /S /AllUsers || fail "the installer (/AllUsers) ended with status $?"
folder="$drive_c/Program Files/Padrune"
[ -f "$folder/padrune.exe" ] || fail "padrune.exe was not installed in $folder"
[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Padrune.lnk" ] || fail "no Start menu entry for all users"
mkdir "$scratch/games"
cp "$fixture" "$scratch/games/demo.adv"
run_program /unix "$scratch/games/demo.adv"
create_and_exit    # the name the file gives, as offered
cmp "$scratch/games/REGISTER.ADV" "$fixture" || fail "REGISTER.ADV beside the opened file is not the file read"
uninstall "$folder" HKLM
check_removed "all users"
echo "installed for all users, opened an .adv file by its type, wrote REGISTER.ADV beside it, uninstalled without a trace"
"$PADRUNE_WINESERVER" -k 2>/dev/null || true
