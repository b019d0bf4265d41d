#!/usr/bin/env python3
"""Scores pinyin-cli on a polyphone set: sentences with one marked character and its reading.

The set is a file of sentences, the marked character between two "▁", and a file of
labels, one reading a line in tone numbers (5: the neutral tone; "u:" for ü). Every sentence
is converted (without the marks) in one run of each way of reading, with --tone=numbers,
and the marked character's reading compared with its label.

With --script, the sentences are first written in traditional characters, character for
character (tools/traditional_spelling.py: OpenCC's standard, Taiwan's or Hong Kong's), the
marked character where it was.

usage: polyphone_accuracy.py [--script traditional|taiwan|hongkong] PINYIN_CLI [SET_DIR]
       (SET_DIR: dev.sent and dev.lb; default ../shared/data/cpp-dev)
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from traditional_spelling import STANDARDS, Spelling, fetch  # noqa: E402

MARK = "\u2581"


def readings_of_line(line, output):
    """The reading pinyin-cli gave each character of a line, by walking its output."""
    readings, at = [], 0
    for ch in line:
        if output.startswith(ch, at):  # copied as it is
            readings.append(None)
            at += len(ch)
            continue
        if output.startswith(" ", at):  # a run set apart from a Latin letter or digit before it
            at += 1
        end = output.index(" ", at)
        readings.append(output[at:end])
        at = end + 1
    return readings


def score(cli, options, sentences, labels):
    text = "\n".join(plain for plain, _ in sentences) + "\n"
    result = subprocess.run([cli, "--tone=numbers", *options], input=text.encode(), capture_output=True, check=True)
    lines = result.stdout.decode().split("\n")
    right = 0
    for (plain, at), label, output in zip(sentences, labels, lines):
        reading = readings_of_line(plain, output)[at] or ""
        right += (reading if reading[-1:].isdigit() else reading + "5") == label.replace("u:", "v")
    return right


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--script", choices=STANDARDS)
    parser.add_argument("--cache", default=os.path.join(HERE, "..", "..", "build", "opencc-js"))
    parser.add_argument("cli")
    parser.add_argument("folder", nargs="?", default=os.path.join(HERE, "..", "..", "..", "shared", "data", "cpp-dev"))
    args = parser.parse_args()
    with open(os.path.join(args.folder, "dev.sent"), encoding="utf-8") as file:
        marked = file.read().splitlines()
    with open(os.path.join(args.folder, "dev.lb"), encoding="utf-8") as file:
        labels = file.read().splitlines()
    sentences = [(line.replace(MARK, ""), line.index(MARK)) for line in marked]
    if args.script:
        spelling = Spelling(fetch(args.cache), args.script)
        sentences = [(spelling.convert(plain), at) for plain, at in sentences]
    for name, options in (("by words (the default)", []), ("--per-character", ["--per-character"])):
        right = score(args.cli, options, sentences, labels)
        print(f"{name}: {right} of {len(sentences)} marked characters right, {100 * right / len(sentences):.2f}%")


if __name__ == "__main__":
    main()
