#!/usr/bin/env python3
"""A reference conversion for pinyin-cli's tests, independent of the program's code:
standard input (any bytes) to standard output, each head of the table (a character from
U+4E00 to U+9FA5 with an entry, as valid UTF-8) replaced by its reading and a space, every
other byte copied.

usage: reference_pinyin.py TABLE < input > output
"""

import sys


def main():
    readings = {}
    with open(sys.argv[1], encoding="utf-8") as table:
        for line in table:
            if line.startswith("#"):
                continue
            head, reading = line.rstrip("\n").split("\t")
            readings[head] = reading + " "
    text = sys.stdin.buffer.read().decode("utf-8", "surrogateescape")
    out = "".join(readings.get(ch, ch) for ch in text)
    sys.stdout.buffer.write(out.encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
