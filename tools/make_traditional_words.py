#!/usr/bin/env python3
"""Writes words/traditional_words.txt: the words of words.txt in traditional characters.

Run by hand after make_words.py; the build never runs it. Needs npm (to fetch the pinned
opencc-js, see traditional_spelling.py) and the standard library.

Each word of words.txt is spelt in traditional characters by phrase (頭髮 for 头发 but 發展 for
发展, 幹部 for 干部 but 乾淨 for 干净), in OpenCC's own standard, Taiwan's and Hong Kong's (爲
為, 裏 裡, 臺 台 ...); each spelling that is not the word itself takes the word's readings and
weight. Where two words are spelt alike, the spelling is counted as often as both and reads
as the more frequent. A spelling that is a word of words.txt already keeps that word's entry,
unless that entry holds a character that is only traditional (one OpenCC's TSCharacters turns
into a simplified one): then it is one more of the words spelt so.

A character alone: a traditional character T that stands for simplified ones in words reads
alone as the simplified character S it spells most reads alone, unless its words hardly ever
(under a tenth of their weight) read it so: then as its words most read it. So 車 chē (车),
幾 jǐ (几), 著 zhe (着), 乾 gān (干 in 干净, 干燥 ...), 幹 gàn (干 alone is gān, which 幹 never
is). Its weight alone is S's, in the share of S's weight in words that T takes, when S alone
reads so; for one that is a simplified character too (著), that character's own is added. It
replaces the entry words.txt has for it (車 jū, the chess piece; 麼 mó; 們 mén).

usage: tools/make_traditional_words.py [--words PATH] [--out PATH] [--cache DIR]
"""

import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from traditional_spelling import PACKAGE, STANDARDS, Spelling, fetch, simplified_of  # noqa: E402

FIRST_HEAD, LAST_HEAD = 0x4E00, 0x9FA5


def read_words(path):
    words = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            if not line.startswith("#"):
                word, readings, weight = line.rstrip("\n").split("\t")
                words.append((word, tuple(readings.split(" ")), int(weight)))
    return words


def is_head(ch):
    return FIRST_HEAD <= ord(ch) <= LAST_HEAD


def most(counts):
    """The key of the greatest count; of equal ones, the greatest key."""
    return max(counts.items(), key=lambda item: (item[1], item[0]))[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--words", default=os.path.join(HERE, "..", "words", "words.txt"))
    parser.add_argument("--out", default=os.path.join(HERE, "..", "words", "traditional_words.txt"))
    parser.add_argument("--cache", default=os.path.join(HERE, "..", "build", "opencc-js"))
    args = parser.parse_args()
    folder = fetch(args.cache)
    spellings = [Spelling(folder, standard) for standard in STANDARDS]
    only_traditional = set(simplified_of(folder))
    words = read_words(args.words)
    source = {word: (readings, weight) for word, readings, weight in words}

    # Each spelling: the weight of each reading it has as some word's spelling.
    spelt = collections.defaultdict(collections.Counter)
    # Each traditional character: the weight of each reading it has inside words; and per
    # standard, how much of each simplified character's weight in words it takes.
    in_words = collections.defaultdict(collections.Counter)
    share = collections.defaultdict(collections.Counter)
    of_simplified = collections.Counter()
    for word, readings, weight in words:
        if len(word) == 1 or any(ch in only_traditional for ch in word):
            continue  # a character alone is below; a traditional word of the source is not spelt again
        for ch in word:
            of_simplified[ch] += weight
        for standard, spelling in enumerate(spellings):
            for was, ch in zip(word, spelling.convert(word)):
                if ch != was:
                    share[standard, ch][was] += weight
        for other in {s.convert(word) for s in spellings} - {word}:
            if len(other) != len(word) or not all(map(is_head, other)):
                continue
            for ch, was, reading in zip(other, word, readings):
                if ch != was:
                    in_words[ch][reading] += weight
            if other not in source or any(ch in only_traditional for ch in other):
                spelt[other][readings] += weight

    entries = {}
    for other, readings in spelt.items():
        if other in source:  # a traditional word of the source: one more spelt so
            readings[source[other][0]] += source[other][1]
        entries[other] = (most(readings), sum(readings.values()))
    for ch, readings in in_words.items():
        # Alone as often as the simplified characters it spells stand alone, in the share of
        # their use in words it takes; read as they read alone unless words hardly ever read it so.
        parts = [(was, round(source[was][1] * taken / of_simplified[was]))
                 for (standard, spelt_as), taken_from in share.items() if spelt_as == ch
                 for was, taken in taken_from.items() if was in source]
        lone = [source[was][0][0] for was, _ in sorted(parts, key=lambda part: -part[1])]
        own = ch in source and ch not in only_traditional
        if own:
            lone.insert(0, source[ch][0][0])
        reading = lone[0] if lone and readings[lone[0]] * 10 >= sum(readings.values()) else most(readings)
        # A part whose character alone reads otherwise is another use of it (了 le is not 瞭).
        weight = max((w for was, w in parts if source[was][0][0] == reading), default=0)
        weight += source[ch][1] if own else 0
        weight = weight or (source[ch][1] if ch in source else 1)
        entries[ch] = ((reading,), max(weight, 1))

    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("# The words of words.txt in traditional characters, and traditional characters alone, as\n")
        out.write("# words.txt writes them (a word, a tab, its readings, a tab, its weight); these entries\n")
        out.write("# replace words.txt's for the same characters. Written by tools/make_traditional_words.py\n")
        out.write(f"# with OpenCC's dictionaries from the npm package {PACKAGE} (Apache-2.0, THIRD-PARTY-NOTICES).\n")
        for word in sorted(entries, key=lambda w: [ord(ch) for ch in w]):
            readings, weight = entries[word]
            out.write(f"{word}\t{' '.join(readings)}\t{weight}\n")
    lengths = collections.Counter(len(word) for word in entries)
    print(f"entries: {len(entries)}; by length: " + ", ".join(f"{n}: {lengths[n]}" for n in sorted(lengths)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
