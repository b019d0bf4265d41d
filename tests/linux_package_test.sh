#!/bin/bash
# pinyin-cli installed as commands are on Linux: `cmake --install` into a prefix (the command
# runs from there; its manual page names every option --help names), and the four Debian
# packages, libpinyin-lookup0, libpinyin-lookup-dev, pinyin-cli and python3-pinyin-lookup
# (their contents, fields and dependencies; installed with apt-get, used, and removed again
# where this runs as root; lintian with no error or warning). Run from the source tree after
# the linux build.
set -euo pipefail
cd "$(dirname "$0")/.."
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
version=$(sed -n 's/^project(pinyin-lookup VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install build/linux --prefix "$prefix" >/dev/null
if [ "$("$prefix/bin/pinyin-cli" -t 行走)" = "xíng zǒu " ]; then ok "installed in bin/ and runs"; else fail "the installed command"; fi
manual=$prefix/share/man/man1/pinyin-cli.1.gz
[ -f "$manual" ] && ok "manual page in share/man/man1" || fail "no manual page at $manual"
[ -f "$prefix/share/doc/pinyin-cli/copyright" ] && ok "copyright file" || fail "no copyright file"

# The manual page and --help name the same options.
options_in() { grep -oE '(^|[ ,])(-t|--[a-z-]+)' | tr -d ' ,' | sort -u; }
"$prefix/bin/pinyin-cli" --help | sed -n '/^  -/p' | options_in > "$prefix/help.options"
zcat "$manual" | sed 's/\\-/-/g; s/\\f[BIR]//g' | sed -n '/^\.SH OPTIONS/,/^\.SH EXIT/p' | grep -v '^\.' | options_in > "$prefix/manual.options"
sort -u -o "$prefix/manual.options" "$prefix/manual.options"
if diff "$prefix/help.options" "$prefix/manual.options" >/dev/null; then
  ok "manual page and --help name the same $(wc -l < "$prefix/help.options") options"
else
  fail "manual page and --help differ: $(diff "$prefix/help.options" "$prefix/manual.options" | grep '^[<>]' | tr '\n' ' ')"
fi

rm -rf build/linux/package
cpack --preset linux >/dev/null
architecture=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
library=build/linux/package/libpinyin-lookup0_${version}_$architecture.deb
development=build/linux/package/libpinyin-lookup-dev_${version}_$architecture.deb
cli=build/linux/package/pinyin-cli_${version}_$architecture.deb
python=build/linux/package/python3-pinyin-lookup_${version}_$architecture.deb
python_version=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
# holds PACKAGE FILE...
holds() {
  local package=$1 contents file
  shift
  contents=$(dpkg-deb -c "$package" | awk '{print $6}')
  for file in "$@"; do
    grep -qx "$file" <<<"$contents" && ok "$(basename "$package") holds $file" || fail "$(basename "$package") lacks $file"
  done
}
holds "$library" ./usr/lib/$multiarch/libpinyin-lookup.so.$version ./usr/lib/$multiarch/libpinyin-lookup.so.0 \
  ./usr/share/doc/libpinyin-lookup0/copyright
holds "$development" ./usr/include/pinyin_lookup.h ./usr/lib/$multiarch/libpinyin-lookup.so \
  ./usr/lib/$multiarch/libpinyin-lookup.a ./usr/lib/$multiarch/pkgconfig/pinyin-lookup.pc \
  ./usr/lib/$multiarch/cmake/PinyinLookup/PinyinLookupConfig.cmake ./usr/share/doc/libpinyin-lookup-dev/copyright
holds "$cli" ./usr/bin/pinyin-cli ./usr/share/man/man1/pinyin-cli.1.gz ./usr/share/doc/pinyin-cli/copyright
module=./usr/lib/python3/dist-packages/pinyin_lookup
holds "$python" $module/__init__.py $module/__init__.pyi $module/py.typed \
  $module/_pinyin_lookup.$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("SOABI"))').so \
  ./usr/share/doc/python3-pinyin-lookup/copyright
# field PACKAGE NAME PATTERN
field() {
  dpkg-deb -f "$1" "$2" | grep -qE "$3" && ok "$(basename "$1"): $2 matches $3" || fail "$(basename "$1"): $2 is '$(dpkg-deb -f "$1" "$2")'"
}
field "$library" Section '^libs$'
field "$library" Depends '^libc6 '
field "$development" Section '^libdevel$'
field "$development" Depends "^libpinyin-lookup0 \(= $version\)$"
field "$cli" Depends "libpinyin-lookup0 \(= $version\)"
field "$python" Section '^python$'
field "$python" Depends "^python3 \(>= $python_version~\), python3 \(<< "
for package in "$library" "$development" "$cli" "$python"; do
  field "$package" Version "^$version$"
  field "$package" Maintainer '.'
  field "$package" Description '.'
done
dpkg-deb -I "$library" shlibs | grep -qx "libpinyin-lookup 0 libpinyin-lookup0 (>= $version)" && ok "shlibs" || fail "shlibs"
dpkg-deb -I "$library" triggers | grep -qx "activate-noawait ldconfig" && ok "ldconfig trigger" || fail "no ldconfig trigger"

if [ "$(id -u)" = 0 ] && ! dpkg -s pinyin-cli libpinyin-lookup0 libpinyin-lookup-dev python3-pinyin-lookup >/dev/null 2>&1; then
  apt-get install -y -qq "./$library" "./$development" "./$cli" "./$python" >/dev/null 2>&1 ||
    fail "apt-get install the four packages"
  [ "$(/usr/bin/pinyin-cli -t 长城)" = "cháng chéng " ] && ok "installed by apt-get: /usr/bin/pinyin-cli" || fail "the command apt-get installed"
  imported=$(cd / && /usr/bin/python3 -c 'import pinyin_lookup; print(pinyin_lookup.__file__, pinyin_lookup.convert("长城"))')
  [ "$imported" = "/usr/lib/python3/dist-packages/pinyin_lookup/__init__.py cháng chéng " ] &&
    ok "installed by apt-get: import pinyin_lookup" || fail "the module apt-get installed: $imported"
  work=$(mktemp -d)
  python3 tests/readme_examples.py README.md "$work"
  if cc -std=c99 "$work/example.c" $(pkg-config --cflags --libs pinyin-lookup) -o "$work/example" &&
     "$work/example" | cmp -s - "$work/example.c.expected"; then
    ok "the README's C example builds against the installed packages and runs"
  else
    fail "the README's C example against the installed packages"
  fi
  rm -rf "$work"
  apt-get remove -y -qq pinyin-cli libpinyin-lookup-dev libpinyin-lookup0 python3-pinyin-lookup >/dev/null 2>&1 ||
    fail "apt-get remove"
  if [ ! -e /usr/bin/pinyin-cli ] && [ ! -e /usr/include/pinyin_lookup.h ] && [ ! -e /usr/lib/$multiarch/libpinyin-lookup.so.0 ] &&
     [ ! -e /usr/lib/python3/dist-packages/pinyin_lookup ] &&
     ! dpkg -l pinyin-cli libpinyin-lookup0 libpinyin-lookup-dev python3-pinyin-lookup 2>/dev/null | grep -q '^ii'; then
    ok "removed cleanly"
  else
    fail "apt-get remove left files or packages behind"
  fi
else
  echo "skip apt-get install and remove (not root, or the packages are installed already)"
fi
if command -v lintian >/dev/null; then
  for package in "$library" "$development" "$cli" "$python"; do
    lintian --tag-display-limit 0 "$package" 2>/dev/null | tee "$prefix/lintian" || true
    grep -qE '^[EW]:' "$prefix/lintian" && fail "lintian: errors or warnings on $(basename "$package")" ||
      ok "lintian: no error or warning on $(basename "$package")"
  done
else
  fail "lintian is not installed"
fi

[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "All Linux package checks passed."
