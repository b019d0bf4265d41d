#!/bin/bash
# The library measured as programs use it:
#   - sentence by sentence: fortunes-zh's sentences of 10 to 40 characters, each converted
#     by words in a call of its own through the C API (library-bench), against
#     @napi-rs/pinyin 1.8.0's pinyinString (segment: true, segmenter: 'phrase') called
#     sentence by sentence inside one node process on the same sentences; calls a second,
#     the best of five passes, in rounds taken in turn;
#   - 20 MiB in one call into a buffer of the bound (the best of three calls, as a program
#     reusing its buffer makes them; the first, into a buffer new to the process, apart),
#     against pinyin-cli as a whole process on the same file;
#   - a converter made and freed.
# Medians of the rounds. The peer is installed with npm into the build tree, never committed.
# Usage: tests/benchmarks/library_benchmark.sh [ROUNDS]   (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/setup.sh"
install_packages
configure_and_build linux >/dev/null
rounds=${1:-7}
source "$root/tests/benchmarks/bench_data.sh"
bench=$root/build/linux/bin/library-bench
cli=$root/build/linux/bin/pinyin-cli

sentences=$data/sentences.txt
python3 "$root/tests/benchmarks/sentences.py" "$data/unpacked/usr/share/games/fortunes/chinese" > "$sentences"
cat > "$peer/sentences.js" <<'JS'
const fs = require('fs');
const { pinyinString } = require('@napi-rs/pinyin');
const options = { style: 1, segment: true, segmenter: 'phrase' };
const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((line) => line.length > 0);
let best = Infinity;
for (let pass = 0; pass < 5; ++pass) {
  const start = process.hrtime.bigint();
  for (const line of lines) pinyinString(line, options);
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
}
console.log(`${lines.length} sentences, ${Math.round(lines.length / best)} calls a second`);
JS

echo "== $(wc -l < "$sentences") sentences of 10 to 40 characters, one call each; $rounds rounds"
python3 - "$rounds" "$bench" "$sentences" "$peer/sentences.js" "$cli" "$text" <<'PY'
import re, statistics, subprocess, sys, time
rounds, bench, sentences, peer, cli, text = int(sys.argv[1]), *sys.argv[2:]
def calls(command):
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return float(re.search(r"([0-9.]+) calls a second", out).group(1))
ours, theirs, whole, first, process = [], [], [], [], []
for _ in range(rounds):
    ours.append(calls([bench, "sentences", sentences]))
    theirs.append(calls(["node", peer, sentences]))
    out = subprocess.run([bench, "whole", text], capture_output=True, text=True, check=True).stdout
    whole.append(float(re.search(r"([0-9.]+) ms", out).group(1)))
    first.append(float(re.search(r"the first call ([0-9.]+) ms", out).group(1)))
    start = time.perf_counter()
    subprocess.run([cli, text], stdout=subprocess.DEVNULL, check=True)
    process.append((time.perf_counter() - start) * 1000)
print(f"C API: {statistics.median(ours):,.0f} calls a second; @napi-rs/pinyin: {statistics.median(theirs):,.0f} "
      f"-> {statistics.median(ours) / statistics.median(theirs):.1f}x "
      f"(per round {statistics.median(a / b for a, b in zip(ours, theirs)):.1f}x)")
print(f"20 MiB in one call: {statistics.median(whole):.1f} ms (the first call {statistics.median(first):.1f} ms); "
      f"pinyin-cli on it as a process: {statistics.median(process):.1f} ms -> "
      f"{statistics.median(whole) / statistics.median(process):.2f} of it "
      f"({statistics.median(first) / statistics.median(process):.2f} for the first call)")
PY
"$bench" make
