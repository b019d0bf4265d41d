#!/bin/bash
# Builds pinyin-lookup and runs every test: the Linux build's, the fuzzers for a few
# seconds, and the Windows build's under Wine (unit, end-to-end and load tests); builds
# the 32-bit release. Installs what is missing first (as root).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages
cd "$ROOT"

trap 'stop_wine windows-x64' EXIT

echo "== linux"
configure_and_build linux
ctest --preset linux -j "$(nproc)"

echo "== fuzz (the differential fuzzers, a few seconds each)"
configure_and_build fuzz
ctest --preset fuzz

echo "== windows-x64 (tests under Wine)"
configure_and_build windows-x64
ctest --preset windows-x64 -j "$(nproc)"

echo "== windows-x86 (the 32-bit release)"
configure_and_build windows-x86

echo "All tests passed."
