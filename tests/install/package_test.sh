#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build, as `./build.sh package` does, and checks it the way
# a Debian maintainer would: the manual page, copyright file and changelog are in it, it depends
# on the Qt libraries the program links, and lintian reports no error and no warning
# (informational tags pass).
#   package_test.sh <cpack> <build dir>
set -euo pipefail
cpack=$1 build=$2

if ! command -v lintian >/dev/null; then
    echo "lintian not installed: the package was not checked (./build.sh test installs it)"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
deb=$(echo "$scratch"/padrune_*.deb)
status=0
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./usr/share/man/man1/padrune.1.gz ./usr/share/doc/padrune/copyright ./usr/share/doc/padrune/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || { echo "FAIL: the package lacks $path" >&2; status=1; }
done
# The libraries the program links come in through their packages, found by dpkg-shlibdeps: Qt's
# print support for the card among them.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    grep -q "\b$library\b" <<<"$depends" || { echo "FAIL: the package does not depend on $library: $depends" >&2; status=1; }
done
# Root is told it should not run lintian; that line is no finding.
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    echo "FAIL: lintian:" >&2
    grep -v 'running with root privileges' <<<"$report" >&2
    status=1
fi
exit $status
