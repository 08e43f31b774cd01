#!/usr/bin/env bash
# Installs the build into a scratch folder, as the package does, and checks what lands where:
# the program, its desktop entry, metainfo and icon and nothing else; that they name each
# other; that the entry's command starts the program in the home folder; and what the
# desktop's own validators say about the installed files.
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

# Exactly these: no test programs, libraries or headers come along.
expected=$(printf '%s\n' "bin/padrune" "${desktop#"$prefix"/}" "${icon#"$prefix"/}" "${metainfo#"$prefix"/}" \
    "${manpage#"$prefix"/}" "${docs#"$prefix"/}/copyright" "${docs#"$prefix"/}/changelog.gz" | sort)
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
fi

# The entry's keys (it has one group).
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon), the icon is installed as $id"
[ -x "$prefix/bin/$(entry TryExec)" ] || fail "TryExec=$(entry TryExec) names no installed program"

# The entry's command, run as a launcher runs it from some other folder, with a stand-in for
# the program that notes the folder it was started in: the home folder, where REGISTER.ADV
# is to land. Without field codes or backslash escapes the entry's quoting reads as sh's.
command=$(entry Exec)
case $command in
*%* | *\\*) fail "Exec=$command: field codes or escapes this test does not read" ;;
*)
    mkdir "$scratch/home" "$scratch/stand-in"
    printf '#!/bin/sh\npwd -P > "$PADRUNE_STARTED_IN"\n' > "$scratch/stand-in/padrune"
    chmod +x "$scratch/stand-in/padrune"
    (cd / && HOME=$scratch/home PATH=$scratch/stand-in:$PATH PADRUNE_STARTED_IN=$scratch/started-in \
        sh -c "$command") || fail "Exec=$command failed"
    started_in=$(cat "$scratch/started-in" 2>/dev/null || echo "(not started)")
    [ "$started_in" = "$(cd "$scratch/home" && pwd -P)" ] ||
        fail "Exec=$command started the program in $started_in, not in the home folder"
    ;;
esac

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
