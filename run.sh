#!/bin/bash
# Builds pinyin-lookup and starts it. Installs what is missing first (as root).
# On a display (DISPLAY set) the window opens there under Wine; without one, it runs on a
# virtual display, converts a sample and saves a screenshot. With arguments, they go to
# pinyin-cli instead: ./run.sh FILE... converts those files.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages
cd "$ROOT"

if [ $# -gt 0 ]; then
  # Only pinyin-cli and what it needs, the build's progress on standard error: standard
  # output is the pinyin alone.
  echo "Building pinyin-cli in build/linux (the first time takes a minute or two)..." >&2
  cmake --preset linux -S "$ROOT" >/dev/null
  cmake --build --preset linux -j "$(nproc)" --target pinyin-cli >&2
  exec "$ROOT/build/linux/bin/pinyin-cli" "$@"
fi

configure_and_build windows-x86 >/dev/null
build=$ROOT/build/windows-x86
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Starting the 32-bit pinyin-lookup.exe under Wine on $DISPLAY"
  PINYIN_DISPLAY=$DISPLAY exec "$build/wine-run" "$build/bin/pinyin-lookup.exe"
fi
echo "No display: running pinyin-lookup.exe on a virtual display with a sample."
shot=$(tools/make_screenshot.sh "$build/pinyin-lookup.png")
echo "Screenshot of the window after a lookup: $shot"
