#!/bin/bash
# Takes a picture of pinyin-lookup's window after a lookup: the 32-bit release under
# Wine on a virtual display, with a CJK font so that every caption reads.
# usage: tools/make_screenshot.sh [OUT.png]   (default: docs/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/setup.sh"
install_packages
out=${1:-$root/docs/screenshot.png}
mkdir -p "$(dirname "$out")"
configure_and_build windows-x86 >/dev/null

build=$root/build/windows-x86
unset PINYIN_DISPLAY
# To a file, not a pipe: the window, which stays open, would hold a pipe open.
place=$(mktemp)
"$build/wine-run" "$build/bin/show-sample.exe" > "$place"
read -r left top width height < <(tr -d '\r' < "$place")
rm -f "$place"
sleep 0.5  # let the window finish painting
shot=$(mktemp --suffix=.png)
DISPLAY=$(cat "$build/wineprefix.display") /usr/bin/import -window root "$shot"
/usr/bin/convert "$shot" -crop "${width}x${height}+${left}+${top}" +repage "$out"
rm -f "$shot"
stop_wine windows-x86
echo "$out"
