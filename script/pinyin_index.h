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
static_assert(sizeof(Utf16Reading) == 16 && sizeof(Utf8Reading) == 16);

// kReadingIndex[c - kFirstHead] numbers the reading of head c; 0 means no entry.
// Number 0 of the reading arrays is the empty reading.
extern const std::size_t kEntryCount;
extern const std::uint16_t kReadingIndex[kHeadRange];
extern const Utf16Reading kUtf16Readings[];
extern const Utf8Reading kUtf8Readings[];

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
