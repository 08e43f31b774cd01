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
#   ./build.sh fuzz [SECONDS] [writer|reader]
#                              build the libFuzzer targets with clang and fuzz the ADV writer
#                              (or reader) for SECONDS (default 60)
#   ./build.sh package         build the Debian package padrune_<version>_<arch>.deb here
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev librsvg2-bin libgl-dev libgtest-dev
          libbenchmark-dev fonts-liberation)
# The install test validates the desktop entry and metainfo and compiles the file type; the
# package needs dpkg-shlibdeps.
packages+=(desktop-file-utils appstream shared-mime-info dpkg-dev)
# The single-copy guard's race test holds a starting copy up inside its lock call.
packages+=(strace)
# The package command, and the package test, check the package with lintian.
package_packages=(lintian)
# The licensing test: every file says its licence and copyright.
packages+=(reuse)
# The window-manager tests: a virtual X screen with openbox, typed on through XTest.
packages+=(xvfb openbox x11-utils xdotool)
# Only the fuzzer needs these: the tests replay its corpus with g++.
fuzz_packages=(clang libclang-rt-14-dev)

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
    install_missing "${packages[@]}" "${package_packages[@]}"
    build default -DPADRUNE_BUILD_BENCHMARKS=OFF
    ctest --preset default
    build asan
    ctest --preset asan
    ;;
bench)
    install_missing "${packages[@]}"
    build default -DPADRUNE_BUILD_BENCHMARKS=ON
    ./build/bench/adv_bench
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
    writer) seeds=fuzz/corpus ;;
    reader) seeds=fuzz/reader_corpus ;;
    *)
        echo "usage: $0 fuzz [SECONDS] [writer|reader]" >&2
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
        "./build-fuzz/fuzz/adv_${target}_fuzz" -max_total_time="${2:-60}" -dict="fuzz/adv_$target.dict" \
        -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$seeds"
    ;;
*)
    echo "usage: $0 run|test|bench|soak [ROUNDS]|package|fuzz [SECONDS] [writer|reader]" >&2
    exit 2
    ;;
esac
