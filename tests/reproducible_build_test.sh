#!/bin/bash
# Two clean builds of the 32-bit release from the same sources, in different directories,
# must give byte-identical programs: what users download is what was built and tested.
# usage: tests/reproducible_build_test.sh [WORK_DIR]   (default: build/reproducible)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/reproducible}
rm -rf "$work"
for build in first second-build; do
  cmake -S "$root" -B "$work/$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$work/$build" --target pinyin-lookup pinyin-cli -j "$(nproc)" >/dev/null
done
status=0
for program in pinyin-lookup.exe pinyin-cli.exe; do
  if cmp -s "$work/first/bin/$program" "$work/second-build/bin/$program"; then
    echo "ok   $program: both builds identical ($(sha256sum < "$work/first/bin/$program" | cut -c1-16)…)"
  else
    echo "FAIL $program differs between two builds:"
    cmp -l "$work/first/bin/$program" "$work/second-build/bin/$program" | head -5 || true
    status=1
  fi
done
rm -rf "$work"
exit $status
