#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pinyin_index.h"

// The word data, formed from words.txt at build time (form_words.py). Heads are numbered in
// 16 bits: the table's range by its offset from kFirstHead, then the Chinese characters
// outside it (〇, the later unified ideographs, Extensions A to H) by code point, kHeadCount
// in all; syllables (a reading: a syllable in a tone) from 1, 0 being none.
namespace pinyin::words {

extern const std::size_t kHeadCount;

// The heads after the table's range, kHeadRange + k for the k-th, by code point: those of
// plane p from kOtherPlaneStart[p] to kOtherPlaneStart[p + 1], each as the low 16 bits of its
// code point. Then the compatibility ideographs, sorted, each the head it is canonically
// equivalent to (豈 U+F900 is 豈).
extern const std::uint16_t kOtherPlaneStart[18];
extern const std::uint16_t kOtherLowBits[];
extern const std::size_t kEquivalentCount;
extern const char32_t kEquivalentCodePoints[];
extern const std::uint16_t kEquivalentHeads[];

inline constexpr std::uint32_t kNoHead = 0xFFFFFFFF;

// Whether `c` lies where a head beyond the table's range may: 〇, Extension A, the end of the
// main block, the compatibility ideographs, planes 2 and 3 (form_words.py keeps to them).
// Punctuation and other scripts, met far more often, are answered at once.
inline bool MayBeOtherHead(char32_t c) {
  return c == 0x3007 || c - 0x3400 < 0x4DC0 - 0x3400 || c - 0x9FA6 < 0xA000 - 0x9FA6 || c - 0xF900 < 0xFB00 - 0xF900 ||
         c - 0x20000 < 0x40000 - 0x20000;
}

// The head that reads code point `c` by words, or kNoHead.
inline std::uint32_t HeadOf(char32_t c) {
  if (c - kFirstHead < kHeadRange) return c - kFirstHead;
  if (!MayBeOtherHead(c)) return kNoHead;
  const std::uint16_t* first = kOtherLowBits + kOtherPlaneStart[c >> 16];
  const std::uint16_t* last = kOtherLowBits + kOtherPlaneStart[(c >> 16) + 1];
  const std::uint16_t* found = std::lower_bound(first, last, static_cast<std::uint16_t>(c));
  if (found != last && *found == (c & 0xFFFF)) return static_cast<std::uint32_t>(kHeadRange + (found - kOtherLowBits));
  const char32_t* end = kEquivalentCodePoints + kEquivalentCount;
  const char32_t* equivalent = std::lower_bound(kEquivalentCodePoints, end, c);
  return equivalent != end && *equivalent == c ? kEquivalentHeads[equivalent - kEquivalentCodePoints] : kNoHead;
}

// The forms a syllable is written in: three of ToneStyle (marks write jūn, jùn), its first
// letter, Zhuyin with and without its tone (a syllable Zhuyin cannot write, such as kal, stays
// in pinyin), the tone's digit with 5 for a toneless reading, the initial and final apart in
// each ToneStyle, and the table's own text (jun1, jun4: one reading per character writes it).
enum class ReadingForm {
  kMarks,
  kNumbers,
  kNone,
  kFirstLetters,
  kBopomofo,
  kBopomofoToneless,
  kNumbersFive,
  kInitialFinal,  // then kInitialFinal + each ToneStyle
  kTable = kInitialFinal + 4,
};
inline constexpr std::size_t kReadingForms = static_cast<std::size_t>(ReadingForm::kTable) + 1;

// Each syllable's text and the space after it, by ReadingForm; the longest text (the space
// not counted) in each form.
extern const std::size_t kSyllableCount;
extern const Utf8Reading* const kSyllableTexts[kReadingForms];
extern const std::size_t kLongestSyllableText[kReadingForms];

// How a user's dictionary may write a syllable ("zhōng", "zhong1", "lv4", "lü4", "de5"),
// sorted by text.
struct Spelling {
  std::string_view text;
  std::uint16_t syllable;
};
extern const std::size_t kSpellingCount;
extern const Spelling kSpellings[];

// The reading a head takes alone, LoneSyllable(), and, for the table's heads, the one it
// takes in a word unless the word has readings of its own; 0 for a code point without an
// entry. kLoneSyllable carries kReadsInContext on the heads a rule may read by their
// surroundings (MayReadInContext()): a scan that loads one learns the other.
extern const std::uint16_t kLoneSyllable[];
inline constexpr std::uint16_t kReadsInContext = 0x8000;
inline constexpr std::uint16_t kSyllableBits = 0x7FFF;
inline std::uint16_t LoneSyllable(std::uint32_t head) { return kLoneSyllable[head] & kSyllableBits; }
extern const std::uint16_t kUsualSyllable[kHeadRange];

// The table's one reading of each of its heads, and every reading a head has, the table's
// first: kReadingsOfHeads from kReadingsBegin[h] to kReadingsBegin[h + 1].
extern const std::uint16_t kTableSyllable[kHeadRange];
extern const std::uint16_t kReadingsBegin[];
extern const std::uint16_t kReadingsOfHeads[];
extern const std::size_t kMostReadings;  // of one head

// The heads whose readings go beyond the table's (a traditional character's, from the words
// it stands in, for reading by words), sorted, each with how many of its readings, the first,
// are the table's: one reading per character gives those alone.
struct TableReadings {
  std::uint16_t head;
  std::uint16_t count;
};
extern const std::size_t kTableReadingsCount;
extern const TableReadings kTableReadings[];

// The words as a trie. Node h < kFirstPrefix is the head h; its cost is kHeadCost[h]. The
// longer prefixes of words are nodes kFirstPrefix + k, k a slot of kNodes: each length L has a
// table of its own, kLevelSize[L] buckets of kBucket slots from kLevelStart[L], where a node
// lies in the home bucket of its (parent, head) (Home()) or, when that is full, in the first
// bucket after it with room; kOverflows on the first key of a bucket says that nodes whose
// home it is lie further on. A node's key is its parent's number, and above it (kNextHeadsShift)
// a bit for each head that may follow the prefix in a longer word (NextHeadBit()); kEmpty marks
// a free slot, and an empty bucket ends kNodes.
//
// A cost is -ln of the word's share of all weights, in 1/64, in the low 14 bits: kNoWord for
// a prefix that is no word. kHasLonger is set where a longer word starts with the prefix;
// kOwnReadings on a word whose readings are kOwnSyllables from kOwnReadingsOffset[k], k its
// place in kOwnReadingsNode (sorted), found from kOwnReadingsFrom[node >> kOwnGroupBits],
// the place of the group of node numbers that holds it; other words take their heads'
// kUsualSyllable.
struct Node {
  std::uint32_t key;
  std::uint16_t head;
  std::uint16_t cost;
};
inline constexpr std::uint32_t kFirstPrefix = 0x10000;
inline constexpr std::size_t kBucket = 8;
inline constexpr std::uint32_t kParentBits = 0x3FFFFF;
inline constexpr std::uint32_t kEmpty = kParentBits;
inline constexpr std::uint32_t kOverflows = 0x80000000;
inline constexpr unsigned kNextHeadsShift = 22;
inline constexpr std::uint16_t kCostBits = 0x3FFF;
inline constexpr std::uint16_t kNoWord = 0x3FFF;
inline constexpr std::uint16_t kOwnReadings = 0x4000;
inline constexpr std::uint16_t kHasLonger = 0x8000;
extern const std::size_t kLongestWord;
extern const std::uint16_t kHeadCost[];
extern const std::size_t kLevels;
extern const std::uint32_t kLevelStart[];
extern const std::uint32_t kLevelSize[];
extern const Node kNodes[];

// Tables of bits for pairs of heads, hashed (PairBits()): a pair whose two bits are not both
// set is not of the kind the table holds. kPairBits holds the pairs that begin a word, so
// most pairs that begin none need no lookup; kInWordBits those side by side in a word, so no
// word crosses where a pair is not; kReadOtherwiseBits those side by side in a word where
// one of the two reads otherwise than alone, so a stretch of a run that holds none reads the
// same however it is split.
inline constexpr unsigned kPairBitsLog2 = 21;
inline constexpr unsigned kInWordBitsLog2 = 22;
inline constexpr unsigned kReadOtherwiseBitsLog2 = 20;
extern const std::uint64_t kPairBits[(1u << kPairBitsLog2) / 64];
extern const std::uint64_t kInWordBits[(1u << kInWordBitsLog2) / 64];
extern const std::uint64_t kReadOtherwiseBits[(1u << kReadOtherwiseBitsLog2) / 64];

// The sum of products every hash of a pair (two heads, or a node and a head) starts from.
inline std::uint32_t MixPair(std::uint32_t first, std::uint32_t second) {
  return first * 0x9E3779B1u + second * 0x85EBCA6Bu;
}

// The mask of two bits that twelve bits of a pair's hash choose (the upper six one bit, the
// lower six the other), looked up: the scan asks it of every pair of heads, and two shifts
// by a variable amount cost more steps than a load from a table that stays in the cache.
struct PairMasks {
  std::uint64_t masks[4096];
  constexpr PairMasks() : masks() {
    for (unsigned k = 0; k < 4096; ++k) masks[k] = std::uint64_t{1} << (k >> 6) | std::uint64_t{1} << (k & 63);
  }
};
inline constexpr PairMasks kPairMasks;

// The word of a table of 2^BitsLog2 bits that a pair hashes to, and the mask of its two bits
// there: both lie in one word, so that one load answers. The word is chosen by the top bits
// of a sum of products, the two bits by the twelve below them: few steps, as the scan asks
// this of every pair of heads in the text, and as few false pairs as a fuller mixing gave.
template <unsigned BitsLog2>
std::uint32_t PairWord(std::uint32_t first, std::uint32_t second, std::uint64_t& mask) {
  constexpr unsigned kWordBits = BitsLog2 - 6;
  static_assert(kWordBits + 12 <= 32);
  const std::uint32_t x = MixPair(first, second);
  mask = kPairMasks.masks[(x >> (20 - kWordBits)) & 4095];
  return x >> (32 - kWordBits);
}
// Whether the two bits of a pair are set in a table of 2^BitsLog2 bits.
template <unsigned BitsLog2>
bool PairBits(const std::uint64_t* bits, std::uint32_t first, std::uint32_t second) {
  std::uint64_t mask;
  return (bits[PairWord<BitsLog2>(first, second, mask)] & mask) == mask;
}
inline bool MayBeginWord(std::uint32_t first, std::uint32_t second) {
  return PairBits<kPairBitsLog2>(kPairBits, first, second);
}
inline bool MayBeInWord(std::uint32_t first, std::uint32_t second) {
  return PairBits<kInWordBitsLog2>(kInWordBits, first, second);
}
inline bool MayReadOtherwise(std::uint32_t first, std::uint32_t second) {
  return PairBits<kReadOtherwiseBitsLog2>(kReadOtherwiseBits, first, second);
}

// Which of a prefix's eight bits of the heads that may follow it stands for `head`.
inline unsigned NextHeadBit(std::uint32_t head) { return (head * 0x9E3779B1u) >> 29; }
// Whether the prefix `node`, of two heads or more, may go on with `head` in a longer word: its
// own slot tells, where a lookup of the longer prefix would search the trie and mostly find
// none.
inline bool MayGoOnWith(std::uint32_t node, std::uint32_t head) {
  return (kNodes[node - kFirstPrefix].key >> (kNextHeadsShift + NextHeadBit(head))) & 1;
}

// The first slot of the home bucket of (parent, head) in the table of length `level`.
inline std::uint32_t Home(std::uint32_t parent, std::uint32_t head, std::size_t level) {
  std::uint32_t x = MixPair(parent, head);
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  return kLevelStart[level] + static_cast<std::uint32_t>((std::uint64_t{x} * kLevelSize[level]) >> 32) * kBucket;
}

// The words of two heads whose readings a stretch of just those two heads, with no word
// crossing into it, takes: where the pair reads otherwise than alone in some word, this word
// is the better split of the two (as Split() finds it) and reads otherwise than the two
// heads alone. Hashed by the pair, at the place it hashes to or the first free one after
// it; 地 is never in it.
struct TwoHeadWord {
  std::uint32_t pair;  // first << 16 | second; kNoPair at a free place
  std::uint16_t syllables[2];
};
inline constexpr unsigned kTwoHeadWordsLog2 = 15;
inline constexpr std::uint32_t kNoPair = 0xFFFFFFFF;
extern const TwoHeadWord kTwoHeadWords[std::size_t{1} << kTwoHeadWordsLog2];

// The syllables of the word of two heads `first` and `second` in kTwoHeadWords, or none.
inline const std::uint16_t* TwoHeadWordSyllables(std::uint32_t first, std::uint32_t second) {
  constexpr std::uint32_t kMask = (std::uint32_t{1} << kTwoHeadWordsLog2) - 1;
  const std::uint32_t pair = first << 16 | second;
  for (std::uint32_t at = MixPair(first, second) >> (32 - kTwoHeadWordsLog2);; at = (at + 1) & kMask) {
    if (kTwoHeadWords[at].pair == pair) return kTwoHeadWords[at].syllables;
    if (kTwoHeadWords[at].pair == kNoPair) return nullptr;
  }
}

// Surnames and the readings they take as surnames (单 shàn, 万俟 mò qí), of one head (the
// second kNoSecond) or two, sorted by their heads.
struct Surname {
  std::uint16_t heads[2];
  std::uint16_t syllables[2];
  std::uint8_t length;
};
inline constexpr std::uint16_t kNoSecond = 0xFFFF;
extern const std::size_t kSurnameCount;
extern const Surname kSurnames[];

extern const std::uint32_t kOwnReadingsNode[];
extern const std::uint32_t kOwnReadingsOffset[];
inline constexpr unsigned kOwnGroupBits = 7;
extern const std::uint32_t kOwnReadingsFrom[];
extern const std::uint16_t kOwnSyllables[];

}  // namespace pinyin::words
