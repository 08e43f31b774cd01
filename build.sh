#!/usr/bin/env bash
# Padrune: install what is missing (Debian 12), configure, build, then run the program or
# the tests.
#   ./build.sh run             build and start the program
#   ./build.sh test            build and run every test, then again under AddressSanitizer
#                              and UndefinedBehaviorSanitizer (the fuzz corpus is among them)
#   ./build.sh bench           build and run the benchmarks
#   ./build.sh fuzz [SECONDS]  build the libFuzzer target with clang and fuzz the ADV writer
#                              for SECONDS (default 60)
#   ./build.sh package         build the Debian package padrune_<version>_<arch>.deb here
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          libbenchmark-dev fonts-liberation)
# The install test validates the desktop entry and metainfo; the package needs dpkg-shlibdeps.
packages+=(desktop-file-utils appstream dpkg-dev)
# The window-manager tests: a virtual X screen with openbox, typed on through XTest.
packages+=(xvfb openbox x11-utils xdotool)
# Only the fuzzer needs these: the tests replay its corpus with g++.
fuzz_packages=(clang libclang-rt-14-dev)

# One compile job per core: the machine is shared.
jobs=$(nproc)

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

# build PRESET: configure and build with that preset (default, asan or fuzz).
build() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$jobs"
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
    install_missing "${packages[@]}"
    build default
    ctest --preset default
    build asan
    ctest --preset asan
    ;;
bench)
    install_missing "${packages[@]}"
    build default
    ./build/bench/adv_bench
    ;;
package)
    install_missing "${packages[@]}"
    build default
    rm -rf build/package
    cpack --config build/CPackConfig.cmake -B "$PWD/build/package"
    rm -f padrune_*.deb
    cp build/package/padrune_*.deb .
    deb=$(echo padrune_*.deb)
    echo "Built $deb; install it with: sudo apt-get install ./$deb"
    ;;
fuzz)
    install_missing "${packages[@]}" "${fuzz_packages[@]}"
    build fuzz
    # New inputs go to build-fuzz/corpus, the seeds in fuzz/corpus are only read; an input
    # that breaks the writer lands in build-fuzz/artifacts/ (add it to fuzz/corpus once mended).
    mkdir -p build-fuzz/corpus build-fuzz/artifacts
    LSAN_OPTIONS="suppressions=$PWD/sanitizers/lsan.supp" \
        ./build-fuzz/fuzz/adv_writer_fuzz -max_total_time="${2:-60}" -dict=fuzz/adv_writer.dict \
        -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 build-fuzz/corpus fuzz/corpus
    ;;
*)
    echo "usage: $0 run|test|bench|package|fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
