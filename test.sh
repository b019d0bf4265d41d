#!/bin/bash
# Builds pinyin-lookup and runs every test: the Linux build's, the fuzzers for a few
# seconds, the library's tests under the thread sanitizer, the x86_64 Windows build's under
# Wine's 64-bit loader, and the 32-bit release's whole suite under Wine's 32-bit loader;
# then checks that the release builds reproducibly and packs into its zips, that the
# library installs and programs build against it, that the Python module passes its tests
# as built and as pip installs it, and that the library, pinyin-cli and the module pack as
# Debian packages. Installs what is missing first (as root).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages
cd "$ROOT"

trap 'stop_wine windows-x64; stop_wine windows-x86' EXIT

echo "== linux"
configure_and_build linux
ctest --preset linux -j "$(nproc)"

echo "== fuzz (the differential fuzzers, a few seconds each)"
configure_and_build fuzz
ctest --preset fuzz

echo "== threads (the library's tests under the thread sanitizer)"
configure_and_build threads
ctest --preset threads -j "$(nproc)"

# Under Wine a program's start fails now and then for Wine's own reasons (a start that
# ends at once, ERROR_INTERNAL_ERROR from CreateProcess), rarely, and more often on a
# busy machine; so a test that fails there is run once more. The same tests run natively
# above without a second chance, and one that fails twice still fails the suite.
WINE_RETRY=(--repeat until-pass:2)

echo "== windows-x64 (tests under Wine's 64-bit loader)"
configure_and_build windows-x64
ctest --preset windows-x64 -j "$(nproc)" "${WINE_RETRY[@]}"

echo "== windows-x86 (the 32-bit release; tests under Wine's 32-bit loader)"
configure_and_build windows-x86
not_run=
if kernel_runs_32_bit_programs; then
  ctest --preset windows-x86 -j "$(nproc)" "${WINE_RETRY[@]}"
else
  not_run="windows-x86: tests NOT run: this kernel cannot run 32-bit programs ($WINE32 --version failed)"
  echo "$not_run"
fi

echo "== the release: reproducible, packed; the library, the Python module and pinyin-cli installed and packed on Linux"
tests/reproducible_build_test.sh
tests/package_test.sh
tests/library_install_test.sh
tests/python_test.sh
tests/linux_package_test.sh

if [ -n "$not_run" ]; then
  echo "Every test that ran passed; $not_run"
else
  echo "All tests passed."
fi
