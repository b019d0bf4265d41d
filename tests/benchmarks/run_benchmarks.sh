#!/bin/bash
# Measures the native routine and pinyin-cli (in each of its outputs) on about 1 MB of
# real Chinese text, and one conversion through the script hosts (Duktape; the Script
# Control's JScript under Wine, 64-bit and 32-bit) on its first 100, 1,000 and 10,000
# characters. The text is the "chinese" file of Debian's fortunes-zh, fetched into the
# build tree (never committed), without its terminal colour codes.
# Usage: tests/benchmarks/run_benchmarks.sh [pinyin-bench flags]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/setup.sh"
install_packages
configure_and_build linux >/dev/null

data=$root/build/linux/bench-data
text=$data/fortunes-zh-1mb.txt
if [ ! -f "$text" ]; then
  mkdir -p "$data"
  (cd "$data" && apt-get download fortunes-zh >/dev/null 2>&1 && dpkg-deb -x fortunes-zh_*.deb unpacked)
  # The first MiB, cut back to a whole line.
  python3 - "$data/unpacked/usr/share/games/fortunes/chinese" > "$text" <<'PY'
import re, sys
data = re.sub(rb"\x1b\[[0-9;]*m", b"", open(sys.argv[1], "rb").read())[:1048576]
sys.stdout.buffer.write(data[:data.rindex(b"\n") + 1])
PY
fi

bin=$root/build/linux/bin
"$bin/pinyin-bench" "$text" --benchmark_repetitions=15 --benchmark_report_aggregates_only=true "$@"

# pinyin-cli as a whole process, start to exit, on the same file.
python3 - "$bin/pinyin-cli" "$text" <<'PY'
import statistics, subprocess, sys, time
cli, text = sys.argv[1], sys.argv[2]
times = []
for _ in range(41):
    with open(text, "rb") as source:
        start = time.perf_counter()
        subprocess.run([cli], stdin=source, stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
empty = []
for _ in range(41):
    start = time.perf_counter()
    subprocess.run([cli], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    empty.append(time.perf_counter() - start)
print(f"pinyin-cli on {text}: median {statistics.median(times) * 1000:.2f} ms over {len(times)} runs "
      f"(empty input: {statistics.median(empty) * 1000:.2f} ms)")
PY

echo "== one conversion through the script host: Duktape (linux)"
"$bin/host-bench" "$text"

echo "== one conversion through the script host: the Script Control's JScript under Wine (windows-x64)"
configure_and_build windows-x64 >/dev/null
"$root/build/windows-x64/wine-run" "$root/build/windows-x64/bin/host-bench.exe" "$text"
stop_wine windows-x64

echo "== the same through the 32-bit Script Control, as the release runs (windows-x86)"
configure_and_build windows-x86 >/dev/null
"$root/build/windows-x86/wine-run" "$root/build/windows-x86/bin/host-bench.exe" "$text"
stop_wine windows-x86
