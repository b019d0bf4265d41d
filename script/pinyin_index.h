#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pinyin {

// Heads are the characters of this range that have an entry in the table.
inline constexpr char32_t kFirstHead = 0x4E00;
inline constexpr char32_t kLastHead = 0x9FA5;
inline constexpr std::size_t kHeadRange = kLastHead - kFirstHead + 1;

// A reading followed by the space the output puts after it, padded to 16 bytes so that
// one fixed-size copy moves it whole; `length` counts the units that belong to it.
struct Utf16Reading {
  char16_t units[7];
  std::uint16_t length;
};
struct Utf8Reading {
  char bytes[15];
  std::uint8_t length;
};
// Every reading of a head, joined by "/", and the space; 32 bytes, copied whole.
struct Utf8ReadingList {
  char bytes[31];
  std::uint8_t length;
};
static_assert(sizeof(Utf16Reading) == 16 && sizeof(Utf8Reading) == 16 && sizeof(Utf8ReadingList) == 32);

// How pinyin-cli writes a reading: with the table's tone marks (zhōng, lǜ), with the
// tone's digit after the syllable (zhong1, lv4; none for a toneless reading), without the
// tone (zhong, lv), or with the tone's digit and 5 for a toneless reading (de5). All but the
// first are plain ASCII: ü is written v, and lue, nue lve, nve. The table's readings below
// are written in the first three.
enum class ToneStyle { kMarks, kNumbers, kNone, kNumbersFive };

// kReadingIndex[c - kFirstHead] numbers the reading of head c; 0 means no entry.
// Number 0 of the reading arrays is the empty reading.
extern const std::size_t kEntryCount;
extern const std::uint16_t kReadingIndex[kHeadRange];
extern const Utf16Reading kUtf16Readings[];
// kUtf8Readings[style][number], style a ToneStyle.
extern const Utf8Reading* const kUtf8Readings[3];

// kReadingListIndex[c - kFirstHead] numbers the list of every reading of head c: the
// table's first, then its other readings in today's usage; 0 means no entry. In each
// style, readings that it makes equal are given once.
extern const std::uint16_t kReadingListIndex[kHeadRange];
extern const Utf8ReadingList* const kUtf8ReadingLists[3];

// The number of c's reading, or 0 when c is not a head.
inline std::uint16_t ReadingNumber(char32_t c) {
  return c - kFirstHead < kHeadRange ? kReadingIndex[c - kFirstHead] : 0;
}

// c's reading without the trailing space; empty when c is not a head.
inline std::u16string_view ReadingOf(char32_t c) {
  const Utf16Reading& reading = kUtf16Readings[ReadingNumber(c)];
  return {reading.units, reading.length ? reading.length - 1u : 0u};
}

}  // namespace pinyin
