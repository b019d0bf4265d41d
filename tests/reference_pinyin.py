#!/usr/bin/env python3
"""A reference conversion for pinyin-cli's tests, independent of the program's code:
standard input (any bytes) to standard output, each head of the table (a character from
U+4E00 to U+9FA5 with an entry, as valid UTF-8) replaced by its reading (or with --all,
every reading, joined by "/") in the tone style asked for and a space; every other byte
copied. With --set-apart, a head that follows a Latin letter or a digit has a space before
it, as reading by words writes it.

usage: reference_pinyin.py TABLE [--all-readings FILE --all] [--tone=marks|numbers|none] [--set-apart]
                           < input > output
"""

import argparse
import sys
import unicodedata

TONES = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}


def read_lines(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def rewrite(reading, tone):
    """A tone-marked reading with a number after it, or with none: ASCII, ü as v."""
    if tone == "marks":
        return reading
    digit = reading[-1] if reading[-1] in "14" else ""  # jun1, jun4
    letters = ""
    for ch in unicodedata.normalize("NFD", reading.rstrip("14")):
        if ch in TONES:
            digit = TONES[ch]
        elif ch == "\u0308":  # the diaeresis of ü: the u before it becomes v
            letters = letters[:-1] + "v"
        else:
            letters += ch
    if letters in ("lue", "nue"):
        letters = letters[0] + "ve"
    return letters + (digit if tone == "numbers" else "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("table")
    parser.add_argument("--all-readings")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--tone", default="marks", choices=("marks", "numbers", "none"))
    parser.add_argument("--set-apart", action="store_true")
    args = parser.parse_args()
    readings = {head: [reading] for head, reading in read_lines(args.table)}
    if args.all:
        readings.update({head: listed.split("/") for head, listed in read_lines(args.all_readings)})
    else:
        readings = {head: listed[:1] for head, listed in readings.items()}
    out_of = {head: "/".join(dict.fromkeys(rewrite(r, args.tone) for r in listed)) + " "
              for head, listed in readings.items()}
    text = sys.stdin.buffer.read().decode("utf-8", "surrogateescape")
    def apart(before, ch):
        return " " if args.set_apart and ch in out_of and before.isascii() and before.isalnum() else ""

    out = "".join(apart(before, ch) + out_of.get(ch, ch) for before, ch in zip(" " + text, text))
    sys.stdout.buffer.write(out.encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
