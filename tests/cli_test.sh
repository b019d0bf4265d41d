#!/bin/sh
# pinyin-cli end to end. Usage: cli_test.sh "RUNNER" PINYIN_CLI SOURCE_DIR VERSION, where
# RUNNER is what starts the program (empty on Linux, the Wine wrapper for a Windows build).
set -u
runner=$1
cli=$2
source_dir=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run() { $runner "$cli" "$@"; }

# expect NAME EXPECTED_FILE ACTUAL_FILE
expect() {
  if cmp -s "$2" "$3"; then
    echo "ok   $1"
  else
    echo "FAIL $1"; echo "  expected: $(od -c "$2" | head -5)"; echo "  actual:   $(od -c "$3" | head -5)"
    failures=$((failures + 1))
  fi
}

# expect_status NAME EXPECTED ACTUAL
expect_status() {
  if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: exit status $3, expected $2"; failures=$((failures + 1)); fi
}

# expect_mentions NAME FILE TEXT
expect_mentions() {
  if grep -q -- "$3" "$2"; then echo "ok   $1"; else echo "FAIL $1: no '$3' in: $(cat "$2")"; failures=$((failures + 1)); fi
}

printf '中国\n' > "$work/a.txt"
printf '你好，世界！' > "$work/b.txt"
printf 'zhōng guó \n' > "$work/a.expected"
printf 'nǐ hǎo ，shì jiè ！' > "$work/b.expected"

run "$work/a.txt" > "$work/out"; status=$?
expect "a file" "$work/a.expected" "$work/out"
expect_status "a file: status" 0 "$status"

cat "$work/a.expected" "$work/b.expected" > "$work/ab.expected"
run "$work/a.txt" "$work/b.txt" > "$work/out"
expect "two files in order" "$work/ab.expected" "$work/out"

run < "$work/b.txt" > "$work/out"
expect "standard input" "$work/b.expected" "$work/out"

cat "$work/a.expected" "$work/b.expected" "$work/a.expected" > "$work/aba.expected"
run "$work/a.txt" - "$work/a.txt" < "$work/b.txt" > "$work/out"
expect "- reads standard input among files" "$work/aba.expected" "$work/out"

run "$work/a.txt" "$work/missing.txt" "$work/b.txt" > "$work/out" 2> "$work/err"; status=$?
expect "a missing file: the good files converted" "$work/ab.expected" "$work/out"
expect_status "a missing file: status" 1 "$status"
expect_mentions "a missing file: named" "$work/err" "missing.txt"

mkdir "$work/folder"
run "$work/folder" "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
expect "a directory: the good file converted" "$work/a.expected" "$work/out"
expect_status "a directory: status" 1 "$status"
expect_mentions "a directory: named" "$work/err" "folder"

# Invalid UTF-8 passes through byte for byte; heads around it are still converted.
printf '\377\344\270 \344\270\255\355\240\200\300\257\344' > "$work/bad.txt"
printf '\377\344\270 zhōng \355\240\200\300\257\344' > "$work/bad.expected"
run "$work/bad.txt" > "$work/out"
expect "invalid UTF-8 kept" "$work/bad.expected" "$work/out"

# A large input, far beyond one read block, with heads across every block boundary.
line='中国人民，Pokémon 第3章。'
expected_line='zhōng guó rén mín ，Pokémon dì 3 zhāng 。'
i=0; : > "$work/big.txt"; : > "$work/big.expected"
while [ $i -lt 14 ]; do printf '%s\n' "$line" >> "$work/big.txt"; printf '%s\n' "$expected_line" >> "$work/big.expected"; i=$((i + 1)); done
for round in 1 2 3 4 5 6 7 8 9 10 11 12; do
  cat "$work/big.txt" "$work/big.txt" > "$work/big2.txt"; mv "$work/big2.txt" "$work/big.txt"
  cat "$work/big.expected" "$work/big.expected" > "$work/big2.txt"; mv "$work/big2.txt" "$work/big.expected"
done
run "$work/big.txt" > "$work/out"
expect "a large input ($(wc -c < "$work/big.txt") bytes)" "$work/big.expected" "$work/out"

# The large file as standard input, its first line read before: converted from there, and
# left at its end for what reads after.
{ dd bs="$(head -n 1 "$work/big.txt" | wc -c)" count=1 of=/dev/null 2> /dev/null; run > "$work/out"; cat > "$work/after"; } < "$work/big.txt"
tail -n +2 "$work/big.expected" > "$work/rest.expected"
expect "a large standard input, part read before" "$work/rest.expected" "$work/out"
: > "$work/nothing"
expect "a large standard input: nothing left after" "$work/nothing" "$work/after"

# A large file cut short by another program while it is converted (here while the output
# waits on a pipe no one reads yet): the loss is reported and the status says so.
if [ -z "$runner" ]; then
  cp "$work/big.txt" "$work/shrinking.txt"
  python3 - "$cli" "$work/shrinking.txt" > "$work/shrunk" 2>&1 <<'PY'
import os, subprocess, sys
cli, path = sys.argv[1:]
process = subprocess.Popen([cli, path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
process.stdout.read(1)  # the output has begun: the file is open, its first part converted
os.truncate(path, 100000)
_, err = process.communicate()
print(process.returncode, err.decode())
PY
  expect_mentions "a large file cut short while converted: reported" "$work/shrunk" "could not be read"
  expect_mentions "a large file cut short while converted: status 1" "$work/shrunk" "^1 "
fi

# The large file in UTF-16, with its byte-order mark.
python3 -c 'import sys; sys.stdout.buffer.write(open(sys.argv[1], encoding="utf-8").read().encode("utf-16"))' "$work/big.txt" > "$work/big16.txt"
run "$work/big16.txt" > "$work/out"
expect "a large input in UTF-16" "$work/big.expected" "$work/out"

# A file that cannot be read among good ones: named, the others converted, status 1.
# (Root reads any file, so the program runs as nobody for this one.)
if [ -z "$runner" ]; then
  chmod 755 "$work"
  printf 'secret' > "$work/locked.txt"; chmod 000 "$work/locked.txt"; chmod 644 "$work/a.txt" "$work/b.txt"
  as_user=""
  if [ "$(id -u)" = 0 ]; then as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"; fi
  $as_user "$cli" "$work/a.txt" "$work/locked.txt" "$work/b.txt" > "$work/out" 2> "$work/err"; status=$?
  expect "an unreadable file: the good files converted" "$work/ab.expected" "$work/out"
  expect_status "an unreadable file: status" 1 "$status"
  expect_mentions "an unreadable file: named" "$work/err" "locked.txt"
  expect_mentions "an unreadable file: why" "$work/err" "Permission denied"
fi

# Several bad files at once: each is named.
run "$work/missing1.txt" "$work/a.txt" "$work/folder" "$work/missing2.txt" > "$work/out" 2> "$work/err"; status=$?
expect "bad files among good: the good one converted" "$work/a.expected" "$work/out"
expect_status "bad files among good: status" 1 "$status"
expect_mentions "bad files among good: the first named" "$work/err" "missing1.txt"
expect_mentions "bad files among good: the second named" "$work/err" "missing2.txt"

# A full disk: a clear message and status 1, never success.
run "$work/a.txt" > /dev/full 2> "$work/err"; status=$?
expect_status "a full disk: status" 1 "$status"
expect_mentions "a full disk: the message" "$work/err" "cannot write the output"

# A reader that goes away after 10 bytes: no message, no crash report, no success.
( run "$work/big.txt" 2> "$work/err"; echo $? > "$work/status" ) | head -c 10 > "$work/out"
status=$(cat "$work/status")
if [ "$status" != 0 ] && [ "$status" -lt 128 -o "$status" = 141 ] && [ ! -s "$work/err" ]; then
  echo "ok   a closed output: quiet, status $status"
else
  echo "FAIL a closed output: status $status, stderr: $(cat "$work/err")"; failures=$((failures + 1))
fi
head -c 10 "$work/big.expected" > "$work/head.expected"
expect "a closed output: the first bytes" "$work/head.expected" "$work/out"

# Standard input that is not text at all: copied through except its heads.
python3 -c '
import random, sys
random.seed(7)
data = bytearray(random.getrandbits(8) for _ in range(300000))
for at in range(0, len(data) - 3, 997):
    data[at:at + 3] = "中".encode()
sys.stdout.buffer.write(bytes(data))' > "$work/binary"
python3 "$source_dir/tests/reference_pinyin.py" "$source_dir/script/pinyin_table.txt" < "$work/binary" > "$work/binary.expected"
run --per-character < "$work/binary" > "$work/out"
expect "binary input: copied except its heads" "$work/binary.expected" "$work/out"

# Every tone style, with one reading per character or all: invalid UTF-8, the large input
# streamed across blocks, and binary input, each against the reference.
for options in "--tone=marks" "--tone=numbers" "--tone=none" "--all" "--all --tone=numbers" "--tone=none --all"; do
  for input in bad.txt big.txt binary; do
    # shellcheck disable=SC2086
    python3 "$source_dir/tests/reference_pinyin.py" "$source_dir/script/pinyin_table.txt" \
      --all-readings "$source_dir/script/pinyin_all_readings.txt" $options < "$work/$input" > "$work/styled.expected"
    # shellcheck disable=SC2086
    run --per-character $options "$work/$input" > "$work/out"
    expect "--per-character $options $input" "$work/styled.expected" "$work/out"
  done
done
run --tone numbers "$work/a.txt" > "$work/out"
printf 'zhong1 guo2 \n' > "$work/numbers.expected"
expect "--tone numbers (a separate value)" "$work/numbers.expected" "$work/out"
for bad in "--tone=pinyin" "--tone" "--script --all" "--script --tone=none"; do
  # shellcheck disable=SC2086
  run $bad "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
  expect_status "$bad: usage error" 2 "$status"
done

# --script converts in the system's script host and gives the native routine's output, as
# --per-character does: for the samples, invalid UTF-8, and every character of the head range.
python3 -c '
import sys
text = "".join(chr(c) for c in range(0x4E00, 0x9FA6)) + "\r\nPokémon 𠀀 nǐ hǎo，第3章。\n"
sys.stdout.buffer.write(text.encode("utf-8") + b"\xff\xe4\xb8")' > "$work/range.txt"
for input in a.txt b.txt bad.txt range.txt; do
  run --per-character "$work/$input" > "$work/native"
  run --script "$work/$input" > "$work/out"; status=$?
  expect "--script $input" "$work/native" "$work/out"
  expect_status "--script $input: status" 0 "$status"
done
run --per-character "$work/a.txt" "$work/b.txt" > "$work/native"
run --script "$work/a.txt" - < "$work/b.txt" > "$work/out"
expect "--script: a file and standard input" "$work/native" "$work/out"
run --script "$work/a.txt" "$work/missing.txt" > "$work/out" 2> "$work/err"; status=$?
expect "--script: a missing file: the good file converted" "$work/a.expected" "$work/out"
expect_status "--script: a missing file: status" 1 "$status"

# By default characters are read by words; --per-character gives the table's one reading.
printf '行走，银行。南京市长江大桥\n' > "$work/words.txt"
printf 'xíng zǒu ，yín háng 。nán jīng shì cháng jiāng dà qiáo \n' > "$work/words.expected"
run "$work/words.txt" > "$work/out"
expect "read by words" "$work/words.expected" "$work/out"
printf 'háng zǒu ，yín háng 。nán jīng shì zhǎng jiāng dà qiáo \n' > "$work/words.expected"
run --per-character "$work/words.txt" > "$work/out"
expect "--per-character: the table's reading" "$work/words.expected" "$work/out"
printf 'xing2/hang2/heng2 zou3 ，yin2 hang2/heng2/xing2 。nan2/na1 jing1 shi4 chang2/zhang3 jiang1 da4/dai4 qiao2 \n' > "$work/words.expected"
run --all --tone=numbers "$work/words.txt" > "$work/out"
expect "--all --tone=numbers by words: the reading in context first" "$work/words.expected" "$work/out"

# --dict: the user's words win over the built-in ones; later files over earlier ones.
printf '# mine\r\n长江\tzhang3 jiang1\r\n行走\thang2 zou3\n' > "$work/mine.dict"
printf '行走\txíng zǒu\n' > "$work/theirs.dict"
printf 'xíng zǒu ，yín háng 。nán jīng shì zhǎng jiāng dà qiáo \n' > "$work/words.expected"
run --dict="$work/mine.dict" --dict "$work/theirs.dict" "$work/words.txt" > "$work/out"; status=$?
expect "--dict: the user's words win" "$work/words.expected" "$work/out"
expect_status "--dict: status" 0 "$status"
# A wrong line stops the command before any output: named with its file and line.
printf '长江\tchang2 jiang1\n# ok\n长城\tchang2\n' > "$work/count.dict"
printf '长江\tchang2 jiangg1\n' > "$work/reading.dict"
printf '长\377\tchang2\n' > "$work/utf8.dict"
for bad in count:3 reading:1 utf8:1; do
  name=${bad%%:*}
  run --dict "$work/$name.dict" "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
  expect_status "--dict with a wrong line ($name): status" 2 "$status"
  expect_mentions "--dict with a wrong line ($name): file and line named" "$work/err" "$name.dict:${bad#*:}: "
  if [ -s "$work/out" ]; then echo "FAIL --dict with a wrong line ($name): output written"; failures=$((failures + 1)); fi
done
run --dict "$work/missing.dict" "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
expect_status "--dict: a missing file: status" 2 "$status"
expect_mentions "--dict: a missing file: named" "$work/err" "missing.dict"
for bad in "--per-character" "--script"; do
  run $bad --dict="$work/mine.dict" "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
  expect_status "--dict with $bad: usage error" 2 "$status"
done

# -t converts its text, with the other options; then a line break.
run -t 重新开始 > "$work/out"; status=$?
printf 'chóng xīn kāi shǐ \n' > "$work/text.expected"
expect "-t TEXT" "$work/text.expected" "$work/out"
expect_status "-t TEXT: status" 0 "$status"
run --text=中国人 --text=行 --separator= --tone=numbers > "$work/out"
printf 'zhong1guo2ren2\nxing2\n' > "$work/text.expected"
expect "--text twice, joined, numbers" "$work/text.expected" "$work/out"
run -t 中国人，的 --bopomofo > "$work/out"
printf 'ㄓㄨㄥ ㄍㄨㄛˊ ㄖㄣˊ ，˙ㄉㄜ \n' > "$work/text.expected"
expect "-t with --bopomofo" "$work/text.expected" "$work/out"
run -t 中国人 --first-letters > "$work/out"
printf 'z g r \n' > "$work/text.expected"
expect "-t with --first-letters" "$work/text.expected" "$work/out"
# A character above U+FFFF before one at or above U+E000 comes through --script whole.
run --script -t '𠀀，中' > "$work/out"
printf '𠀀，zhōng \n' > "$work/text.expected"
expect "--script: 𠀀， kept" "$work/text.expected" "$work/out"
# "--" lets a file named like an option be converted.
(cd "$work" && cp a.txt ./-x && $runner "$cli" -- -x > out.dashes) 
expect "-- then a file named -x" "$work/a.expected" "$work/out.dashes"
# --print-script takes no file: a usage error, nothing on standard output.
run --print-script "$work/a.txt" > "$work/out" 2> "$work/err"; status=$?
expect_status "--print-script FILE: usage error" 2 "$status"
if [ -s "$work/out" ]; then echo "FAIL --print-script FILE: output written"; failures=$((failures + 1)); else echo "ok   --print-script FILE: nothing written"; fi
for bad in "--first-letters --bopomofo" "--bopomofo --tone=numbers" "--script --separator=-" "-t 中 $work/a.txt" \
  "--sandhi" "--written --all" "--written --per-character" "--written --separator=-" "--written --bopomofo" \
  "--written --script" "--surname --per-character"; do
  # shellcheck disable=SC2086
  run $bad > "$work/out" 2> "$work/err"; status=$?
  expect_status "$bad: usage error" 2 "$status"
done

# The written style: words, capitals, apostrophes, Latin punctuation, numbers set apart; with
# --sandhi, 一 and 不 in their changed tones; with tone numbers.
printf '他在2023年买了3台iPhone。\n西安很平安！\n' > "$work/written.txt"
printf "Tā zài 2023 nián mǎile 3 tái iPhone.\nXī'ān hěn píng'ān!\n" > "$work/written.expected"
run --written "$work/written.txt" > "$work/out"
expect "--written" "$work/written.expected" "$work/out"
run --written --sandhi --tone=numbers -t '一样，不是' > "$work/out"
printf 'Yi2yang4, bu2shi4\n' > "$work/written.expected"
expect "--written --sandhi --tone=numbers" "$work/written.expected" "$work/out"

# --surname: a list of names, one a line, each line's surname read as a surname.
printf '单田芳\n曾国藩\n万俟卨\n' > "$work/names.txt"
run --surname "$work/names.txt" > "$work/out"
printf 'shàn tián fāng \nzēng guó fān \nmò qí xiè \n' > "$work/names.expected"
expect "--surname" "$work/names.expected" "$work/out"
run --surname --written "$work/names.txt" > "$work/out"
printf 'Shàn Tiánfāng\nZēng Guófān\nMòqí Xiè\n' > "$work/names.expected"
expect "--surname --written" "$work/names.expected" "$work/out"

run --bogus > "$work/out" 2> "$work/err"; status=$?
expect_status "unknown option: status" 2 "$status"
expect_mentions "unknown option: named" "$work/err" "bogus"

run --help > "$work/out"; status=$?
expect_status "--help: status" 0 "$status"
expect_mentions "--help: usage" "$work/out" "usage: pinyin-cli"

run --version > "$work/out"; status=$?
expect_status "--version: status" 0 "$status"
expect_mentions "--version" "$work/out" "^pinyin-cli $version"

run --print-script > "$work/out"; status=$?
expect_status "--print-script: status" 0 "$status"
head -c 10 "$work/out" > "$work/head"; printf 'var pydic=' > "$work/head.expected"
expect "--print-script: begins with the table" "$work/head.expected" "$work/head"
if [ "$(tr -cd '\r' < "$work/out" | wc -c)" -eq 19 ] && [ "$(tail -c 1 "$work/out")" = "}" ]; then
  echo "ok   --print-script: 20 lines, no NUL at the end"
else
  echo "FAIL --print-script: layout"; failures=$((failures + 1))
fi

# Files people have: UTF-16 with a byte-order mark, read as UTF-16; GBK, GB18030 and Big5
# with --encoding. Each row: name, options, the file's bytes (octal), the output expected.
while IFS='|' read -r name options bytes expected; do
  printf "$bytes" > "$work/encoded"
  run $options "$work/encoded" > "$work/out" 2> "$work/err"; status=$?
  printf "$expected" > "$work/expected"
  expect "$name" "$work/expected" "$work/out"
  expect_status "$name: status" 0 "$status"
done <<'ROWS'
UTF-16 little-endian, with its mark||\377\376\055\116\375\126\040\000\157\000\153\000\012\000|zhōng guó  ok\n
UTF-16 big-endian, with its mark||\376\377\116\055\126\375\000\012|zhōng guó \n
GBK|--encoding=gbk|\326\320\271\372\310\313\012|zhōng guó rén \n
GB18030, a character of four bytes (U+20000)|--encoding=GB18030|\326\320\271\372\225\062\202\066\012|zhōng guó hē \n
Big5|--encoding big5|\244\244\260\352\244\110\012|zhōng guó rén \n
UTF-8 with --encoding=utf-8|--encoding=utf-8|中国\n|zhōng guó \n
ROWS

# What is no character is read as U+FFFD, named, and the status says so.
while IFS='|' read -r name options bytes expected mention; do
  printf "$bytes" > "$work/encoded"
  run $options "$work/encoded" > "$work/out" 2> "$work/err"; status=$?
  printf "$expected" > "$work/expected"
  expect "$name" "$work/expected" "$work/out"
  expect_status "$name: status" 1 "$status"
  expect_mentions "$name: named" "$work/err" "$mention"
done <<'ROWS'
UTF-16 with a surrogate alone||\377\376\100\330\000\334\177\225\000\330\177\225\012\000|hē cháng �cháng \n|1 byte sequence is not UTF-16
GBK with a lead byte alone|--encoding=gbk|\326\320\201\012|zhōng �\n|not GBK
ROWS

# UTF-8 read as GBK: converted as asked, with a warning that it reads as UTF-8.
printf '中国\n' > "$work/utf8.txt"
run --encoding=gbk "$work/utf8.txt" > "$work/out" 2> "$work/err"
expect_mentions "UTF-8 read as GBK: a warning" "$work/err" "reads as UTF-8"
run --encoding=latin1 "$work/utf8.txt" > "$work/out" 2> "$work/err"; status=$?
expect_status "an unknown encoding: a usage error" 2 "$status"

# A character cut by the end of a block of the reader's (64 KiB) comes through whole: a
# surrogate pair in UTF-16, a character of two bytes in GBK.
python3 -c 'import sys; sys.stdout.buffer.write("\ufeff".encode("utf-16-le") + "a".encode("utf-16-le") * 32766 + "𠀀中".encode("utf-16-le"))' > "$work/long16"
python3 -c 'import sys; sys.stdout.buffer.write(b"a" * 65535 + "中".encode("gbk"))' > "$work/longgbk"
printf '%s' "$(python3 -c 'print("a" * 32766 + " hē zhōng ", end="")')" > "$work/long16.expected"
printf '%s' "$(python3 -c 'print("a" * 65535 + " zhōng ", end="")')" > "$work/longgbk.expected"
run "$work/long16" > "$work/out"
expect "UTF-16: a surrogate pair across blocks" "$work/long16.expected" "$work/out"
run --encoding=gbk "$work/longgbk" > "$work/out"
expect "GBK: a character across blocks" "$work/longgbk.expected" "$work/out"

[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
