#!/usr/bin/env python3
"""Scores pinyin-cli on a polyphone set: sentences with one marked character and its reading.

The set is a file of sentences, the marked character between two "▁", and a file of
labels, one reading a line in tone numbers (5: the neutral tone; "u:" for ü). Every sentence
is converted (without the marks) in one run of each way of reading, with --tone=numbers,
and the marked character's reading compared with its label.

usage: polyphone_accuracy.py PINYIN_CLI [SET_DIR]   (default ../shared/data/cpp-dev: dev.sent, dev.lb)
"""

import os
import subprocess
import sys

MARK = "\u2581"


def readings_of_line(line, output):
    """The reading pinyin-cli gave each character of a line, by walking its output."""
    readings, at = [], 0
    for ch in line:
        if output.startswith(ch, at):  # copied as it is
            readings.append(None)
            at += len(ch)
            continue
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
    cli = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "..",
                                                                 "shared", "data", "cpp-dev")
    with open(os.path.join(folder, "dev.sent"), encoding="utf-8") as file:
        marked = file.read().splitlines()
    with open(os.path.join(folder, "dev.lb"), encoding="utf-8") as file:
        labels = file.read().splitlines()
    sentences = [(line.replace(MARK, ""), line.index(MARK)) for line in marked]
    for name, options in (("by words (the default)", []), ("--per-character", ["--per-character"])):
        right = score(cli, options, sentences, labels)
        print(f"{name}: {right} of {len(sentences)} marked characters right, {100 * right / len(sentences):.2f}%")


if __name__ == "__main__":
    main()
