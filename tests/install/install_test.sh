#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder, as the package does, and checks what lands where:
# the program, its desktop entry, metainfo, icon and file type and nothing else; that they name
# each other; that the entry's command starts the program in the home folder, or with a file
# hands it that file whole; that the desktop's databases take the file type and the entry for
# it; and what the desktop's own validators say about the installed files.
#   install_test.sh <cmake> <build dir> <source dir> <app id> <version>
set -euo pipefail
cmake=$1 build=$2 source=$3 id=$4 version=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
manpage=$prefix/share/man/man1/padrune.1.gz
docs=$prefix/share/doc/padrune
mime=$prefix/share/mime/packages/$id.xml

# Exactly these: no test programs, libraries or headers come along.
expected=$(printf '%s\n' "bin/padrune" "${desktop#"$prefix"/}" "${icon#"$prefix"/}" "${metainfo#"$prefix"/}" \
    "${mime#"$prefix"/}" "${manpage#"$prefix"/}" "${docs#"$prefix"/}/copyright" "${docs#"$prefix"/}/changelog.gz" | sort)
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
    fail "installed files:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
    exit 1
fi
[ -x "$prefix/bin/padrune" ] || fail "bin/padrune is not executable"
cmp -s "$icon" "$source/assets/icon.svg" || fail "the installed icon is not assets/icon.svg"
gzip -dc "$manpage" | cmp -s - "$source/packaging/padrune.1" || fail "the installed manual page is not packaging/padrune.1"
gzip -dc "$docs/changelog.gz" | cmp -s - "$source/packaging/changelog" || fail "the installed changelog is not packaging/changelog"
# The manual page reads without a complaint of the formatter.
if command -v man >/dev/null; then
    report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null) ||
        fail "man could not format the manual page"
    [ -z "$report" ] || fail "man --warnings:"$'\n'"$report"
    # Every option the program lists for --help is in the manual page, so the two cannot drift.
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$manpage" 2>/dev/null | col -bx)
    options=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/padrune" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,')
    [ -n "$options" ] || fail "padrune --help lists no options"
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$page" || fail "the manual page does not name $option"
    done
fi

# The entry's keys (it has one group).
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon), the icon is installed as $id"
[ -x "$prefix/bin/$(entry TryExec)" ] || fail "TryExec=$(entry TryExec) names no installed program"

# The entry's command as a launcher makes it (the freedesktop.org rules for the Exec key):
# first the string's escapes, then arguments split at blanks, where double quotes keep blanks
# and a backslash escapes ", `, $ and \ inside them; then %f becomes the file, or nothing
# without one, and %% a percent sign. The arguments land in the array argv.
exec_arguments() { # exec_arguments VALUE [FILE]
    local value=$1 file=${2-} unescaped="" arg="" c i quoted=0 started=0
    local args=()
    for ((i = 0; i < ${#value}; i++)); do
        c=${value:i:1}
        if [ "$c" = '\' ]; then
            i=$((i + 1))
            case ${value:i:1} in
            s) c=' ' ;;
            n) c=$'\n' ;;
            t) c=$'\t' ;;
            r) c=$'\r' ;;
            '\') c='\' ;;
            *) fail "Exec: the string escape \\${value:i:1} is no escape a desktop entry knows" ;;
            esac
        fi
        unescaped+=$c
    done
    for ((i = 0; i < ${#unescaped}; i++)); do
        c=${unescaped:i:1}
        if ((quoted)); then
            case $c in
            '"') quoted=0 ;;
            '\')
                i=$((i + 1))
                c=${unescaped:i:1}
                case $c in
                '"' | '`' | '$' | '\') arg+=$c ;;
                *) fail "Exec: a backslash before '$c' in quotes" ;;
                esac
                ;;
            *) arg+=$c ;;
            esac
        elif [ "$c" = '"' ]; then
            quoted=1 started=1
        elif [ "$c" = ' ' ]; then
            ((started)) && args+=("$arg")
            arg="" started=0
        else
            arg+=$c started=1
        fi
    done
    ((quoted)) && fail "Exec: a quote is not closed"
    ((started)) && args+=("$arg")
    argv=()
    for arg in "${args[@]}"; do
        case $arg in
        %f) [ -z "$file" ] || argv+=("$file") ;;
        *%[!%]*) fail "Exec: field code in '$arg', which this test does not expand" ;;
        *) argv+=("${arg//%%/%}") ;;
        esac
    done
}

# The entry's command, run as a launcher runs it from some other folder, with a stand-in for
# the program that notes the folder it was started in and its arguments: without a file, the
# home folder, where REGISTER.ADV is to land, and no arguments; with a file, that file as one
# argument, however odd its name.
command=$(entry Exec)
mkdir "$scratch/home" "$scratch/stand-in"
cat > "$scratch/stand-in/padrune" <<'STAND_IN'
#!/bin/sh
pwd -P > "$PADRUNE_STARTED_IN"
printf '%s\n' "$#" "$@" > "$PADRUNE_ARGUMENTS"
STAND_IN
chmod +x "$scratch/stand-in/padrune"
launch() { # launch [FILE]: prints the folder it started in and the arguments it got
    exec_arguments "$command" "$@"
    rm -f "$scratch/started-in" "$scratch/arguments"
    (cd / && HOME=$scratch/home PATH=$scratch/stand-in:$PATH PADRUNE_STARTED_IN=$scratch/started-in \
        PADRUNE_ARGUMENTS=$scratch/arguments "${argv[@]}") || fail "Exec=$command failed"
    cat "$scratch/started-in" "$scratch/arguments" 2>/dev/null || echo "(not started)"
}
home=$(cd "$scratch/home" && pwd -P)
launch > "$scratch/got"
[ "$(cat "$scratch/got")" = "$home"$'\n'"0" ] ||
    fail "Exec=$command without a file: started in and with:"$'\n'"$(cat "$scratch/got")"
odd="$scratch/My \"odd\" \$HOME \`game\` & 'x'\\; 100%.ADV"
launch "$odd" > "$scratch/got"
[ "$(cat "$scratch/got")" = "$home"$'\n'"1"$'\n'"$odd" ] ||
    fail "Exec=$command with the file $odd: started in and with:"$'\n'"$(cat "$scratch/got")"

# The file type: the entry opens it, the metainfo says so, and the desktop's database takes it,
# every letter case of the name included (a glob without the cs flag).
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[ -n "$type" ] || fail "$mime: no mime-type"
[ "$(entry MimeType)" = "$type;" ] || fail "MimeType=$(entry MimeType), the file type is $type"
grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "metainfo: no <mediatype>$type</mediatype>"
if command -v update-mime-database >/dev/null; then
    mkdir -p "$scratch/data/mime/packages"
    cp "$mime" "$scratch/data/mime/packages/"
    report=$(XDG_DATA_HOME=$scratch/data update-mime-database "$scratch/data/mime" 2>&1) && [ -z "$report" ] ||
        fail "update-mime-database:"$'\n'"$report"
    grep -qx "50:$type:\*\.adv" "$scratch/data/mime/globs2" ||
        fail "the mime database has no glob *.adv of any letter case for $type:"$'\n'"$(cat "$scratch/data/mime/globs2")"
    grep -qx "$type text/plain" "$scratch/data/mime/subclasses" || fail "$type is no subclass of text/plain"
else
    echo "update-mime-database not installed: the file type was not compiled"
fi
if command -v update-desktop-database >/dev/null; then
    mkdir -p "$scratch/data/applications"
    cp "$desktop" "$scratch/data/applications/"
    update-desktop-database "$scratch/data/applications" 2>/dev/null
    grep -qx "$type=$id.desktop;" "$scratch/data/applications/mimeinfo.cache" ||
        fail "the desktop database does not open $type with $id.desktop"
fi

# The metainfo names the same component, the entry as its launchable, and this version.
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo: no <id>$id</id>"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo: the launchable is not $id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "metainfo: newest release $newest, the project is $version"

# The validators, when installed (./build.sh installs them).
if command -v desktop-file-validate >/dev/null; then
    if ! report=$(desktop-file-validate "$desktop" 2>&1) || grep -qiE 'error|warning' <<<"$report"; then
        fail "desktop-file-validate:"$'\n'"$report"
    fi
else
    echo "desktop-file-validate not installed: the desktop entry was not validated"
fi
if command -v appstreamcli >/dev/null; then
    # The whole installed tree: the metainfo, and that its launchable entry is installed.
    report=$(appstreamcli validate-tree --no-net --strict "$scratch" 2>&1) ||
        fail "appstreamcli validate-tree:"$'\n'"$report"
else
    echo "appstreamcli not installed: the metainfo was not validated"
fi

exit $status
