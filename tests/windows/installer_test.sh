#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine, as users meet it, in a Wine prefix of its own that maps no fonts, on
# a virtual X screen with a window manager (run by tests/wm/run_under_wm.sh):
#   1. While Padrune runs (here the portable one from the zip), a silent install fails with
#      status 3 and changes nothing; the interactive one asks to close Padrune, and once it is
#      closed Retry goes on: the licence for information (Next), just for the user, and "Start
#      Padrune" on the last page starts the installed program in Documents, where Create
#      writes REGISTER.ADV.
#   2. While the installed Padrune runs, a silent uninstall fails with status 3 and changes
#      nothing; the interactive one asks to close it, then removes everything it installed.
#   3. Installed silently for all users (/AllUsers), an .adv file opens with Padrune by its type
#      and REGISTER.ADV lands beside it; uninstalled silently, the prefix's files and registry
#      are as they were before the first install.
#   installer_test.sh SETUP.exe ZIP FIXTURE
# Exits 77 (skipped) where the installer has not been made (./build.sh windows makes it).
set -euo pipefail

setup=$(realpath -m "$1") zip=$(realpath -m "$2") fixture=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/drive.sh"
: "${PADRUNE_WINEPREFIX:?PADRUNE_WINEPREFIX must name the Wine prefix of the build}"
for package in "$setup" "$zip"; do
    if [ ! -f "$package" ]; then
        echo "skipped: $package is not made yet (./build.sh windows makes it)"
        exit 77
    fi
done
for tool in xdotool xprop import unzip; do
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
setup_caption="Padrune Setup"
uninstall_caption="Padrune Uninstall"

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
    padrune_registry "$scratch/registry.txt"
    grep -i -E 'padrune|\.adv' "$scratch/registry.txt" || true
}
# snapshot NAME, unchanged_since NAME WHAT: the prefix's files and registry, and whether they are
# as they were.
snapshot() {
    files >"$scratch/files-$1"
    registry >"$scratch/registry-$1"
}
unchanged_since() {
    files >"$scratch/files-now"
    # An empty folder of the per-user programs, which Windows keeps as a known folder, may stay.
    diff <(grep -v -x "./users/$user/AppData/Local/Programs" "$scratch/files-$1") \
        <(grep -v -x "./users/$user/AppData/Local/Programs" "$scratch/files-now") >"$scratch/files-diff" ||
        fail "$2 changed files: $(cat "$scratch/files-diff")"
    registry >"$scratch/registry-now"
    diff "$scratch/registry-$1" "$scratch/registry-now" >"$scratch/registry-diff" ||
        fail "$2 changed the registry: $(cat "$scratch/registry-diff")"
}

# run_program COMMAND...: starts the program through Wine's start (Explorer's way: a link, a
# document) and waits for its intro window.
program=
run_program() {
    "$PADRUNE_WINE" start /wait "$@" >"$scratch/start.log" 2>&1 &
    program=$!
    wait_seconds=300 wait_for_window "$PADRUNE_WINDOW" || fail "the intro window of padrune.exe did not come up"
}
# padrune_gone: waits until no padrune.exe runs in this prefix (other tests may run theirs in
# theirs). Wine's start may return before the program has let go of its files (its lock among
# them), which the uninstaller then could not remove.
padrune_gone() {
    local pid running
    for _ in $(seq 100); do
        running=
        for pid in $(pgrep -f 'padrune\.exe' || true); do
            if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
                running=$pid
            fi
        done
        [ -n "$running" ] || return 0
        sleep 0.1
    done
    fail "padrune.exe did not end"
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
    [ -z "$program" ] || wait "$program" || true
    program=
    padrune_gone
}
# close_padrune ID, then retry: closes Padrune by its intro window's close box (Alt+F4, the
# window manager's), then Retry in the box that asked for it.
close_padrune_and_retry() {
    local box=$window
    xdotool windowactivate --sync "$1"
    keys alt+F4
    padrune_gone
    xdotool windowactivate --sync "$box"
    wait_for_window "$2" "$box" || fail "the box asking to close Padrune went away"
    keys Return                                     # Retry, the first button
}

snapshot first
unzip -q "$zip" -d "$scratch/portable"

# 1. Installed while Padrune runs, then for the current user: no administrator asked for.
"$PADRUNE_WINE" "$scratch/portable/Padrune/padrune.exe" >"$scratch/portable.log" 2>&1 &
wait_seconds=300 wait_for_window "$PADRUNE_WINDOW" || fail "the portable Padrune did not come up"
running=$window
snapshot running   # its lock file in the user's local application data
status=0
"$PADRUNE_WINE" "$setup" /S || status=$?
[ "$status" -eq 3 ] || fail "a silent install while Padrune runs ended with status $status, not 3"
unchanged_since running "a silent install while Padrune ran"
echo "a silent install while Padrune runs fails with status 3 and changes nothing"

"$PADRUNE_WINE" "$setup" >"$scratch/setup.log" 2>&1 &
wait_for_window "$setup_caption" || fail "the installer did not ask to close Padrune"
close_padrune_and_retry "$running" "$setup_caption"
wait_for_window "$setup_caption" || fail "no installer after Retry"
press_and_wait alt+n || fail "the welcome page has no Next"
press_and_wait alt+n || fail "the licence page has no Next (only I Agree?)"
press_and_wait alt+n || fail "the page of whom to install for has no Next"
folder=$drive_c/users/$user/AppData/Local/Programs/Padrune
keys alt+i                                          # Install, on the folder page
# Its last step, then the last page.
for _ in $(seq 300); do
    ! "$PADRUNE_WINE" reg query 'HKCU\Software\Padrune' /v InstallFolder >/dev/null 2>&1 || break
    sleep 0.2
done
wait_until_settled "$window" || fail "the installer did not come to its end"
for file in padrune.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll LICENSE.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$file was not installed in $folder"
done
[ ! -e "$folder/portable" ] || fail "the installed program is portable"
link="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Padrune.lnk"
[ -f "$link" ] || fail "no Start menu entry"
"$PADRUNE_WINE" reg query 'HKCU\Software\Classes\Padrune.ADV\shell\open\command' 2>/dev/null | grep -q 'padrune.exe' ||
    fail "the .adv type has no command"
keys Return                                         # Finish, "Start Padrune" ticked
wait_seconds=300 wait_for_window "$PADRUNE_WINDOW" || fail "\"Start Padrune\" did not start Padrune"
create_and_exit "Installed"
head -n1 "$documents/REGISTER.ADV" 2>/dev/null | grep -q 'program: Installed' ||
    fail "Padrune started from the installer did not write REGISTER.ADV into Documents"
[ ! -e "$folder/REGISTER.ADV" ] || fail "Padrune started from the installer wrote into its own folder"
rm "$documents/REGISTER.ADV"
echo "installed for the current user once Padrune was closed; \"Start Padrune\" started it in Documents"

# 2. Uninstalled while Padrune runs, then for real.
run_program 'C:\users\'"$user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Padrune.lnk'
running=$window
snapshot installed
status=0
# In its own folder (_?=), so that its status is its own and not that of the copy it would start.
"$PADRUNE_WINE" "$folder/uninstall.exe" /CurrentUser /S "_?=$(padrune_windows_path "$folder")" || status=$?
[ "$status" -eq 3 ] || fail "a silent uninstall while Padrune runs ended with status $status, not 3"
unchanged_since installed "a silent uninstall while Padrune ran"
echo "a silent uninstall while Padrune runs fails with status 3 and changes nothing"

"$PADRUNE_WINE" "$folder/uninstall.exe" /CurrentUser >"$scratch/uninstall.log" 2>&1 &
wait_for_window "$uninstall_caption" || fail "the uninstaller did not ask to close Padrune"
close_padrune_and_retry "$running" "$uninstall_caption"
wait "$program" || true
program=
wait_for_window "$uninstall_caption" || fail "no uninstaller after Retry"
keys alt+u                                          # Uninstall, on the confirmation page
for _ in $(seq 600); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the uninstaller left $folder: $(cd "$folder" && find . | tr '\n' ' ')"
wait_until_settled "$window" || fail "the uninstaller did not come to its end"
keys Return                                         # Close
unchanged_since first "the uninstaller (current user)"
echo "uninstalled once Padrune was closed, without a trace"

# 3. For all users. Wine reads file types from the machine's classes only (Windows also from the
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
# As Apps and Features runs it, silently: it copies itself away and runs from there, so the
# end is when the folder is gone.
command=$("$PADRUNE_WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Padrune' \
    /v QuietUninstallString 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[ -n "$command" ] || fail "no QuietUninstallString for all users"
eval "set -- $(echo "$command" | sed 's/\\/\\\\/g')"
"$PADRUNE_WINE" "$@"
for _ in $(seq 600); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the uninstaller left $folder: $(cd "$folder" && find . | tr '\n' ' ')"
unchanged_since first "the uninstaller (all users)"
echo "installed for all users, opened an .adv file by its type, wrote REGISTER.ADV beside it, uninstalled without a trace"
"$PADRUNE_WINESERVER" -k 2>/dev/null || true
