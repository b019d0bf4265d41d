#!/bin/bash
# The release zip as a user downloads it: `cpack --preset windows-x86` makes it beside its
# SHA-256 sum; it holds the two programs as built and tested, and the three texts. And the
# zip for Windows developers, `cpack --preset windows-x86-dev`: the library as built.
# usage: tests/package_test.sh   (after the windows-x86 build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows-x86
cd "$root"
rm -rf "$build/package"
cpack --preset windows-x86 >/dev/null
version=$(sed -n 's/^#define PINYIN_VERSION "\(.*\)"$/\1/p' "$build/generated/version.h")
name=pinyin-lookup-$version-win32
zip=$build/package/$name.zip
[ -f "$zip" ] || { echo "FAIL no $zip"; exit 1; }
(cd "$build/package" && sha256sum -c --quiet "$name.zip.sha256") || { echo "FAIL the sum file does not match"; exit 1; }
python3 - "$zip" "$name" "$build/bin" <<'PY'
import sys, zipfile
zip_path, name, bin_dir = sys.argv[1:]
wanted = ["pinyin-lookup.exe", "pinyin-cli.exe", "README.txt", "LICENSE", "THIRD-PARTY-NOTICES"]
with zipfile.ZipFile(zip_path) as z:
    files = sorted(n[len(name) + 1:] for n in z.namelist() if not n.endswith("/"))
    assert files == sorted(wanted), f"the zip holds {files}"
    for exe in wanted[:2]:
        assert z.read(f"{name}/{exe}") == open(f"{bin_dir}/{exe}", "rb").read(), f"{exe} is not the one built"
    readme = z.read(f"{name}/README.txt").decode("utf-8-sig")
    assert "\r\n" in readme and "查拼音" in readme and "pinyin-cli" in readme, "README.txt is not the Windows one"
print(f"ok   {zip_path.rsplit('/', 1)[1]}: " + ", ".join(wanted) + "; SHA-256 sum matches")
PY

# The zip for Windows developers: the library as built, whose DLL exports the C calls alone,
# and a program built against what the zip holds (the README's C example) runs under Wine.
cpack --preset windows-x86-dev >/dev/null
dev_name=pinyin-lookup-dev-$version-win32
dev_zip=$build/package/$dev_name.zip
(cd "$build/package" && sha256sum -c --quiet "$dev_name.zip.sha256") || { echo "FAIL the developers' sum file does not match"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && unzip -q "$dev_zip")
dev=$unpacked/$dev_name
for file in bin/libpinyin-lookup.dll lib/libpinyin-lookup.dll.a lib/libpinyin-lookup.a lib/pinyin-lookup.def \
            include/pinyin_lookup.h lib/pkgconfig/pinyin-lookup.pc lib/cmake/PinyinLookup/PinyinLookupConfig.cmake \
            LICENSE THIRD-PARTY-NOTICES; do
  [ -f "$dev/$file" ] || { echo "FAIL $dev_name.zip lacks $file"; exit 1; }
done
cmp -s "$dev/bin/libpinyin-lookup.dll" "$build/bin/libpinyin-lookup.dll" || { echo "FAIL the DLL is not the one built"; exit 1; }
exports=$(i686-w64-mingw32-objdump -p "$dev/bin/libpinyin-lookup.dll" | sed -n '/Ordinal\/Name Pointer/,/^$/p' | awk '/^\t\[/ {print $NF}')
others=$(grep -v '^pinyin_lookup_' <<<"$exports" || true)
[ -n "$exports" ] && [ -z "$others" ] || { echo "FAIL the DLL exports more than the C calls: $others"; exit 1; }
python3 tests/readme_examples.py README.md "$unpacked"
i686-w64-mingw32-gcc -std=c99 -Wall -Werror -I"$dev/include" "$unpacked/example.c" -L"$dev/lib" -lpinyin-lookup \
  -o "$dev/bin/example.exe"
"$build/wine-run" "$dev/bin/example.exe" > "$unpacked/example.out" 2>/dev/null
tr -d '\r' < "$unpacked/example.out" | cmp -s - "$unpacked/example.c.expected" ||
  { echo "FAIL the README's C example built against $dev_name.zip printed: $(cat "$unpacked/example.out")"; exit 1; }
echo "ok   $dev_name.zip: the DLL as built, exporting $(wc -l <<<"$exports") C calls and nothing else, its import and static libraries, the header; the README's C example built against it runs under Wine"
