// pinyin-cli's byte stream conversion: heads converted, every other byte kept, and the
// same output wherever the blocks end; in each tone style, with one reading or all.

#include "utf8_transliterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host_text.h"
#include "utf8_heads.h"

namespace pinyin {
namespace {

constexpr HeadOutput kNumbers{ToneStyle::kNumbers, false};
constexpr HeadOutput kNone{ToneStyle::kNone, false};
constexpr HeadOutput kAll{ToneStyle::kMarks, true};
constexpr HeadOutput kAllNumbers{ToneStyle::kNumbers, true};
constexpr HeadOutput kAllNone{ToneStyle::kNone, true};

// Feeds `input` in blocks of the given sizes (the rest as one last block) and finishes.
std::string Convert(std::string_view input, const std::vector<std::size_t>& blocks = {}, HeadOutput heads = {}) {
  Utf8Transliterator transliterator(heads);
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
  HeadOutput heads = {};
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
    // --tone=numbers
    {"numbers: the digit after the syllable", "中国，你好", "zhong1 guo2 ，ni3 hao3 ", kNumbers},
    {"numbers: none for a toneless reading", "的了吗", "de le ma ", kNumbers},
    {"numbers: ü written v", "女绿驴", "nv3 lv4 lv2 ", kNumbers},
    {"numbers: lue and nue written lve and nve", "略掠虐", "lve4 lve3 nve4 ", kNumbers},
    {"numbers: jun keeps its digit", "军俊", "jun1 jun4 ", kNumbers},
    {"numbers: other bytes kept", "Pokémon\xFF中", "Pokémon\xFFzhong1 ", kNumbers},
    // --tone=none
    {"none: no tone", "中国，你好", "zhong guo ，ni hao ", kNone},
    {"none: ü written v, lue lve", "女绿略虐", "nv lv lve nve ", kNone},
    {"none: jun without its digit", "军俊的", "jun jun de ", kNone},
    // --all
    {"all: every reading, the table's first", "行长", "háng/héng/xíng zhǎng/cháng ", kAll},
    {"all: a head with one reading", "国", "guó ", kAll},
    {"all: a neutral reading among them", "得", "dé/de/děi ", kAll},
    {"all with numbers", "行绿", "hang2/heng2/xing2 lv4/lu4 ", kAllNumbers},
    {"all without tones: readings made equal given once", "为好差", "wei hao cha/chai/ci ", kAllNone},
    {"all: other bytes kept", "a\xE4\xB8行", "a\xE4\xB8háng/héng/xíng ", kAll},
};

// Tests are named by what their row shows.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Utf8Case : public testing::TestWithParam<Case> {};

TEST_P(Utf8Case, GivesItsOutputInOneBlock) {
  EXPECT_EQ(Convert(GetParam().input, {}, GetParam().heads), GetParam().output);
}

TEST_P(Utf8Case, GivesTheSameOutputWhereverTheBlocksEnd) {
  const std::string_view input = GetParam().input;
  const HeadOutput heads = GetParam().heads;
  for (std::size_t first = 0; first <= input.size(); ++first) {
    EXPECT_EQ(Convert(input, {first}, heads), GetParam().output) << "split at " << first;
    for (std::size_t second = 0; first + second <= input.size(); ++second) {
      EXPECT_EQ(Convert(input, {first, second}, heads), GetParam().output) << "split at " << first << "+" << second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8Case, testing::ValuesIn(kCases));

// The search for the next head's lead byte, eight bytes at a time, finds what a byte by
// byte search finds: from every start and to every end in bytes of every value, where lead
// bytes (E4..E9) and their neighbours (E3, EA, 64..69, 7F, 80) are frequent.
// The table's heads' lead bytes (E4..E9) and those reading by words stops at (E3..F0).
TEST(FindHeadLead, FindsWhatAByteByByteSearchFinds) {
  const unsigned char common[] = {0xE2, 0xE3, 0xE4, 0xE9, 0xEA, 0xEF, 0xF0, 0xF1, 0x62, 0x63,
                                  0x64, 0x69, 0x6A, 0x70, 0x71, 0x7F, 0x80, 0x00, 0xFF};
  std::mt19937 random(11);
  std::vector<unsigned char> bytes(300);
  for (int round = 0; round < 200; ++round) {
    for (unsigned char& b : bytes) {
      b = random() % 2 ? common[random() % std::size(common)] : static_cast<unsigned char>(random());
      if (round % 2 && b - 0xE3u <= 0xF0u - 0xE3u && random() % 8) b = 'a';  // long stretches without a lead byte
    }
    for (std::size_t begin = 0; begin < 40; ++begin) {
      for (std::size_t end = begin; end <= bytes.size(); end += 1 + end % 7) {
        const unsigned char* first = bytes.data() + begin;
        const unsigned char* last = bytes.data() + end;
        ASSERT_EQ(FindHeadLead(first, last), std::find_if(first, last, IsHeadLead))
            << round << " " << begin << " " << end;
        ASSERT_EQ(FindWordHeadLead(first, last), std::find_if(first, last, IsWordHeadLead))
            << round << " " << begin << " " << end;
      }
    }
  }
}

TEST(Utf8Transliterator, ByteByByteEqualsOneBlock) {
  std::string input;
  for (const Case& c : kCases) input += c.input;
  const std::vector<std::size_t> single_bytes(input.size(), 1);
  EXPECT_EQ(Convert(input, single_bytes), Convert(input));
}

// --all for characters with several readings, against the readings a dictionary gives.
TEST(Utf8Transliterator, EveryReadingOfCommonCharactersWithSeveral) {
  const struct {
    std::string_view head;
    std::string_view readings;
  } rows[] = {
      {"行", "háng/héng/xíng "}, {"长", "zhǎng/cháng "}, {"重", "zhòng/chóng "},     {"乐", "lè/yuè "},
      {"觉", "jiào/jué "},       {"还", "hái/huán "},    {"都", "dōu/dū "},          {"着", "zhe/zhāo/zháo/zhuó "},
      {"得", "dé/de/děi "},      {"率", "lǜ/shuài "},    {"差", "chà/chā/chāi/cī "}, {"为", "wéi/wèi "},
  };
  for (const auto& row : rows) EXPECT_EQ(Convert(row.head, {}, kAll), row.readings) << row.head;
}

// A tone-marked reading as the rules write it with a number or without a tone.
std::string Rewritten(std::u16string_view marked, ToneStyle style) {
  static const std::u16string_view kMarked[] = {u"āēīōūǖ", u"áéíóúǘ", u"ǎěǐǒǔǚ", u"àèìòùǜ"};
  static const std::u16string_view kPlain = u"aeiouü";
  std::string letters;
  char digit = 0;
  for (char16_t c : marked) {
    for (int tone = 0; tone < 4; ++tone) {
      if (const auto at = kMarked[tone].find(c); at != std::u16string_view::npos) {
        c = kPlain[at];
        digit = static_cast<char>('1' + tone);
      }
    }
    if (c == u'1' || c == u'4') {  // jun1, jun4
      digit = static_cast<char>(c);
      continue;
    }
    letters += c == u'ü' ? 'v' : static_cast<char>(c);
  }
  if (letters == "lue" || letters == "nue") letters = letters.substr(0, 1) + "ve";
  return style == ToneStyle::kNumbers && digit ? letters + digit : letters;
}

// Each style's readings are the marked ones rewritten, for every head: its one reading,
// and every reading of it, those made equal given once.
TEST(Utf8Transliterator, EachStyleRewritesTheMarkedReadingsOfEveryHead) {
  for (char32_t c = kFirstHead; c <= kLastHead; ++c) {
    if (ReadingNumber(c) == 0) continue;
    const std::string head = Utf8FromHost(std::u16string(1, static_cast<char16_t>(c)));
    const std::string one = Convert(head), all = Convert(head, {}, kAll);
    for (const ToneStyle style : {ToneStyle::kNumbers, ToneStyle::kNone}) {
      const std::string one_rewritten = Rewritten(Utf8ToHost(one.substr(0, one.size() - 1)), style) + " ";
      ASSERT_EQ(Convert(head, {}, {style, false}), one_rewritten) << head;
      std::string all_rewritten;
      std::vector<std::string> seen;
      for (std::size_t from = 0; from < all.size() - 1;) {
        const std::size_t to = std::min(all.find('/', from), all.size() - 1);
        const std::string reading = Rewritten(Utf8ToHost(all.substr(from, to - from)), style);
        if (std::find(seen.begin(), seen.end(), reading) == seen.end()) {
          all_rewritten += (seen.empty() ? "" : "/") + reading;
          seen.push_back(reading);
        }
        from = to + 1;
      }
      ASSERT_EQ(Convert(head, {}, {style, true}), all_rewritten + " ") << head;
    }
  }
}

}  // namespace
}  // namespace pinyin
