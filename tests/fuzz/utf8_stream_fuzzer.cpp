// pinyin-cli's streaming UTF-8 conversion against a one-shot reference on arbitrary
// bytes, with the read blocks ending at every position: truncated and overlong
// sequences, encoded surrogates and bytes F5 to FF all come out as they went in, and
// only whole heads are converted. The reference decodes the bytes for the host (each
// byte that is not UTF-8 kept aside), converts with the native routine and encodes back.
// Reading by words is held to its own output in one block, wherever the blocks end.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host_text.h"
#include "transliterate.h"
#include "utf8_transliterator.h"
#include "utf8_word_transliterator.h"

namespace {

// Feeds `input` in blocks that end at the given positions, then finishes.
std::string Stream(std::string_view input, std::initializer_list<std::size_t> ends) {
  pinyin::Utf8Transliterator transliterator;
  std::vector<char> out(pinyin::Utf8Transliterator::MaxOutput(input.size()));
  std::string result;
  std::size_t at = 0;
  for (std::size_t end : ends) {
    result.append(out.data(), transliterator.Feed(input.substr(at, end - at), out.data()));
    at = end;
  }
  result.append(out.data(), transliterator.Feed(input.substr(at), out.data()));
  result.append(out.data(), transliterator.Finish(out.data()));
  return result;
}

// The same, read by words.
std::string StreamByWords(std::string_view input, std::initializer_list<std::size_t> ends) {
  pinyin::Utf8WordTransliterator transliterator;
  std::string result;
  std::size_t at = 0;
  for (std::size_t end : ends) {
    transliterator.Feed(input.substr(at, end - at), result);
    at = end;
  }
  transliterator.Feed(input.substr(at), result);
  transliterator.Finish(result);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string reference = pinyin::Utf8FromHost(pinyin::Transliterate(pinyin::Utf8ToHost(input)));
  if (Stream(input, {}) != reference) std::abort();
  const std::string by_words = StreamByWords(input, {});
  for (std::size_t end = 0; end <= size; ++end) {
    if (Stream(input, {end}) != reference || StreamByWords(input, {end}) != by_words) std::abort();
    // Two block ends close together: a block of one to three bytes in the middle.
    for (std::size_t next = end; next <= size && next <= end + 3; ++next) {
      if (Stream(input, {end, next}) != reference || StreamByWords(input, {end, next}) != by_words) std::abort();
    }
  }
  return 0;
}
