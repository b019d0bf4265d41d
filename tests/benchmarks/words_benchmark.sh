#!/bin/bash
# Reading by words, measured: how often the marked character of a polyphone set is read
# right (by words and --per-character), in simplified and in traditional characters; the
# speed of pinyin-cli against @napi-rs/pinyin 1.8.0 with segment: true, segmenter: 'phrase'
# (the fastest converter we know that reads by words), each as a whole process on the same
# 20 MiB of Chinese text (fortunes-zh's text repeated), simplified and traditional; start-up
# (ten characters, by words against --per-character); peak memory.
# The peer is installed with npm into the build tree, never committed.
# Usage: tests/benchmarks/words_benchmark.sh [RUNS] [SET_DIR]   (default 15, ../shared/data/cpp-dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/setup.sh"
install_packages
configure_and_build linux >/dev/null
runs=${1:-15}
set_dir=${2:-$root/../shared/data/cpp-dev}
cli=$root/build/linux/bin/pinyin-cli
source "$root/tests/benchmarks/bench_data.sh"

echo "== accuracy on $set_dir"
python3 "$root/tests/benchmarks/polyphone_accuracy.py" "$cli" "$set_dir"
echo "== the same in traditional characters (Taiwan's standard)"
python3 "$root/tests/benchmarks/polyphone_accuracy.py" --script taiwan "$cli" "$set_dir"

# The peer's two ways to a text: one string (pinyinString), or an array of syllables joined.
cat > "$peer/convert.js" <<'JS'
const fs = require('fs');
const { pinyin, pinyinString } = require('@napi-rs/pinyin');
const options = { style: 1, segment: true, segmenter: 'phrase' };
const text = fs.readFileSync(process.argv[3]);
const out = process.argv[2] === 'string' ? pinyinString(text, options) : pinyin(text.toString(), options).join(' ');
fs.writeSync(1, out);
JS
ten=$data/ten.txt
printf '南京市长江大桥很长。\n' > "$ten"

echo "== $(wc -c < "$text") bytes of Chinese text, whole processes, output to /dev/null; medians of $runs runs, interleaved"
python3 - "$runs" "$cli" "$text" "$peer/convert.js" "$ten" "$traditional" <<'PY'
import statistics, subprocess, sys, time
runs, cli, text, peer, ten, traditional = int(sys.argv[1]), *sys.argv[2:]
commands = {
    "pinyin-cli (by words)": [cli, text],
    "pinyin-cli --per-character": [cli, "--per-character", text],
    "@napi-rs/pinyin pinyinString": ["node", peer, "string", text],
    "@napi-rs/pinyin pinyin().join": ["node", peer, "array", text],
    "traditional: pinyin-cli (by words)": [cli, traditional],
    "traditional: @napi-rs/pinyin pinyinString": ["node", peer, "string", traditional],
    "start-up: ten characters by words": [cli, ten],
    "start-up: ten characters --per-character": [cli, "--per-character", ten],
}
times = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append(time.perf_counter() - start)
median = {name: statistics.median(values) * 1000 for name, values in times.items()}
for name, ms in median.items():
    print(f"{name}: {ms:.1f} ms")
ours = median["pinyin-cli (by words)"]
print(f"speed: {median['@napi-rs/pinyin pinyinString'] / ours:.1f}x pinyinString, "
      f"{median['@napi-rs/pinyin pinyin().join'] / ours:.1f}x pinyin().join")
print(f"traditional speed: {median['traditional: @napi-rs/pinyin pinyinString'] / median['traditional: pinyin-cli (by words)']:.1f}x pinyinString")
print(f"start-up: by words / --per-character = "
      f"{median['start-up: ten characters by words'] / median['start-up: ten characters --per-character']:.2f}")
PY

echo "== peak memory (maximum resident set)"
for options in "" "--per-character"; do
  /usr/bin/time -f "pinyin-cli $options on 20 MiB: %M KiB" "$cli" $options "$text" > /dev/null
done
/usr/bin/time -f "pinyin-cli on the 20 MiB in traditional characters: %M KiB" "$cli" "$traditional" > /dev/null
/usr/bin/time -f "@napi-rs/pinyin pinyinString on 20 MiB: %M KiB" node "$peer/convert.js" string "$text" > /dev/null
python3 -c 'import sys; sys.stdout.buffer.write("南京市长江大桥".encode() * (32 * 2**20 // 21))' > "$data/no-punctuation.txt"
/usr/bin/time -f "pinyin-cli on 32 MiB of Chinese without punctuation: %M KiB" "$cli" "$data/no-punctuation.txt" > /dev/null
ls -l "$cli" | awk '{print "pinyin-cli: " $5 " bytes"}'
