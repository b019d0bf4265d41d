// pinyin-cli's byte stream conversion: heads converted, every other byte kept, and the
// same output wherever the blocks end.

#include "utf8_transliterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pinyin {
namespace {

// Feeds `input` in blocks of the given sizes (the rest as one last block) and finishes.
std::string Convert(std::string_view input, const std::vector<std::size_t>& blocks = {}) {
  Utf8Transliterator transliterator;
  std::string out;
  std::vector<char> buffer;
  auto feed = [&](std::string_view block) {
    buffer.resize(Utf8Transliterator::MaxOutput(block.size()));
    out.append(buffer.data(), transliterator.Feed(block, buffer.data()));
  };
  std::size_t at = 0;
  for (std::size_t size : blocks) {
    feed(input.substr(at, size));
    at += size;
  }
  feed(input.substr(at));
  buffer.resize(Utf8Transliterator::MaxOutput(0));
  out.append(buffer.data(), transliterator.Finish(buffer.data()));
  return out;
}

struct Case {
  const char* what;
  std::string_view input;
  std::string_view output;
};

const Case kCases[] = {
    {"empty", "", ""},
    {"heads", "中国", "zhōng guó "},
    {"ASCII and line breaks", "a\r\n中\n", "a\r\nzhōng \n"},
    {"other UTF-8 copied", "Pokémon，〇𠀀中", "Pokémon，〇𠀀zhōng "},
    {"a range character without entry", "丆", "丆"},
    {"truncated head kept", "\xE4\xB8", "\xE4\xB8"},
    {"truncated head before a head", "\xE4\xB8\xE4\xB8\xAD", "\xE4\xB8zhōng "},
    {"lone lead byte", "\xE4!", "\xE4!"},
    {"stray continuation bytes", "\x80\xAD\xBF中", "\x80\xAD\xBFzhōng "},
    {"truncated four-byte sequence before a head", "\xF0\x9F\xE4\xB8\xAD", "\xF0\x9Fzhōng "},
    {"encoded surrogate kept", "\xED\xA0\x80", "\xED\xA0\x80"},
    {"overlong encoding kept", "\xE0\x80\xAF", "\xE0\x80\xAF"},
    {"bytes F5 to FF kept", "\xF5\xFE\xFF", "\xF5\xFE\xFF"},
    {"NUL kept", std::string_view("\0中", 4), std::string_view("\0zhōng ", 8)},
    {"tone-marked vowels kept", "nǐ hǎo", "nǐ hǎo"},
};

// Tests are named by what their row shows.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Utf8Case : public testing::TestWithParam<Case> {};

TEST_P(Utf8Case, GivesItsOutputInOneBlock) { EXPECT_EQ(Convert(GetParam().input), GetParam().output); }

TEST_P(Utf8Case, GivesTheSameOutputWhereverTheBlocksEnd) {
  const std::string_view input = GetParam().input;
  for (std::size_t first = 0; first <= input.size(); ++first) {
    EXPECT_EQ(Convert(input, {first}), GetParam().output) << "split at " << first;
    for (std::size_t second = 0; first + second <= input.size(); ++second) {
      EXPECT_EQ(Convert(input, {first, second}), GetParam().output) << "split at " << first << "+" << second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8Case, testing::ValuesIn(kCases));

TEST(Utf8Transliterator, ByteByByteEqualsOneBlock) {
  std::string input;
  for (const Case& c : kCases) input += c.input;
  const std::vector<std::size_t> single_bytes(input.size(), 1);
  EXPECT_EQ(Convert(input, single_bytes), Convert(input));
}

}  // namespace
}  // namespace pinyin
