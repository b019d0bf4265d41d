#!/usr/bin/env python3
"""Forms the program's script text and the native routine's table at build time.

Reads the pinyin table (head, tab, reading per line), every reading of the heads that have
several (head, tab, readings joined by "/") and the routine trans.js, and writes:
  pinyin_script_data.cpp  the script text "var pydic=...;" CR LF trans.js (lines joined by
                          CR LF), as code page 936 bytes with a terminating NUL;
  pinyin_index_data.cpp   the table's readings indexed by code point, in UTF-16 and in UTF-8
                          in each tone style (marks, numbers, none); and every reading of
                          each head, joined by "/", in UTF-8 in each style.
"""

import argparse
import os
import sys

FIRST_HEAD, LAST_HEAD = 0x4E00, 0x9FA5


MARKED = {"a": "āáǎà", "e": "ēéěè", "i": "īíǐì", "o": "ōóǒò", "u": "ūúǔù", "ü": "ǖǘǚǜ"}
UNMARK = {m: (v, t + 1) for v, ms in MARKED.items() for t, m in enumerate(ms)}
# The order of ToneStyle in pinyin_index.h.
STYLES = ("marks", "numbers", "none")
LONGEST_LIST = 31  # bytes of Utf8ReadingList, the space included


class Unwritable(ValueError):
    pass


def mark_position(syllable):
    """Index of the vowel that carries the tone mark."""
    for vowel in ("a", "e"):
        if vowel in syllable:
            return syllable.index(vowel)
    if "ou" in syllable:
        return syllable.index("ou")
    vowels = [i for i, ch in enumerate(syllable) if ch in "iouü"]
    if not vowels:
        raise Unwritable("a tone on a syllable without a vowel")
    return vowels[-1]


def render(syllable, tone):
    """The reading of a syllable in a tone, in the table's orthography; split_reading's inverse."""
    if syllable == "jun":
        if tone not in (1, 4):
            raise Unwritable(f"jun in tone {tone}")
        return f"jun{tone}"
    if tone == 0:
        if "ü" in syllable:
            raise Unwritable("unmarked ü")
        return syllable
    i = mark_position(syllable)
    mark = MARKED[syllable[i]][tone - 1]
    if mark == "ǖ":
        raise Unwritable("ǖ")
    return syllable[:i] + mark + syllable[i + 1:]


def split_reading(reading):
    """A table reading as (syllable, tone): 'lǜ' -> ('lü', 4), 'jun1' -> ('jun', 1)."""
    if reading.startswith("jun") and reading[3:] in ("1", "4"):
        return "jun", int(reading[3:])
    letters, tone = [], 0
    for ch in reading:
        if ch in UNMARK:
            ch, tone = UNMARK[ch]
        letters.append(ch)
    return "".join(letters), tone


def in_style(reading, style):
    """A reading written with tone marks (as stored), with the tone's digit after the syllable,
    or without the tone; plain ASCII for the last two, ü written v (lv4, nv3; lue, nue: lve, nve)."""
    if style == "marks":
        return reading
    syllable, tone = split_reading(reading)
    syllable = syllable.replace("ü", "v")
    if syllable in ("lue", "nue"):
        syllable = syllable[0] + "ve"
    return syllable + (str(tone) if style == "numbers" and tone else "")


def head_lines(path):
    """The lines of a table file but its comments, as (line number, head, what follows the tab)."""
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if not line.startswith("#"):
                head, _, rest = line.rstrip("\n").partition("\t")
                yield number, head, rest


def read_all_readings(path, entries):
    """Every reading of each head, the table's first; a head not in the file has its one."""
    table = dict(entries)
    every = {head: [reading] for head, reading in entries}
    for number, head, listed in head_lines(path):
        readings = listed.split("/")
        if head not in table or readings[0] != table[head] or len(readings) < 2:
            sys.exit(f"{path}:{number}: expected a head of the table, a tab, its reading and others")
        every[head] = readings
    return every


def read_table(path):
    entries = []
    for number, head, reading in head_lines(path):
        if len(head) != 1 or not FIRST_HEAD <= ord(head) <= LAST_HEAD or not reading:
            sys.exit(f"{path}:{number}: expected a head, a tab and a reading")
        entries.append((head, reading))
    return entries


def script_text(entries, routine_path):
    with open(routine_path, encoding="utf-8", newline="") as routine:
        lines = routine.read().rstrip("\n").split("\n")
    pydic = "".join(f"{head}{reading}," for head, reading in entries)
    return "\r\n".join([f'var pydic="{pydic}";'] + lines)


def literal_rows(data, per_row=32):
    """The bytes as C string literal pieces: printable ASCII as it is, the rest octal."""
    for start in range(0, len(data), per_row):
        piece = "".join(
            chr(b) if 32 <= b < 127 and b not in b'"\\' else f"\\{b:03o}" for b in data[start:start + per_row])
        yield f'    "{piece}"'


def write_script(path, text):
    data = text.encode("cp936")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("// Generated by script/form_script.py; do not edit.\n")
        out.write('#include "pinyin_script.h"\n\n')
        out.write(f"const std::size_t PinyinScriptSize = {len(data)};\n")
        out.write("const char PinyinScript[] =\n")
        out.write("\n".join(literal_rows(data)) + ";\n")


def write_numbers(out, name, numbers):
    out.write(f"const std::uint16_t {name}[kHeadRange] = {{\n")
    for start in range(0, len(numbers), 20):
        out.write("    " + "".join(f"{n}," for n in numbers[start:start + 20]) + "\n")
    out.write("};\n\n")


def byte_records(texts):
    """Each text's UTF-8 bytes and its space, as initialisers {{bytes}, length}."""
    for text in texts:
        data = text.encode("utf-8") + b" "
        yield "{{" + ",".join(str(b if b < 128 else b - 256) for b in data) + f"}}, {len(data)}}}"


def write_index(path, entries, every):
    readings = sorted({reading for _, reading in entries})
    number = {reading: i + 1 for i, reading in enumerate(readings)}
    index = [0] * (LAST_HEAD - FIRST_HEAD + 1)
    for head, reading in entries:
        index[ord(head) - FIRST_HEAD] = number[reading]
    lists = sorted({tuple(every[head]) for head, _ in entries})
    list_number = {readings_of_head: i + 1 for i, readings_of_head in enumerate(lists)}
    list_index = [0] * (LAST_HEAD - FIRST_HEAD + 1)
    for head, _ in entries:
        list_index[ord(head) - FIRST_HEAD] = list_number[tuple(every[head])]
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("// Generated by script/form_script.py; do not edit.\n")
        out.write('#include "pinyin_index.h"\n\n')
        out.write("namespace pinyin {\n\n")
        out.write(f"const std::size_t kEntryCount = {len(entries)};\n\n")
        write_numbers(out, "kReadingIndex", index)
        write_numbers(out, "kReadingListIndex", list_index)
        out.write("const Utf16Reading kUtf16Readings[] = {\n    {{0}, 0},\n")
        for reading in readings:
            units = reading.encode("utf-16-le")
            codes = [int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2)] + [32]
            out.write("    {{" + ",".join(map(str, codes)) + f"}}, {len(codes)}}},\n")
        out.write("};\n\n")
        # Readings that a style makes equal are given once in a head's list.
        for style in STYLES:
            name = f"kUtf8Readings{style.capitalize()}"
            out.write(f"static const Utf8Reading {name}[] = {{\n    {{{{0}}, 0}},\n")
            out.write("".join(f"    {record},\n" for record in byte_records(in_style(r, style) for r in readings)))
            out.write("};\n\n")
            texts = ["/".join(dict.fromkeys(in_style(r, style) for r in readings_of_head)) for readings_of_head in lists]
            longest = max(len(text.encode("utf-8")) + 1 for text in texts)
            if longest > LONGEST_LIST:
                sys.exit(f"a head's readings take {longest} bytes in style {style}; Utf8ReadingList holds {LONGEST_LIST}")
            out.write(f"static const Utf8ReadingList kUtf8ReadingLists{style.capitalize()}[] = {{\n    {{{{0}}, 0}},\n")
            out.write("".join(f"    {record},\n" for record in byte_records(texts)))
            out.write("};\n\n")
        out.write("const Utf8Reading* const kUtf8Readings[3] = {"
                  + ", ".join(f"kUtf8Readings{s.capitalize()}" for s in STYLES) + "};\n")
        out.write("const Utf8ReadingList* const kUtf8ReadingLists[3] = {"
                  + ", ".join(f"kUtf8ReadingLists{s.capitalize()}" for s in STYLES) + "};\n\n")
        out.write("}  // namespace pinyin\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True)
    parser.add_argument("--all-readings", required=True)
    parser.add_argument("--routine", required=True)
    parser.add_argument("--out-dir", required=True)
    args = parser.parse_args()
    entries = read_table(args.table)
    os.makedirs(args.out_dir, exist_ok=True)
    write_script(os.path.join(args.out_dir, "pinyin_script_data.cpp"), script_text(entries, args.routine))
    write_index(os.path.join(args.out_dir, "pinyin_index_data.cpp"), entries,
                read_all_readings(args.all_readings, entries))


if __name__ == "__main__":
    main()
