#!/bin/bash
# The release zip as a user downloads it: `cpack --preset windows-x86` makes it beside its
# SHA-256 sum; it holds the two programs as built and tested, and the three texts.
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
