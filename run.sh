#!/bin/bash
# Builds pinyin-lookup and starts it. Installs what is missing first (as root).
# With arguments, they go to pinyin-cli: ./run.sh FILE... converts those files.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages
cd "$ROOT"
configure_and_build linux >/dev/null

cli=$ROOT/build/linux/bin/pinyin-cli
if [ $# -gt 0 ]; then
  exec "$cli" "$@"
fi
sample='中国人民，你好！拼音字典查询工具。'
echo "$sample"
echo "$sample" | "$cli"
