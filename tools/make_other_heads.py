#!/usr/bin/env python3
"""Writes words/other_heads.txt: the Chinese characters outside the table's range
U+4E00..U+9FA5 that reading by words reads, each with its readings.

Run by hand when the readings change; the build never runs it. Standard library only.

Source: Unicode's Unihan readings (Unihan_Readings.txt, Unicode 15.0), as Debian's
unicode-data package ships it, for the unified ideographs outside the table's range: the
later ones of the main block (U+9FA6..U+9FFF), Extension A (U+3400..) and Extensions B to H
(U+20000..), as names and Hong Kong text use them. A character's readings are chosen and
written as the table's generator chooses and writes a head's (tools/make_table.py: today's
standard reading first, else the customary kMandarin, each in the table's orthography), and
kept where they are syllables of Mandarin that Zhuyin writes (not wong); a character left
with none is left out. Besides them:
  - 〇 (U+3007, the ideographic zero of 二〇二三年), which Unihan gives no reading, reads líng;
  - each compatibility ideograph (U+F900..U+FAFF, U+2F800..U+2FA1F) reads as the unified
    ideograph it is canonically equivalent to, written "=" and that character.

usage: tools/make_other_heads.py [--unihan PATH] [--out PATH]
"""

import argparse
import bz2
import collections
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "words"))
from make_table import Chooser, INVENTORY, every_reading, parse_inventory, parse_reading  # noqa: E402
from zhuyin import bopomofo  # noqa: E402

FIRST_HEAD, LAST_HEAD = 0x4E00, 0x9FA5
FIXED = {"\u3007": "líng"}
COMPATIBILITY = ((0xF900, 0xFAFF), (0x2F800, 0x2FA1F))


def is_other_ideograph(cp):
    """A unified ideograph outside the table's range: Unihan holds only ideographs, and those
    outside the compatibility blocks are unified ones (a few inside them are too, without a
    Mandarin reading)."""
    return not FIRST_HEAD <= cp <= LAST_HEAD and not any(first <= cp <= last for first, last in COMPATIBILITY)


def is_mandarin(reading):
    return bopomofo(*parse_reading(reading)) is not None


def load_unihan(path):
    fields = collections.defaultdict(dict)
    with bz2.open(path, "rt", encoding="utf-8") if path.endswith(".bz2") else open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            fields[int(code[2:], 16)][field] = value
    return fields


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default="/usr/share/unicode/Unihan_Readings.txt.bz2")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "words", "other_heads.txt"))
    args = parser.parse_args()
    unihan = load_unihan(args.unihan)
    # No toneless or jun readings: those the table fixes by hand are all in its range.
    chooser = Chooser(parse_inventory(INVENTORY), set(), set())
    lines, left_out = [], []
    for ch, reading in FIXED.items():
        lines.append(f"{ch}\t{reading}\n")
    for cp in sorted(unihan):
        if not is_other_ideograph(cp):
            continue
        ch, entry = chr(cp), unihan[cp]
        reading, _ = chooser.choose(ch, entry)
        readings = [r for r in every_reading(ch, entry, reading) if reading is not None and is_mandarin(r)]
        if readings:
            lines.append(f"{ch}\t{'/'.join(readings)}\n")
        elif any(field in entry for field in ("kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013")):
            left_out.append(ch)
    equivalents = []
    for first, last in COMPATIBILITY:
        for cp in range(first, last + 1):
            unified = unicodedata.normalize("NFD", chr(cp))
            if unified != chr(cp) and len(unified) == 1:
                equivalents.append(f"{chr(cp)}\t={unified}\n")
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Chinese characters outside U+4E00..U+9FA5 that reading by words reads: each line a\n")
        out.write("# character, a tab and its readings joined by \"/\" (the one it takes first), or \"=\" and\n")
        out.write("# the character it is canonically equivalent to, whose readings it takes.\n")
        out.write("# Written by tools/make_other_heads.py from Unihan_Readings.txt of the Unicode Character\n")
        out.write("# Database 15.0.0 (kTGHZ2013, kMandarin, kHanyuPinlu, kXHC1983, kHanyuPinyin): modified\n")
        out.write("# data, the readings chosen and rewritten in the table's orthography. Unihan data (c) 2022\n")
        out.write("# Unicode, Inc., used under the Unicode License (THIRD-PARTY-NOTICES):\n")
        out.write("# https://www.unicode.org/license.txt\n")
        out.writelines(lines)
        out.writelines(equivalents)
    print(f"characters with readings: {len(lines)}; equivalents: {len(equivalents)}; "
          f"left out (no reading of Mandarin the table's orthography writes): {len(left_out)} "
          + " ".join(left_out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
