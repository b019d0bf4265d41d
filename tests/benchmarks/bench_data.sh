# Shared by the benchmarks: the text they measure on and the peer they measure against, made
# in the build tree on first use, never committed. Source it after setup.sh.
#   $data   the folder, build/linux/bench-data
#   $text   20 MiB of fortunes-zh's Chinese text (without its colour codes), repeated, cut
#           back to a whole line
#   $traditional  the same text in traditional characters, as Taiwan writes them
#           (tools/traditional_spelling.py)
#   $peer   @napi-rs/pinyin 1.8.0, installed with npm into $peer/node_modules
data=$ROOT/build/linux/bench-data
mkdir -p "$data"
text=$data/fortunes-zh-20mb.txt
if [ ! -f "$text" ]; then
  [ -d "$data/unpacked" ] || (cd "$data" && apt-get download fortunes-zh >/dev/null 2>&1 && dpkg-deb -x fortunes-zh_*.deb unpacked)
  python3 - "$data/unpacked/usr/share/games/fortunes/chinese" > "$text" <<'PY'
import re, sys
one = re.sub(rb"\x1b\[[0-9;]*m", b"", open(sys.argv[1], "rb").read())
data = (one * (20 * 2**20 // len(one) + 1))[:20 * 2**20]
sys.stdout.buffer.write(data[:data.rindex(b"\n") + 1])
PY
fi
traditional=$data/fortunes-zh-20mb-traditional.txt
if [ ! -f "$traditional" ]; then
  python3 - "$ROOT" "$data/unpacked/usr/share/games/fortunes/chinese" > "$traditional" <<'PY'
import os, re, sys
sys.path.insert(0, os.path.join(sys.argv[1], "tools"))
from traditional_spelling import Spelling, fetch
one = re.sub(r"\x1b\[[0-9;]*m", "", open(sys.argv[2], "rb").read().decode("utf-8", "replace"))
one = Spelling(fetch(os.path.join(sys.argv[1], "build", "opencc-js")), "taiwan").convert(one).encode()
data = (one * (20 * 2**20 // len(one) + 1))[:20 * 2**20]
sys.stdout.buffer.write(data[:data.rindex(b"\n") + 1])
PY
fi
peer=$data/napi-pinyin
if [ ! -d "$peer/node_modules/@napi-rs/pinyin" ]; then
  mkdir -p "$peer" && (cd "$peer" && npm install --silent --no-save @napi-rs/pinyin@1.8.0 >/dev/null)
fi
