#!/usr/bin/env bash
# Padrune: install what is missing (Debian 12), configure, build, then run the program or
# the tests.
#   ./build.sh run     build and start the program
#   ./build.sh test    build and run every test
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh package build the Debian package padrune_<version>_<arch>.deb in this folder
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          libbenchmark-dev fonts-liberation)
# The install test validates the desktop entry and metainfo; the package needs dpkg-shlibdeps.
packages+=(desktop-file-utils appstream dpkg-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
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

build() {
    install_missing
    cmake --preset default
    cmake --build --preset default
}

case "${1:-}" in
run)
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: start Padrune from a desktop session, or without one under a virtual" >&2
        echo "display: apt-get install xvfb && xvfb-run -a ./build/src/padrune" >&2
        exit 1
    fi
    exec ./build/src/padrune
    ;;
test)
    build
    ctest --preset default
    ;;
bench)
    build
    ./build/bench/adv_bench
    ;;
package)
    build
    rm -rf build/package
    cpack --config build/CPackConfig.cmake -B "$PWD/build/package"
    rm -f padrune_*.deb
    cp build/package/padrune_*.deb .
    deb=$(echo padrune_*.deb)
    echo "Built $deb; install it with: sudo apt-get install ./$deb"
    ;;
*)
    echo "usage: $0 run|test|bench|package" >&2
    exit 2
    ;;
esac
