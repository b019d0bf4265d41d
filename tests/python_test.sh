#!/bin/bash
# The Python module: its tests (pytest, Debian's) on the module of the linux build; then
# installed as Python packages are, with pip into a fresh virtual environment (offline:
# --no-build-isolation --no-index, the build tools Debian's), imported from another
# directory and tested again there. Run from the source tree after the linux build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== the module of the linux build"
PYTHONPATH=$root/build/linux/python "$python" -m pytest -q -p no:cacheprovider "$root/tests/python"

echo "== pip install . into a fresh virtual environment"
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-build-isolation --no-index "$root"
cd "$work"
installed=$("$work/venv/bin/python" -c 'import pinyin_lookup; print(pinyin_lookup.__file__)')
case $installed in
  "$work/venv/"*) echo "ok   imported from the environment: $installed" ;;
  *) echo "FAIL pinyin_lookup was imported from $installed, not from the environment"; exit 1 ;;
esac
"$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$root/tests/python"
# Its C++ runtime and the library are linked in hidden: another module's cannot clash with them.
exports=$(nm -D --defined-only "$(dirname "$installed")"/_pinyin_lookup*.so | awk '{print $3}')
if [ "$exports" = PyInit__pinyin_lookup ]; then
  echo "ok   the installed module exports PyInit__pinyin_lookup alone"
else
  echo "FAIL the installed module exports $(echo "$exports" | wc -l) names: $(echo $exports | head -c 300)"
  exit 1
fi
echo "All Python module checks passed."
