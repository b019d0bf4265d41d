#include "transliterate.h"

#include <cstring>

#include "pinyin_index.h"

namespace pinyin {

namespace {

// Longest output of one input unit: six letters and a space.
constexpr std::size_t kMaxUnitsPerInput = 7;

// Writes into `out`, which must have room for kMaxUnitsPerInput units per input unit
// plus the 8 units that the last fixed-size copy may touch. Returns the end.
char16_t* Write(std::u16string_view text, char16_t* out) {
  for (char16_t c : text) {
    const std::uint16_t number = ReadingNumber(c);
    if (number == 0) {
      *out++ = c;
      continue;
    }
    const Utf16Reading& reading = kUtf16Readings[number];
    std::memcpy(out, &reading, sizeof reading);
    out += reading.length;
  }
  return out;
}

}  // namespace

void AppendTransliteration(std::u16string_view text, std::u16string& out) {
  const std::size_t start = out.size();
  out.resize(start + text.size() * kMaxUnitsPerInput + sizeof(Utf16Reading) / sizeof(char16_t));
  char16_t* end = Write(text, out.data() + start);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::u16string Transliterate(std::u16string_view text) {
  std::u16string out;
  AppendTransliteration(text, out);
  return out;
}

}  // namespace pinyin
