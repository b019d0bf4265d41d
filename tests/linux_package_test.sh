#!/bin/bash
# pinyin-cli installed as commands are on Linux: `cmake --install` into a prefix (the command
# runs from there; its manual page names every option --help names), and the Debian package
# (its contents and fields; installed with apt-get and removed again where this runs as root;
# lintian's verdict where lintian is present). Run from the source tree after the linux build.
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

cpack --preset linux >/dev/null
package=build/linux/package/pinyin-cli_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] && ok "package $package" || { fail "no package $package"; exit 1; }
contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for file in ./usr/bin/pinyin-cli ./usr/share/man/man1/pinyin-cli.1.gz ./usr/share/doc/pinyin-cli/copyright; do
  grep -qx "$file" <<<"$contents" && ok "package holds $file" || fail "package lacks $file"
done
for field in "Package: pinyin-cli" "Version: $version" "Architecture: $(dpkg --print-architecture)" "Maintainer: " "Depends: " "Description: "; do
  dpkg-deb -f "$package" | grep -q "^$field" && ok "field $field" || fail "no field $field"
done

if [ "$(id -u)" = 0 ] && ! dpkg -s pinyin-cli >/dev/null 2>&1; then
  apt-get install -y -qq "./$package" >/dev/null 2>&1 || fail "apt-get install ./$package"
  [ "$(/usr/bin/pinyin-cli -t 长城)" = "cháng chéng " ] && ok "installed by apt-get: /usr/bin/pinyin-cli" || fail "the command apt-get installed"
  apt-get remove -y -qq pinyin-cli >/dev/null 2>&1 || fail "apt-get remove pinyin-cli"
  if [ ! -e /usr/bin/pinyin-cli ] && [ ! -e /usr/share/man/man1/pinyin-cli.1.gz ] && ! dpkg -s pinyin-cli 2>/dev/null | grep -q '^Status: install'; then
    ok "removed cleanly"
  else
    fail "apt-get remove left files or the package behind"
  fi
else
  echo "skip apt-get install and remove (not root, or pinyin-cli already installed)"
fi
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$package" 2>/dev/null | tee "$prefix/lintian" || true
  grep -q '^E:' "$prefix/lintian" && fail "lintian reports errors" || ok "lintian: no errors"
else
  echo "skip lintian (not installed)"
fi

[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "All Linux package checks passed."
