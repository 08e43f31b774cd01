#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Padrune: install what is missing (Debian 12), configure, build, then run the program or
# the tests.
#   ./build.sh run             build and start the program
#   ./build.sh test            build and run every test, then again under AddressSanitizer
#                              and UndefinedBehaviorSanitizer (the fuzz corpus is among them)
#   ./build.sh bench           build and run the benchmarks
#   ./build.sh soak [ROUNDS]   build and run the long run of the whole program (default 1000
#                              rounds), reporting its memory growth
#   ./build.sh fuzz [SECONDS] [writer|reader|csv-reader]
#                              build the libFuzzer targets with clang and fuzz the ADV writer
#                              (or reader, or the spreadsheet file's reader) for SECONDS (default 60)
#   ./build.sh package         build the Debian package padrune_<version>_<arch>.deb here
#   ./build.sh windows         cross-build Padrune for Windows x86_64 (MinGW-w64) and leave the
#                              installer padrune-<version>-x64-setup.exe and the portable
#                              padrune-<version>-x64.zip here; the first time, build Qt for
#                              Windows from Debian's source package (half an hour or more on 2 cores)
#                              unless PADRUNE_QT_MINGW names one, and libcsv (seconds)
#   ./build.sh windows-test    the same, then every test of the Windows build under wine64
#   ./build.sh --help          lists the commands, one line each
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev
          libbenchmark-dev fonts-liberation)
# The game's spreadsheet file is parsed and quoted by libcsv.
packages+=(libcsv-dev)
# The pictures are drawn as SVG and rendered to PNG when the program is built.
packages+=(librsvg2-bin)
# The install test validates the desktop entry and metainfo and compiles the file type; the
# package needs dpkg-shlibdeps.
packages+=(desktop-file-utils appstream shared-mime-info dpkg-dev)
# The single-copy guard's race test holds a starting copy up inside its lock call.
packages+=(strace)
# The card tests read the PDF back as viewers and printers do: its words, fonts and pictures.
packages+=(poppler-utils)
# The package command, and the package test, check the package with lintian.
package_packages=(lintian)
# Only the tests need this: a spreadsheet file opened and saved again by LibreOffice Calc.
test_packages=(libreoffice-calc-nogui)
# The licensing test: every file says its licence and copyright.
packages+=(reuse)
# The window-manager tests: a virtual X screen with openbox, typed on through XTest.
packages+=(xvfb openbox x11-utils xdotool)
# ... and a text put on the X clipboard by another program, as a spreadsheet puts it.
packages+=(xclip)
# ... under a dark and a high-contrast desktop theme (Qt's GTK platform theme, GTK's themes), and
# read as a screen reader reads them over AT-SPI, on a D-Bus session of the run's own.
packages+=(qt6-gtk-platformtheme gnome-themes-extra dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0)
# Only the fuzzer needs these: the tests replay its corpus with g++.
fuzz_packages=(clang libclang-rt-14-dev)
# The Windows build: MinGW-w64 with the posix thread model, Qt's host tools of the same version
# as the cross Qt, GoogleTest's source, the icon, the installer.
windows_packages=(cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
                  googletest librsvg2-bin icoutils nsis fonts-liberation)
# libcsv for Windows, built from Debian's source package of the libcsv-dev installed.
windows_libcsv_packages=(libcsv-dev dpkg-dev)
# Building that Qt from Debian's source package: the source, unpacked with Debian's patches.
windows_qt_packages=(dpkg-dev)
# Its tests: Wine, and the virtual X screen with openbox for the program's own windows; the
# installer's manifest read from it, the winget manifests read as YAML.
windows_test_packages=(wine64 xvfb openbox x11-utils xdotool imagemagick unzip procps icoutils python3-yaml)

# One compile job per core: the machine is shared.
jobs=$(nproc)
# Where ccache is installed, CMake compiles through it; the tests' precompiled headers are
# cached too when ccache may take them as they are.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Install them as root: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# build PRESET [CMAKE ARGS]: configure and build with that preset (default, asan or fuzz).
build() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@"
    cmake --build --preset "$preset" --parallel "$jobs"
}

# The cross-built Qt for Windows: PADRUNE_QT_MINGW if set, else the one cached outside the tree,
# built once by packaging/windows/build-qt-mingw.sh from Debian's source package of the Qt that
# Debian serves for Linux.
qt_mingw_version=6.4.2
qt_mingw_cache=${XDG_CACHE_HOME:-$HOME/.cache}/padrune/qt-mingw

# A prefix that holds a whole cross Qt of that version (a build cut short never gets the name).
qt_mingw_usable() {
    [ -f "$1/lib/cmake/Qt6/qt.toolchain.cmake" ] && [ -f "$1/bin/Qt6Core.dll" ] &&
        [ -f "$1/plugins/platforms/qwindows.dll" ] &&
        grep -q "^set(PACKAGE_VERSION \"$qt_mingw_version\")" "$1/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake" 2>/dev/null
}

# Sets PADRUNE_QT_MINGW; builds the cache first where there is none.
find_qt_mingw() {
    if [ -n "${PADRUNE_QT_MINGW:-}" ]; then
        qt_mingw_usable "$PADRUNE_QT_MINGW" || {
            echo "PADRUNE_QT_MINGW=$PADRUNE_QT_MINGW holds no cross-built Qt $qt_mingw_version for Windows" >&2
            exit 1
        }
    else
        if ! qt_mingw_usable "$qt_mingw_cache"; then
            install_missing "${windows_packages[@]}" "${windows_qt_packages[@]}"
            bash packaging/windows/build-qt-mingw.sh "$qt_mingw_cache" "$qt_mingw_version"
            qt_mingw_usable "$qt_mingw_cache" || { echo "the Qt built in $qt_mingw_cache is not whole" >&2; exit 1; }
        fi
        export PADRUNE_QT_MINGW=$qt_mingw_cache
    fi
}

# libcsv for Windows: one C source, built once with the MinGW compiler into a static library in
# the cache, from Debian's source package of the very version libcsv-dev has here.
libcsv_mingw_cache=${XDG_CACHE_HOME:-$HOME/.cache}/padrune/libcsv-mingw

# Sets PADRUNE_LIBCSV_MINGW; builds the cache first where there is none, or one of another version.
find_libcsv_mingw() {
    if [ -z "${PADRUNE_LIBCSV_MINGW:-}" ]; then
        install_missing "${windows_libcsv_packages[@]}"
        if [ ! -f "$libcsv_mingw_cache/lib/libcsv.a" ] ||
            [ "$(cat "$libcsv_mingw_cache/share/doc/libcsv/version" 2>/dev/null)" != \
                "$(dpkg-query -W -f='${source:Version}' libcsv-dev)" ]; then
            bash packaging/windows/build-libcsv-mingw.sh "$libcsv_mingw_cache"
        fi
        export PADRUNE_LIBCSV_MINGW=$libcsv_mingw_cache
    fi
    [ -f "$PADRUNE_LIBCSV_MINGW/lib/libcsv.a" ] && [ -f "$PADRUNE_LIBCSV_MINGW/include/csv.h" ] || {
        echo "PADRUNE_LIBCSV_MINGW=$PADRUNE_LIBCSV_MINGW holds no libcsv for Windows (include/csv.h, lib/libcsv.a)" >&2
        exit 1
    }
}

# Builds the Windows program, its tests and its packages, and leaves the packages here.
build_windows() {
    install_missing "${windows_packages[@]}"
    find_qt_mingw
    echo "Qt for Windows: $PADRUNE_QT_MINGW"
    find_libcsv_mingw
    echo "libcsv for Windows: $PADRUNE_LIBCSV_MINGW"
    build windows
    cmake --build --preset windows --target windows_packages
    local version
    version=$(sed -n 's/^project(Padrune VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    rm -f padrune-*-setup.exe padrune-*-win64.zip padrune-*-x64.zip
    cp "build-windows/packages/padrune-$version-x64-setup.exe" "build-windows/packages/padrune-$version-x64.zip" .
    echo "Built padrune-$version-x64-setup.exe (the installer; its winget manifests in build-windows/packages/winget)"
    echo "and padrune-$version-x64.zip (unpack and run padrune.exe)"
}

case "${1:-}" in
run)
    install_missing "${packages[@]}"
    build default
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: start Padrune from a desktop session, or without one under a virtual" >&2
        echo "display: apt-get install xvfb && xvfb-run -a ./build/src/padrune" >&2
        exit 1
    fi
    exec ./build/src/padrune
    ;;
test)
    install_missing "${packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    build default -DPADRUNE_BUILD_BENCHMARKS=OFF
    ctest --preset default
    build asan
    ctest --preset asan
    ;;
bench)
    install_missing "${packages[@]}"
    build default -DPADRUNE_BUILD_BENCHMARKS=ON
    ./build/bench/adv_bench
    ./build/bench/card_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
    # Each command three times over, with the median.
    ./build/bench/command_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
    ;;
soak)
    install_missing "${packages[@]}"
    build default -DPADRUNE_BUILD_BENCHMARKS=ON
    ./build/bench/padrune_soak "${2:-1000}"
    ;;
package)
    install_missing "${packages[@]}" "${package_packages[@]}"
    build default
    rm -rf build/package
    cpack --config build/CPackConfig.cmake -B "$PWD/build/package"
    rm -f padrune_*.deb
    cp build/package/padrune_*.deb .
    deb=$(echo padrune_*.deb)
    # A package Debian's checker finds fault with is no package: errors and warnings fail here
    # (informational tags pass).
    lintian --fail-on error,warning "$deb"
    echo "Built $deb; install it with: sudo apt-get install ./$deb"
    ;;
fuzz)
    target=${3:-writer}
    case $target in
    writer) seeds=fuzz/corpus fuzzer=adv_writer_fuzz dict=fuzz/adv_writer.dict ;;
    reader) seeds=fuzz/reader_corpus fuzzer=adv_reader_fuzz dict=fuzz/adv_reader.dict ;;
    csv-reader) seeds=fuzz/csv_reader_corpus fuzzer=csv_reader_fuzz dict=fuzz/csv_reader.dict ;;
    *)
        echo "usage: $0 fuzz [SECONDS] [writer|reader|csv-reader]" >&2
        exit 2
        ;;
    esac
    install_missing "${packages[@]}" "${fuzz_packages[@]}"
    build fuzz
    # New inputs go to build-fuzz/<target>/corpus, the seeds in the source tree are only read;
    # an input that breaks an invariant lands in build-fuzz/<target>/artifacts/ (add it to the
    # seeds once mended).
    work=build-fuzz/$target
    mkdir -p "$work/corpus" "$work/artifacts"
    LSAN_OPTIONS="suppressions=$PWD/sanitizers/lsan.supp" \
        "./build-fuzz/fuzz/$fuzzer" -max_total_time="${2:-60}" -dict="$dict" \
        -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$seeds"
    ;;
windows)
    build_windows
    ;;
windows-test)
    install_missing "${windows_packages[@]}" "${windows_test_packages[@]}"
    build_windows
    rm -rf build-windows/test-results
    status=0
    ctest --preset windows || status=$?
    # Why what was skipped was skipped (a tmpfs without root, POSIX users and links), each
    # reason once.
    grep -h -o '<skipped message="[^"]*"' build-windows/test-results/*.xml 2>/dev/null |
        sed 's/<skipped message="/  skipped: /; s/"$//; s/&#x0A;/ /g; s/&quot;/"/g' | sort -u || true
    exit "$status"
    ;;
--help|-h)
    # One line a command, as the arms above take them.
    cat <<USAGE
usage: $0 COMMAND [ARGUMENTS]
Installs what is missing (Debian 12: as root; otherwise it names the packages), builds, then:
  run                 starts Padrune, build/src/padrune (needs a display)
  test                runs every test, then again under AddressSanitizer and UBSan
  bench               runs the benchmarks of the ADV writer and reader, the card and the commands
  soak [ROUNDS]       runs the long run of the whole program (default 1000 rounds): memory growth
  package             builds the Debian package padrune_<version>_<arch>.deb here, checked with lintian
  fuzz [SECONDS] [writer|reader|csv-reader]  fuzzes with libFuzzer (default 60 seconds, the writer)
  windows             cross-builds the Windows installer and zip here with MinGW-w64
  windows-test        the same, then runs every test of the Windows build under wine64
  --help, -h          shows this list
USAGE
    ;;
*)
    echo "usage: $0 run|test|bench|soak [ROUNDS]|package|fuzz [SECONDS] [writer|reader|csv-reader]|windows|windows-test" >&2
    echo "$0 --help says what each command does" >&2
    exit 2
    ;;
esac
