#!/bin/bash
# pinyin-cli on a 1 GiB input stream made on the fly: the output is right and the memory
# stays bounded whatever the input's size. Usage: cli_gigabyte_test.sh PINYIN_CLI SOURCE_DIR
set -eu  # no pipefail: `yes` ends by SIGPIPE
export LC_ALL=C  # lengths in bytes
cli=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Checks a run whose output's md5sum is in $work/got and peak RSS in $work/peak (KiB): the
# output must be $work/want's, the peak at most LIMIT_KB. Usage: check WHAT LIMIT_KB
check() {
  local peak_kb
  peak_kb=$(cat "$work/peak")
  if ! cmp -s "$work/got" "$work/want"; then
    echo "FAIL $1: the output differs from the one expected"; exit 1
  fi
  if [ "$peak_kb" -gt "$2" ]; then
    echo "FAIL $1: peak RSS ${peak_kb} KiB is not bounded"; exit 1
  fi
  echo "ok   $1: output right, peak RSS ${peak_kb} KiB"
}

# One line of heads, punctuation, Latin text, pinyin and a byte that is not UTF-8.
line=$(printf '中国人民，Pokémon 第3章。nǐ hǎo \377丆')
expected=$(printf '%s' "$line" | python3 "$source_dir/tests/reference_pinyin.py" --set-apart "$source_dir/script/pinyin_table.txt")
lines=$(( (1 << 30) / (${#line} + 1) + 1 ))

/usr/bin/time -f '%M' -o "$work/peak" "$cli" < <(yes "$line" | head -n "$lines") | md5sum > "$work/got"
yes "$expected" | head -n "$lines" | md5sum > "$work/want"
# A few block buffers and the table: far below the input's size.
check "1 GiB, $lines lines, $(( lines * (${#line} + 1) )) bytes" 65536

# 32 MiB of Chinese with no punctuation, read by words: once a run that words cross
# everywhere (一一…), once a sentence over and over. Memory stays as small as for short runs.
for unit in 一 银行在南京市长江大桥; do
  expected_unit=$(printf '%s' "$unit" | "$cli")
  count=$(( (32 << 20) / ${#unit} ))
  /usr/bin/time -f '%M' -o "$work/peak" "$cli" < <(yes "$unit" | tr -d '\n' | head -c $(( count * ${#unit} ))) | md5sum > "$work/got"
  yes "$expected_unit" | tr -d '\n' | head -c $(( count * ${#expected_unit} )) | md5sum > "$work/want"
  check "$unit x $count in one run" 16384
done

# A separator of 100 KB between readings (after each, per character): the output is a
# hundred thousand times the input, and what is held of it stays bounded, in a run of 3,000
# heads with no punctuation too. The output is the one with spaces, each space between two
# readings made the separator (each space, per character).
separator=$(head -c 100000 /dev/zero | tr '\0' '-')
{ for i in $(seq 300); do printf '银行在南京市长江大桥'; done; printf '，\n'
  for i in $(seq 20); do printf '他很快地跑了。\n'; done; } > "$work/runs.txt"
for options in "" "--all" "--per-character"; do
  /usr/bin/time -f '%M' -o "$work/peak" "$cli" $options --separator="$separator" "$work/runs.txt" | md5sum > "$work/got"
  if [ "$options" = --per-character ]; then
    "$cli" $options "$work/runs.txt" | sed "s/ /$separator/g" | md5sum > "$work/want"
  else
    "$cli" $options "$work/runs.txt" | sed -e 's/ \([，。]\)/\1/g' -e "s/ /$separator/g" | md5sum > "$work/want"
  fi
  check "a 100 KB separator ($options)" 65536
done
