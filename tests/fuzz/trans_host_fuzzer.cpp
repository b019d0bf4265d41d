// The native routine against the script host (Duktape running the program's script) on
// arbitrary UTF-16 text: heads, range characters without an entry, tone-marked vowels,
// ASCII, line breaks, lone and paired surrogate halves. The input's bytes are read as
// little-endian UTF-16 units.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "convert_to_pinyin.h"
#include "transliterate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::optional<std::u16string> hosted = pinyin::RunInScriptHost(pinyin::PinyinScriptRoad(), text);
  if (!hosted || *hosted != pinyin::Transliterate(text)) std::abort();
  return 0;
}
