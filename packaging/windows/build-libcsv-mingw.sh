#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds libcsv for Windows x86_64 with MinGW-w64 from Debian's source package of the very
# version libcsv-dev has on this machine, Debian's patches applied, into PREFIX: include/csv.h,
# lib/libcsv.a (static, so that no further DLL ships) and share/doc/libcsv/copyright.
#
#   packaging/windows/build-libcsv-mingw.sh PREFIX
#
# ./build.sh windows calls it where none is cached, after installing what it needs
# (mingw-w64, libcsv-dev, dpkg-dev). libcsv is one C source and one header: seconds.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
prefix=$1
triple=x86_64-w64-mingw32

version=$(dpkg-query -W -f='${source:Version}' libcsv-dev)
work=${prefix}-build
rm -rf "$work" "$prefix.partial"
mkdir -p "$work"
echo "== libcsv for Windows: building it from Debian's source package libcsv $version, once"

# The deb-src twins of this machine's own Debian sources, with a package list of our own: the
# system's apt setup stays as it is (as build-qt-mingw.sh fetches Qt's).
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/cache"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' "$file"
done >"$apt_dir/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q '^URIs:.*debian' "$file" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
done
apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
     -o "Dir::Cache::Archives=$apt_dir/archives" -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
mkdir -p "$work/source"
# apt-get source unpacks it with dpkg-source, which applies Debian's patches.
(cd "$work/source" && "${apt[@]}" source "libcsv=$version") >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}
src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'libcsv-*' | head -n1)
[ -n "$src" ] && [ -f "$src/libcsv.c" ] && [ -f "$src/csv.h" ] || {
    echo "the source of libcsv was not unpacked" >&2
    exit 1
}

mkdir -p "$prefix.partial/include" "$prefix.partial/lib" "$prefix.partial/share/doc/libcsv"
"$triple-gcc-posix" -O2 -g -fstack-protector-strong -c "$src/libcsv.c" -I "$src" -o "$work/libcsv.o"
"$triple-gcc-ar-posix" rcs "$prefix.partial/lib/libcsv.a" "$work/libcsv.o"
cp "$src/csv.h" "$prefix.partial/include/"
cp "$src/debian/copyright" "$prefix.partial/share/doc/libcsv/"
echo "$version" >"$prefix.partial/share/doc/libcsv/version"
# Only a whole build takes the name the build looks for.
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
echo "== libcsv for Windows: done, in $prefix"
