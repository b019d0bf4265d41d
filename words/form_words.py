#!/usr/bin/env python3
"""Forms the word data that reading by words uses, at build time.

Reads the pinyin table, every reading of the heads that have several, words.txt (word, tab,
readings, tab, weight), traditional_words.txt (its words in traditional spellings, as
words.txt writes them, and traditional characters alone: they replace words.txt's entries for
the same characters) and other_heads.txt (characters outside the table's range, which become
heads after the table's, and the compatibility ideographs, which read as the head they are
equivalent to) and surnames.txt (surnames and their readings as surnames), and writes
word_data.cpp:
  - the syllables: every reading any of them holds, and each syllable of those in every tone
    the table's orthography can write, numbered, with their texts in each tone style, as
    first letters and in Zhuyin, and the spellings a user's dictionary may give them in;
  - the heads outside the table's range by code point;
  - per head, the reading it takes alone, the reading it usually takes inside words, the
    table's reading and every reading it has;
  - the words as a trie over the heads: one node per head, then one per longer prefix of a
    word, each length a hash table of its own keyed by (parent node, head); each node with
    its cost (-ln of its share of all weights, in 1/64), whether longer words start with it
    and, where a word's readings are not its characters' usual ones in words, its own;
  - hashed bit tables of pairs of heads: those that begin a word, those side by side in a
    word, and those side by side in a word that reads one of them otherwise than alone;
  - the readings of the words of two heads that the best split of the two alone reads
    otherwise than each head alone, hashed by the pair;
  - the surnames, sorted by their heads.
"""

import argparse
import bisect
import collections
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "script"))
from form_script import (MARKED, STYLES, Unwritable, byte_records, head_lines, in_style,  # noqa: E402
                         mark_position, read_all_readings, read_table, render, split_reading)
from syllable_parts import initial_and_final  # noqa: E402
from zhuyin import bopomofo  # noqa: E402

FIRST_HEAD, LAST_HEAD = 0x4E00, 0x9FA5
HEAD_RANGE = LAST_HEAD - FIRST_HEAD + 1
FIRST_PREFIX = 1 << 16  # node h below this is head h; the longer prefixes follow
# The forms a syllable is written in, in the order of ReadingForm in word_data.h: the tone
# styles, first letters, Zhuyin, tone numbers with 5 for the neutral tone, the initial and
# final apart in each tone style, and the table's own text (jun1, where marks write jūn).
TONES = STYLES + ("numbers5",)
FORMS = (STYLES + ("letters", "bopomofo", "bopomofo-toneless", "numbers5") + tuple(f"parts-{t}" for t in TONES)
         + ("table",))
COST_SCALE = 64
# A node's cost: -ln of the word's share of all weights in 1/COST_SCALE, in the low 14 bits
# (NO_WORD for a prefix that is no word), and two flags.
NO_WORD = 0x3FFF
COST_BITS = 0x3FFF     # the cost's bits
OWN_READINGS = 0x4000  # the word has readings of its own
HAS_LONGER = 0x8000    # a longer word starts with it
BUCKET = 8             # nodes a bucket of a level's table holds: 64 bytes, a cache line
LOAD = 0.82            # nodes per place in each level's table
PARENT_BITS = 1 << 22  # a node's key is its parent's number, below this
EMPTY = PARENT_BITS - 1
# Tables of bits for pairs of heads, hashed (a pair whose bits are not both set is known not to
# be one): the pairs that begin a word (256 KB), those side by side in a word (512 KB), and
# those side by side in a word where one of them reads otherwise than alone (128 KB).
PAIR_BITS_LOG2 = 21
IN_WORD_BITS_LOG2 = 22
READ_OTHERWISE_BITS_LOG2 = 20
OVERFLOWS = 1 << 31    # on a bucket's first key: nodes whose home is this bucket lie after it
NEXT_HEADS_SHIFT = 22  # a node's key holds, above its parent, the 8 bits of NextHeadBit()
OWN_GROUP_BITS = 7     # the words with readings of their own are found by node number >> this
TWO_HEAD_WORDS_LOG2 = 15  # places in the table of two-head words, more than twice as many
# The heads a rule may read by their surroundings, whose splits may matter (kContextTriggers
# in context_readings.h): their reading alone carries READS_IN_CONTEXT, so that the scan that
# loads the reading learns this too.
CONTEXT_TRIGGERS = "地得为為爲应應教着著啦哟喲"
READS_IN_CONTEXT = 0x8000
NO_PAIR = 0xFFFFFFFF   # a free place in it
NO_SECOND = 0xFFFF     # the second head of a surname of one


def mix_pair(first, second):
    """The sum of products every hash of a pair starts from; as MixPair() in C++."""
    return (first * 0x9E3779B1 + second * 0x85EBCA6B) & 0xFFFFFFFF


def pair_bits(pairs, head_of, bits_log2):
    """A table of 2**bits_log2 bits, as 64-bit words, with the bits of each pair of heads set:
    two in one word, both chosen by hashing the pair; as PairBits() in C++."""
    words = [0] * ((1 << bits_log2) // 64)
    for first, second in pairs:
        x = mix_pair(head_of[first], head_of[second])
        word_bits = bits_log2 - 6
        words[x >> (32 - word_bits)] |= 1 << ((x >> (26 - word_bits)) & 63) | 1 << ((x >> (20 - word_bits)) & 63)
    return [f"{word:#x}u" for word in words]


def next_head_bit(head):
    """Which of a prefix's 8 bits of the heads that may follow it stands for `head`; as
    NextHeadBit() in C++."""
    return ((head * 0x9E3779B1) & 0xFFFFFFFF) >> 29


def two_head_words(words, bits_log2):
    """An open-addressed table of 2**bits_log2 places of (first << 16 | second, syllables)
    for pairs of heads, each at the place its pair hashes to or the first free one after
    it; as TwoHeadWordSyllables() in C++."""
    size = 1 << bits_log2
    if len(words) * 2 > size:
        sys.exit("the table of two-head words is too full")
    places = [(NO_PAIR, (0, 0))] * size
    for (first, second), syllables in sorted(words.items()):
        at = mix_pair(first, second) >> (32 - bits_log2)
        while places[at][0] != NO_PAIR:
            at = (at + 1) % size
        places[at] = (first << 16 | second, syllables)
    return places


def home(parent, head, size):
    """A (parent, head) pair's home bucket in a level's table of `size` buckets; as Home() in C++."""
    x = mix_pair(parent, head)
    x ^= x >> 16
    x = (x * 0x7FEB352D) & 0xFFFFFFFF
    x ^= x >> 15
    return (x * size) >> 32


def mark(syllable, tone):
    """The reading of syllable in tone in the table's orthography, or None where it has none."""
    try:
        return render(syllable, tone)
    except Unwritable:
        return None


def spellings(reading):
    """How a user may write a reading: as the table does, with the tone's digit (ü as v, ü or
    u:; 5 or nothing for the neutral tone), and lüe, nüe, jūn, jùn with their marks."""
    syllable, tone = split_reading(reading)
    plain = syllable.replace("lue", "lüe").replace("nue", "nüe")
    digits = [str(tone)] if tone else ["", "5", "0"]
    found = {reading}
    for u in ("ü", "v", "u:"):
        found.update(plain.replace("ü", u) + d for d in digits)
    if syllable in ("lue", "nue"):
        found.add(reading.replace("u", "ü", 1))
    if syllable == "jun":
        found.add("j" + MARKED["u"][tone - 1] + "n")
    return found


def read_words(path):
    words = []
    for number, word, rest in head_lines(path):
        readings, _, weight = rest.partition("\t")
        readings = readings.split(" ")
        if len(readings) != len(word) or not weight.isdigit():
            sys.exit(f"{path}:{number}: expected a word, a tab, its readings and a tab and its weight")
        words.append((word, readings, int(weight)))
    return words


def in_tone(reading, tone_style):
    """A reading in a tone style, numbers5 among them: 5 after a toneless reading (de5); in
    marks jūn and jùn as every other syllable is marked, where the table writes jun1, jun4."""
    if tone_style == "marks":
        syllable, tone = split_reading(reading)
        return "j" + MARKED["u"][tone - 1] + "n" if syllable == "jun" else reading
    text = in_style(reading, "numbers" if tone_style == "numbers5" else tone_style)
    # Not after a tone's digit, nor after a reading outside the alphabet (ńg, m̀), whose tone is unknown.
    toneless = text.isascii() and text.isalpha()
    return text + "5" if tone_style == "numbers5" and toneless else text


def in_parts(reading, tone_style):
    """A reading's initial and final, a space between (zh ōng, q ǜ, ǐ), the final in a tone
    style; a syllable that is not Mandarin, or a toneless final without a vowel, whole."""
    syllable, tone = split_reading(reading)
    parts = initial_and_final(syllable)
    if parts is None:
        return in_tone(reading, tone_style)
    initial, final = parts
    if tone_style == "marks" and tone:
        try:
            at = mark_position(final)
        except Unwritable:
            return reading  # m, ng with a tone
        final = final[:at] + MARKED[final[at]][tone - 1] + final[at + 1:]
    elif tone_style != "marks":
        digit = str(tone) if tone else "5" if tone_style == "numbers5" else ""
        final = final.replace("ü", "v") + ("" if tone_style == "none" else digit)
    return f"{initial} {final}" if initial else final


def in_form(reading, form):
    """A reading in one of the forms pinyin-cli writes (as ReadingForm in word_data.h): the
    tone styles, its first letter, Zhuyin with or without its tone, or its initial and final."""
    if form == "table":
        return reading
    if form in TONES:
        return in_tone(reading, form)
    if form.startswith("parts-"):
        return in_parts(reading, form[len("parts-"):])
    if form == "letters":
        return in_style(reading, "none")[0]
    syllable, tone = split_reading(reading)
    return bopomofo(syllable, tone, form == "bopomofo") or in_style(reading, "marks" if form == "bopomofo" else "none")


def read_words_without_weight(path):
    """[(word, its readings)] of a file of words and readings, a tab between."""
    with open(path, encoding="utf-8") as lines:
        return [(word, readings.split()) for word, readings in
                (line.rstrip("\n").split("\t") for line in lines if not line.startswith("#") and line.strip())]


def read_other_heads(path):
    """{character: its readings} and {character: the character it is equivalent to}."""
    readings, equivalent = {}, {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            ch, text = line.rstrip("\n").split("\t")
            if text.startswith("="):
                equivalent[ch] = text[1:]
            else:
                readings[ch] = text.split("/")
    return readings, equivalent


def most_common(counts):
    return max(counts.items(), key=lambda item: (item[1], item[0]))[0]


def numbers(name, kind, values, per_row=24):
    rows = (",".join(map(str, values[i:i + per_row])) for i in range(0, len(values), per_row))
    return f"const {kind} {name}[] = {{\n" + "".join(f"    {row},\n" for row in rows) + "};\n\n"


def c_string(text):
    return '"' + "".join(ch if " " <= ch < "\x7f" and ch not in '"\\' else
                         "".join(f"\\{b:03o}" for b in ch.encode("utf-8")) for ch in text) + '"'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True)
    parser.add_argument("--all-readings", required=True)
    parser.add_argument("--words", required=True)
    parser.add_argument("--traditional-words", required=True)
    parser.add_argument("--other-heads", required=True)
    parser.add_argument("--surnames", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    entries = read_table(args.table)
    table = dict(entries)
    every = read_all_readings(args.all_readings, entries)  # each head's readings, the table's first
    # Heads: the table's range by offset, then the other characters by code point; an
    # equivalent character is another name for its head.
    head_of = {chr(FIRST_HEAD + h): h for h in range(HEAD_RANGE)}
    other, equivalent = read_other_heads(args.other_heads)
    for ch in sorted(other, key=ord):
        head_of[ch] = len(head_of)
        every[ch] = other[ch]
    if len(head_of) > FIRST_PREFIX:
        sys.exit("heads do not fit in 16 bits")
    head_count = len(head_of)
    # Where word_data.h's MayBeOtherHead() looks for them.
    places = ((0x3007, 0x3007), (0x3400, 0x4DBF), (0x9FA6, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x3FFFF))
    if any(not any(a <= ord(ch) <= b for a, b in places) for ch in list(other) + list(equivalent)):
        sys.exit("a character of other_heads.txt lies where MayBeOtherHead() does not look")
    named = {ch: head_of[unified] for ch, unified in equivalent.items() if unified in head_of}
    heads = [None] * head_count
    for ch, h in head_of.items():
        heads[h] = ch
    words = read_words(args.words)
    # The weights' sum is the simplified words' alone: the traditional spellings are the same
    # words again, and simplified text keeps its costs.
    total = sum(weight for _, _, weight in words)
    spelt = {word: (readings, weight) for word, readings, weight in read_words(args.traditional_words)}
    words = [(w, r, n) for w, r, n in words if w not in spelt] + [(w, r, n) for w, (r, n) in spelt.items()]
    # A traditional character has the readings of the characters it stands for, as its words
    # read it (著 zháo, as 着 in 着急); not one read so only by a few rare words.
    in_spelt = collections.defaultdict(collections.Counter)
    for word, (readings_of_word, weight) in spelt.items():
        for ch, reading in zip(word, readings_of_word):
            if len(word) > 1 and ch in spelt:
                in_spelt[ch][reading] += weight
    table_count = {}  # of the heads given more readings than the table's: how many are the table's
    for ch, readings in in_spelt.items():
        added = [r for r, weight in readings.most_common() if r not in every[ch] and weight * 50 >= readings.total()]
        if added:
            table_count[ch] = len(every[ch])
            every[ch] = every[ch] + added

    surnames = read_words_without_weight(args.surnames)
    # The syllables: every reading found, then each syllable in every tone it can be written in.
    found = {r for readings in every.values() for r in readings} | {
        r for _, readings, _ in words for r in readings} | {r for _, readings in surnames for r in readings}
    letters = {split_reading(r)[0] for r in found}
    readings = sorted(found | {m for s in letters for t in range(5) if (m := mark(s, t))},
                      key=lambda r: (split_reading(r)[0].replace("ü", "v"), split_reading(r)[1]))
    syllable = {r: i + 1 for i, r in enumerate(readings)}

    # Per head: alone, the word data's one-character reading or else the table's; in words,
    # the reading it takes most often there (only the table's heads are in words, and only
    # they have a table's reading: the other heads have neither entry).
    single = {word: readings_of_word[0] for word, readings_of_word, _ in words if len(word) == 1}
    in_words = collections.defaultdict(collections.Counter)
    for word, readings_of_word, _ in words:
        if len(word) > 1:
            for ch, r in zip(word, readings_of_word):
                in_words[ch][r] += 1
    lone, usual, table_syllable = [0] * head_count, [0] * head_count, [0] * head_count
    first_reading = dict(table) | {ch: readings_of_head[0] for ch, readings_of_head in other.items()}
    for head, reading in first_reading.items():
        lone[head_of[head]] = syllable[single.get(head, reading)]
        usual[head_of[head]] = syllable[most_common(in_words[head]) if in_words[head] else reading]
    for head, reading in table.items():
        table_syllable[head_of[head]] = syllable[reading]  # the table's range only
    # Every reading of each head, the table's first (pinyin-cli --all).
    readings_begin, readings_of_heads = [], []
    for head in heads:
        readings_begin.append(len(readings_of_heads))
        readings_of_heads += [syllable[r] for r in every.get(head, [])]
    readings_begin.append(len(readings_of_heads))

    # The trie: the heads by their offset; the longer prefixes level by level, each level a
    # table of its own addressed by hashing (parent, head), laid out in order of home slot.
    cost_of = lambda weight: round(-math.log(weight / total) * COST_SCALE)  # noqa: E731
    entries = {word: (readings_of_word, weight) for word, readings_of_word, weight in words}
    unknown = max(cost_of(weight) for _, _, weight in words) + 1  # a head the data lacks: rarest of all
    if unknown >= NO_WORD:
        sys.exit("a cost does not fit")
    prefixes = {word[:k] for word in entries if len(word) > 1 for k in range(1, len(word) + 1)}
    levels = collections.defaultdict(list)
    for prefix in prefixes:
        levels[len(prefix)].append(prefix)
    has_longer = {p[:-1] for p in prefixes if len(p) > 1}
    node_id = dict(head_of)

    own = []  # (node, its readings) of the words whose readings are their own

    def cost_bits(prefix, node):
        entry = entries.get(prefix)
        bits = HAS_LONGER if prefix in has_longer else 0
        if len(prefix) == 1:
            return bits | (cost_of(entry[1]) if entry else unknown)
        if not entry:
            return bits | NO_WORD
        readings_of_word, weight = entry
        if any(syllable[r] != usual[head_of[ch]] for ch, r in zip(prefix, readings_of_word)):
            bits |= OWN_READINGS
            own.append((node, [syllable[r] for r in readings_of_word]))
        return bits | cost_of(weight)

    head_cost = [cost_bits(head, h) for h, head in enumerate(heads)]
    overflows = set()  # the first slots of buckets whose nodes go on in the next
    slots, level_start, level_size = [], [0, 0], [0, 0]
    for length in range(2, max(levels) + 1):
        buckets = math.ceil(len(levels[length]) / (BUCKET * LOAD))
        start = len(slots)
        keyed = sorted((home(node_id[p[:-1]], head_of[p[-1]], buckets), head_of[p[-1]], p)
                       for p in levels[length])
        for bucket, head, prefix in keyed:
            first = start + bucket * BUCKET
            at = max(first, len(slots))
            slots.extend([None] * (at - len(slots)))
            # Every bucket from its home to the one before its own says that a lookup goes on.
            overflows.update(range(first, at - (at - start) % BUCKET, BUCKET))
            node_id[prefix] = FIRST_PREFIX + at
            slots.append((node_id[prefix[:-1]], head, prefix))
        slots.extend([None] * (-(len(slots) - start) % BUCKET))  # whole buckets
        level_start.append(start)
        level_size.append(buckets)
    slots.extend([None] * BUCKET)  # ends every lookup
    if FIRST_PREFIX + len(slots) >= PARENT_BITS:
        sys.exit("node numbers do not fit in their bits")
    # Each prefix of two heads or more knows, by a bit each, the heads that may follow it: a
    # lookup of a longer word whose next head's bit is not set need not search the trie.
    next_heads = collections.defaultdict(int)
    for prefix in prefixes:
        if len(prefix) > 2:
            next_heads[prefix[:-1]] |= 1 << next_head_bit(head_of[prefix[-1]])
    nodes = []
    for i, slot in enumerate(slots):
        flag = OVERFLOWS if i in overflows else 0
        nodes.append((EMPTY | flag, 0, 0) if slot is None else
                     (slot[0] | next_heads.get(slot[2], 0) << NEXT_HEADS_SHIFT | flag, slot[1],
                      cost_bits(slot[2], FIRST_PREFIX + i)))
    own.sort()
    own_offsets = [0]
    for _, readings_of_word in own:
        own_offsets.append(own_offsets[-1] + len(readings_of_word))
    # Where in the sorted list of those words each group of node numbers begins.
    own_nodes = [node for node, _ in own]
    own_from = [bisect.bisect_left(own_nodes, group << OWN_GROUP_BITS)
                for group in range(((FIRST_PREFIX + len(slots)) >> OWN_GROUP_BITS) + 2)]

    # The pairs side by side in a word, and those of them where a head reads otherwise than
    # alone: a stretch of a run with none of the latter reads the same however it is split.
    in_word, read_otherwise = set(), set()
    for word, (readings_of_word, _) in entries.items():
        alone = [lone[head_of[ch]] == syllable[r] for ch, r in zip(word, readings_of_word)]
        for k in range(len(word) - 1):
            in_word.add(word[k:k + 2])
            if not (alone[k] and alone[k + 1]):
                read_otherwise.add(word[k:k + 2])

    # A stretch of two heads that no word crosses into, holding such a pair: its best split
    # is the word when the word costs no more than the two heads alone (a tie goes to the
    # word), and then it reads as the word does; else each head reads alone.
    two_heads = {}
    for pair in read_otherwise:
        if pair not in entries or "\u5730" in pair:  # 地 is read by a rule of its own
            continue
        readings_of_word, weight = entries[pair]
        first, second = (head_of[ch] for ch in pair)
        syllables = tuple(syllable[r] for r in readings_of_word)
        if (cost_of(weight) <= (head_cost[first] & COST_BITS) + (head_cost[second] & COST_BITS)
                and syllables != (lone[first], lone[second])):
            two_heads[first, second] = syllables

    keys = sorted({(spelling, syllable[r]) for r in readings for spelling in spellings(r)})
    if len({text for text, _ in keys}) != len(keys):
        sys.exit("a spelling names two readings")
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("// Generated by words/form_words.py; do not edit.\n")
        out.write('#include "word_data.h"\n\nnamespace pinyin::words {\n\n')
        out.write(f"const std::size_t kSyllableCount = {len(readings) + 1};\n")
        out.write(f"const std::size_t kLongestWord = {max(len(w) for w in entries)};\n")
        out.write(f"const std::size_t kHeadCount = {head_count};\n\n")
        # The other heads by plane, the low 16 bits of each code point: head kHeadRange + k.
        others = sorted(other, key=ord)
        plane_start = [bisect.bisect_left([ord(ch) >> 16 for ch in others], plane) for plane in range(18)]
        out.write(numbers("kOtherPlaneStart", "std::uint16_t", plane_start))
        out.write(numbers("kOtherLowBits", "std::uint16_t", [ord(ch) & 0xFFFF for ch in others]))
        named_sorted = sorted(named, key=ord)
        out.write(f"const std::size_t kEquivalentCount = {len(named_sorted)};\n")
        out.write(numbers("kEquivalentCodePoints", "char32_t", [ord(ch) for ch in named_sorted]))
        out.write(numbers("kEquivalentHeads", "std::uint16_t", [named[ch] for ch in named_sorted]))
        for form in FORMS:
            records = ["{{0}, 0}"] + list(byte_records(in_form(r, form) for r in readings))
            out.write(f"static const Utf8Reading kSyllables{form.title().replace('-', '')}[] = {{\n")
            out.write("".join(f"    {record},\n" for record in records) + "};\n\n")
        out.write("const Utf8Reading* const kSyllableTexts[kReadingForms] = {"
                  + ", ".join(f"kSyllables{f.title().replace('-', '')}" for f in FORMS) + "};\n")
        longest = [max(len(in_form(r, form).encode("utf-8")) for r in readings) for form in FORMS]
        out.write("const std::size_t kLongestSyllableText[kReadingForms] = {"
                  + ", ".join(map(str, longest)) + "};\n\n")
        out.write(numbers("kTableSyllable", "std::uint16_t", table_syllable[:HEAD_RANGE]))
        if readings_begin[-1] > 0xFFFF:
            sys.exit("the readings of heads do not fit 16-bit offsets")
        out.write(numbers("kReadingsBegin", "std::uint16_t", readings_begin))
        out.write(numbers("kReadingsOfHeads", "std::uint16_t", readings_of_heads))
        out.write(f"const std::size_t kMostReadings = {max(len(r) for r in every.values())};\n")
        counted = sorted((head_of[ch], count) for ch, count in table_count.items())
        out.write(f"const std::size_t kTableReadingsCount = {len(counted)};\n")
        out.write("const TableReadings kTableReadings[] = {\n"
                  + "".join(f"    {{{head}, {count}}},\n" for head, count in counted) + "};\n\n")
        out.write(f"const std::size_t kSpellingCount = {len(keys)};\n")
        out.write("const Spelling kSpellings[] = {\n")
        out.write("".join(f"    {{{c_string(text)}, {number}}},\n" for text, number in keys) + "};\n\n")
        flagged = list(lone)
        for ch in CONTEXT_TRIGGERS:
            flagged[head_of[ch]] |= READS_IN_CONTEXT
        if len(readings) >= READS_IN_CONTEXT:
            sys.exit("syllable numbers do not fit below the flag")
        out.write(numbers("kLoneSyllable", "std::uint16_t", flagged))
        out.write(numbers("kUsualSyllable", "std::uint16_t", usual[:HEAD_RANGE]))
        out.write(numbers("kHeadCost", "std::uint16_t", head_cost))
        out.write(numbers("kPairBits", "std::uint64_t", pair_bits(levels[2], head_of, PAIR_BITS_LOG2), per_row=6))
        out.write(numbers("kInWordBits", "std::uint64_t", pair_bits(in_word, head_of, IN_WORD_BITS_LOG2), per_row=6))
        out.write(numbers("kReadOtherwiseBits", "std::uint64_t",
                          pair_bits(read_otherwise, head_of, READ_OTHERWISE_BITS_LOG2), per_row=6))
        out.write(f"const std::size_t kLevels = {len(level_start)};\n")
        out.write(numbers("kLevelStart", "std::uint32_t", level_start))
        out.write(numbers("kLevelSize", "std::uint32_t", level_size))
        out.write("const Node kNodes[] = {\n")
        out.write("".join(f"    {{{key}u,{head},{cost}}},\n" for key, head, cost in nodes) + "};\n\n")
        out.write(numbers("kOwnReadingsNode", "std::uint32_t", [node for node, _ in own]))
        out.write(numbers("kOwnReadingsOffset", "std::uint32_t", own_offsets))
        out.write(numbers("kOwnReadingsFrom", "std::uint32_t", own_from))
        out.write(numbers("kOwnSyllables", "std::uint16_t", [x for _, r in own for x in r]))
        keyed = sorted(((head_of[s[0]], head_of[s[1]] if len(s) > 1 else NO_SECOND), [syllable[r] for r in readings])
                       for s, readings in surnames)
        out.write(f"const std::size_t kSurnameCount = {len(keyed)};\n")
        out.write("const Surname kSurnames[] = {\n")
        out.write("".join(f"    {{{{{a}, {b}}}, {{{r[0]}, {r[1] if len(r) > 1 else 0}}}, {len(r)}}},\n"
                          for (a, b), r in keyed) + "};\n\n")
        out.write("const TwoHeadWord kTwoHeadWords[] = {\n")
        out.write("".join(f"    {{{pair:#x}u, {{{a}, {b}}}}},\n"
                          for pair, (a, b) in two_head_words(two_heads, TWO_HEAD_WORDS_LOG2)) + "};\n\n")
        out.write("}  // namespace pinyin::words\n")


if __name__ == "__main__":
    main()
