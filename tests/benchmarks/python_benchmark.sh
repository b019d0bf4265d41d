#!/bin/bash
# The Python module measured against the C library it carries, one thread, in turns:
#   - sentence by sentence: fortunes-zh's sentences of 10 to 40 characters, each converted
#     by words in a call of its own: pinyin_lookup.convert(sentence) against the C API
#     (library-bench); calls a second, the best of five passes;
#   - 20 MiB in one call: pinyin_lookup.convert(text) against pinyin_lookup_convert into a
#     buffer of the bound (library-bench whole), each the best of three calls;
#   - `import pinyin_lookup` and a Converter made, in a fresh interpreter.
# Medians of the rounds. Usage: tests/benchmarks/python_benchmark.sh [ROUNDS]   (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/setup.sh"
install_packages
configure_and_build linux >/dev/null
rounds=${1:-7}
source "$root/tests/benchmarks/bench_data.sh"
bench=$root/build/linux/bin/library-bench
sentences=$data/sentences.txt
python3 "$root/tests/benchmarks/sentences.py" "$data/unpacked/usr/share/games/fortunes/chinese" > "$sentences"

PYTHONPATH=$root/build/linux/python /usr/bin/python3 - "$rounds" "$bench" "$sentences" "$text" <<'PY'
import re, statistics, subprocess, sys, time
import pinyin_lookup
rounds, bench, sentences, text_path = int(sys.argv[1]), *sys.argv[2:]
lines = [line for line in open(sentences, encoding="utf-8").read().split("\n") if line]
text = open(text_path, encoding="utf-8").read()

def python_calls():
    best = min(timed(lambda: [pinyin_lookup.convert(line) for line in lines]) for _ in range(5))
    return len(lines) / best

def timed(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start

def c_calls():
    out = subprocess.run([bench, "sentences", sentences], capture_output=True, text=True, check=True).stdout
    return float(re.search(r"([0-9.]+) calls a second", out).group(1))

def c_whole():
    out = subprocess.run([bench, "whole", text_path], capture_output=True, text=True, check=True).stdout
    return float(re.search(r"([0-9.]+) ms", out).group(1)) / 1000

ours, theirs, whole, c = [], [], [], []
for _ in range(rounds):
    ours.append(python_calls())
    theirs.append(c_calls())
    whole.append(min(timed(lambda: pinyin_lookup.convert(text)) for _ in range(3)))
    c.append(c_whole())
print(f"{len(lines)} sentences: Python {statistics.median(ours):,.0f} calls a second, the C API "
      f"{statistics.median(theirs):,.0f} -> {statistics.median(ours) / statistics.median(theirs):.2f} of it")
print(f"{len(text):,} characters in one call: Python {statistics.median(whole) * 1000:.1f} ms, the C API "
      f"{statistics.median(c) * 1000:.1f} ms -> {statistics.median(whole) / statistics.median(c):.2f}x")
PY
for _ in 1 2 3 4 5 6 7; do
  PYTHONPATH=$root/build/linux/python /usr/bin/python3 -c '
import time; start = time.perf_counter()
import pinyin_lookup; pinyin_lookup.Converter()
print(round((time.perf_counter() - start) * 1000, 2))'
done | sort -n | sed -n 4p | sed 's/^/import pinyin_lookup and a Converter made: /; s/$/ ms (median of 7)/'
