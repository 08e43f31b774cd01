#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for Windows x86_64 with MinGW-w64 from Debian's source package of qt6-base, every
# Debian patch applied, into PREFIX: Core, Gui, Widgets, Print Support, Test and Xml, the
# windows and offscreen platforms and the Windows styles; no OpenGL, Vulkan, D-Bus, SQL,
# network, ICU or tablet events (the source package drops the wintab headers); zlib, PCRE2,
# libpng, FreeType and HarfBuzz bundled. Debian's Qt host tools of the same version run the
# build (QT_HOST_PATH).
#
#   packaging/windows/build-qt-mingw.sh PREFIX VERSION
#
# ./build.sh windows calls it where no cross Qt is cached, after installing what it needs
# (mingw-w64, qt6-base-dev-tools, cmake, ninja-build, dpkg-dev). Half an hour or more on 2
# cores; a build cut short never takes PREFIX's name.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PREFIX VERSION" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
qt_mingw_cache=$1
qt_mingw_version=$2
jobs=$(nproc)

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
case $version in
"$qt_mingw_version"+*) ;;
*)
    echo "Debian's Qt host tools are $version, not Qt $qt_mingw_version" >&2
    exit 1
    ;;
esac
work=${qt_mingw_cache}-build
started=$(date +%s)
echo "No cross-built Qt in $qt_mingw_cache: building Qt $qt_mingw_version for Windows from Debian's"
echo "source package qt6-base $version, once. This takes half an hour or more on 2 cores; progress follows."
echo "(To use a Qt built elsewhere instead: PADRUNE_QT_MINGW=<prefix> ./build.sh windows)"
mkdir -p "$work"

# The source of the very version installed, fetched by apt from the deb-src twins of this
# machine's own Debian sources, with a package list of our own: the system's apt setup stays
# as it is.
apt_dir=$work/apt
rm -rf "$apt_dir"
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
echo "== Qt for Windows: fetching the source of qt6-base $version"
"${apt[@]}" update
rm -rf "$work/source"
mkdir -p "$work/source"
# apt-get source unpacks it with dpkg-source, which applies Debian's patches.
(cd "$work/source" && "${apt[@]}" source "qt6-base=$version")
src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$src" ] || { echo "the source of qt6-base was not unpacked" >&2; exit 1; }
echo "== Qt for Windows: Debian's patches applied: $(grep -c -v -e '^#' -e '^ *$' "$src/debian/patches/series" || true) of them"

echo "== Qt for Windows: configuring (about 2 minutes)"
rm -rf "$work/build" "$qt_mingw_cache.partial"
nice -n 10 cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_mingw_cache.partial" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_pkg_config=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengl_dynamic=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_system_textmarkdownreader=OFF \
    >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    echo "configuring Qt failed; the whole log: $work/configure.log" >&2
    exit 1
}
# Two Qt 6.4 pitfalls, kept out above: with direct2d off, Print Support fails to link (the
# DirectWrite font engine it calls goes with it), so direct2d stays on; OpenGL must go as
# INPUT_opengl=no, since FEATURE_opengl=OFF alone leaves dynamic OpenGL on and the windows
# platform plugin then fails to compile.
echo "== Qt for Windows: configured ($(($(date +%s) - started)) s so far); building"

# One line per percent, not one per file.
set +e
NINJA_STATUS="[%f/%t] " nice -n 10 ninja -C "$work/build" -j "$jobs" 2>&1 | tee "$work/build.log" | {
    shown=0
    while IFS= read -r line; do
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
            step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
            percent=$((step * 100 / total))
            if [ "$percent" -gt "$shown" ]; then
                shown=$percent
                echo "== Qt for Windows: $percent% ($step of $total steps, $((($(date +%s) - started) / 60)) min so far)"
            fi
        elif [[ $line == *error* || $line == *FAILED* ]]; then
            echo "$line"
        fi
    done
}
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    echo "building Qt failed; the whole log: $work/build.log" >&2
    exit 1
fi
nice -n 10 ninja -C "$work/build" install >"$work/install.log" 2>&1
# Only a whole Qt takes the name the next build looks for.
rm -rf "$qt_mingw_cache"
mv "$qt_mingw_cache.partial" "$qt_mingw_cache"
for file in lib/cmake/Qt6/qt.toolchain.cmake bin/Qt6Core.dll plugins/platforms/qwindows.dll; do
    [ -f "$qt_mingw_cache/$file" ] || { echo "the Qt built is not whole: no $file" >&2; exit 1; }
done
echo "== Qt for Windows: done in $((($(date +%s) - started) / 60)) min, in $qt_mingw_cache"
rm -rf "$work"
