// The library as a program links it: only the calls of pinyin_lookup.h, from the shared
// library. Each option and output kind, streams cut at every place, readings and words,
// user words, every error, and many threads sharing one converter.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "pinyin_lookup.h"

namespace {

using Settings = std::vector<std::pair<pinyin_lookup_option, int>>;

// A converter made from `settings`, a separator and user words; freed at the end of scope.
class Converter {
 public:
  // Builds the options in a fixed order: each setting in turn, then the separator, then the user
  // words, then the converter. Failures are reported with EXPECT, not ASSERT, so construction
  // carries on. If pinyin_lookup_converter_new fails, converter_ stays null and later calls on it
  // get the null converter. Options refuse some pairs whichever comes first, so rows must hold
  // only settings the options take together.
  explicit Converter(const Settings& settings = {}, const char* separator = nullptr, std::string_view words = {}) {
    pinyin_lookup_options* options = nullptr;
    EXPECT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
    for (const auto& [option, value] : settings) {
      EXPECT_EQ(pinyin_lookup_options_set(options, option, value), PINYIN_LOOKUP_OK)
          << pinyin_lookup_options_message(options);
    }
    // A null separator leaves the library's own in place, which gives a space after each reading.
    // An empty string is a different value: the "a separator joins" row passes "" and gets
    // "zhōngguórén" for 中国人.
    if (separator) {
      EXPECT_EQ(pinyin_lookup_options_set_separator(options, separator, std::strlen(separator)), PINYIN_LOOKUP_OK);
    }
    // An empty view skips the call, so a converter without user words never reaches
    // pinyin_lookup_options_add_words.
    if (!words.empty()) {
      EXPECT_EQ(pinyin_lookup_options_add_words(options, words.data(), words.size()), PINYIN_LOOKUP_OK)
          << pinyin_lookup_options_message(options);
    }
    EXPECT_EQ(pinyin_lookup_converter_new(options, &converter_), PINYIN_LOOKUP_OK);
    // The options can be freed as soon as the converter is made;
    // UserWords.WinFromMemoryAndFromAFile relies on the converter keeping what it was made with.
    pinyin_lookup_options_free(options);
  }
  // pinyin_lookup_converter_free accepts null (Errors.NullArgumentsAreRefused), so a Converter
  // whose construction failed can still be destroyed.
  ~Converter() { pinyin_lookup_converter_free(converter_); }
  // Copying is deleted so that no two Converters ever free the same handle.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  const pinyin_lookup_converter* get() const { return converter_; }

 private:
  pinyin_lookup_converter* converter_ = nullptr;
};

// Converted into a buffer of the size asked for first.
std::string Convert(const Converter& converter, std::string_view text) {
  // A first call with no buffer and size 0 must answer BUFFER_TOO_SMALL and set `needed` to the
  // output's length without its NUL; for 中 that is 7 ("zhōng ").
  std::size_t needed = 0;
  const pinyin_lookup_status asked =
      pinyin_lookup_convert(converter.get(), text.data(), text.size(), nullptr, 0, &needed);
  EXPECT_EQ(asked, PINYIN_LOOKUP_BUFFER_TOO_SMALL);
  // The buffer is one byte longer than `needed` for the NUL, and filled with 0x7F so that a zero
  // at output[length] can only have been written by the library.
  std::string output(needed + 1, '\x7F');
  std::size_t length = 0;
  EXPECT_EQ(pinyin_lookup_convert(converter.get(), text.data(), text.size(), output.data(), output.size(), &length),
            PINYIN_LOOKUP_OK);
  EXPECT_EQ(length, needed);
  EXPECT_EQ(output[length], '\0');
  output.resize(length);
  return output;
}

// Converted into a buffer the library allocates.
std::string ConvertAlloc(const Converter& converter, std::string_view text) {
  char* output = nullptr;
  std::size_t length = 0;
  // The library allocates the output; it is read as `length` bytes followed by a NUL, then handed
  // back through pinyin_lookup_free.
  EXPECT_EQ(pinyin_lookup_convert_alloc(converter.get(), text.data(), text.size(), &output, &length), PINYIN_LOOKUP_OK);
  std::string copy(output, length);
  EXPECT_EQ(output[length], '\0');
  pinyin_lookup_free(output);
  return copy;
}

// The write function of every stream here: it appends each piece to the std::string given as
// context. Returning 0 lets the stream go on; StopAtOnce below returns 1 to stop it.
int Append(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return 0;
}

// Converted by a stream, in blocks that end at `ends`.
std::string Stream(const Converter& converter, std::string_view text, const std::vector<std::size_t>& ends = {},
                   unsigned flags = 0) {
  // `ends` are absolute byte positions in `text` and must not decrease. Two equal ends feed an
  // empty block, which the nested loop in StreamsTheSameWhereverTheBlocksEnd produces when first
  // == second. For "中国" (6 bytes) and ends {2, 4}, the blocks are bytes 0-2, 2-4 and 4-6, each
  // cutting a character in two.
  std::string output;
  pinyin_lookup_stream* stream = nullptr;
  EXPECT_EQ(pinyin_lookup_stream_new(converter.get(), flags, Append, &output, &stream), PINYIN_LOOKUP_OK);
  std::size_t at = 0;
  for (std::size_t end : ends) {
    EXPECT_EQ(pinyin_lookup_stream_feed(stream, text.data() + at, end - at), PINYIN_LOOKUP_OK);
    at = end;
  }
  // The last block is whatever follows the last end, possibly empty; finish then writes what the
  // stream still holds.
  EXPECT_EQ(pinyin_lookup_stream_feed(stream, text.data() + at, text.size() - at), PINYIN_LOOKUP_OK);
  EXPECT_EQ(pinyin_lookup_stream_finish(stream), PINYIN_LOOKUP_OK);
  pinyin_lookup_stream_free(stream);
  return output;
}

// One row of the table: the input, the output it must give, the settings and the separator. A null
// separator means none is set.
struct Case {
  const char* what;
  std::string_view input;
  std::string_view output;
  Settings settings = {};
  const char* separator = nullptr;
};

constexpr auto kReading = PINYIN_LOOKUP_READING;
constexpr auto kTone = PINYIN_LOOKUP_TONE;
constexpr auto kForm = PINYIN_LOOKUP_FORM;
constexpr auto kEvery = PINYIN_LOOKUP_EVERY_READING;
constexpr auto kLayout = PINYIN_LOOKUP_LAYOUT;

// With the default separator a space follows every reading, the last one included, and punctuation
// and other bytes come out unchanged with no space added before them. By words 行 follows its
// context (háng in 银行, xíng in 行走); per character it takes the table's reading, háng in both
// places.
const Case kCases[] = {
    {"by words, the default", "我们去银行，然后行走", "wǒ men qù yín háng ，rán hòu xíng zǒu "},
    {"per character, the table's reading",
     "银行，行走",
     "yín háng ，háng zǒu ",
     {{kReading, PINYIN_LOOKUP_PER_CHARACTER}}},
    {"other bytes kept, invalid UTF-8 too", "Pokémon 3\xFF\xE4\xB8中", "Pokémon 3\xFF\xE4\xB8zhōng "},
    {"empty", "", ""},
    {"tone numbers", "中国的绿", "zhong1 guo2 de lv4 ", {{kTone, PINYIN_LOOKUP_TONE_NUMBERS}}},
    {"tone numbers, 5 for the neutral tone",
     "中国的绿吗",
     "zhong1 guo2 de5 lv4 ma5 ",
     {{kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE}}},
    {"tone numbers, 5, per character",
     "的吗",
     "de5 ma5 ",
     {{kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE}, {kReading, PINYIN_LOOKUP_PER_CHARACTER}}},
    {"no tones", "中国的绿", "zhong guo de lv ", {{kTone, PINYIN_LOOKUP_TONE_NONE}}},
    {"first letters", "中国人", "z g r ", {{kForm, PINYIN_LOOKUP_FORM_FIRST_LETTERS}}},
    {"Zhuyin", "中国的", "ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ ", {{kForm, PINYIN_LOOKUP_FORM_ZHUYIN}}},
    {"Zhuyin without tones",
     "中国的",
     "ㄓㄨㄥ ㄍㄨㄛ ㄉㄜ ",
     {{kForm, PINYIN_LOOKUP_FORM_ZHUYIN}, {kTone, PINYIN_LOOKUP_TONE_NONE}}},
    // The initial and the final: y and w taken away, ü restored, iu ui un in full.
    {"initial and final", "中国", "zh ōng g uó ", {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}}},
    {"initial and final: y and w", "衣五鱼有为", "ī ǔ ǘ iǒu uèi ", {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}}},
    {"initial and final: ü after j q x, lüe", "去军略", "q ǜ j ǖn l üè ", {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}}},
    {"initial and final: iu ui un", "九对论", "j iǒu d uèi l uèn ", {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}}},
    {"initial and final: zhi, er and the neutral tone",
     "知儿的",
     "zh ī ér d e ",
     {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}}},
    {"initial and final with tone numbers",
     "中国的去",
     "zh ong1 g uo2 d e q v4 ",
     {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}, {kTone, PINYIN_LOOKUP_TONE_NUMBERS}}},
    {"initial and final with tone numbers, 5",
     "的有",
     "d e5 iou3 ",
     {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}, {kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE}}},
    {"initial and final without tones",
     "中鱼",
     "zh ong v ",
     {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}, {kTone, PINYIN_LOOKUP_TONE_NONE}}},
    {"initial and final per character",
     "行走",
     "h áng z ǒu ",
     {{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}, {kReading, PINYIN_LOOKUP_PER_CHARACTER}}},
    {"every reading, the one in context first", "行走", "xíng/háng/héng zǒu ", {{kEvery, 1}}},
    {"every reading per character, the table's first",
     "行",
     "háng/héng/xíng ",
     {{kEvery, 1}, {kReading, PINYIN_LOOKUP_PER_CHARACTER}}},
    {"every reading per character of a traditional character: the table's, in any form",
     "乾著",
     "qian2 zhe5/zhu4/zhuo2 ",
     {{kEvery, 1}, {kReading, PINYIN_LOOKUP_PER_CHARACTER}, {kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE}}},
    {"a separator joins", "中国人", "zhōngguórén", {}, ""},
    {"a separator of several bytes, between the readings of a run",
     "中国，中",
     "zhong1--guo2，zhong1",
     {{kTone, PINYIN_LOOKUP_TONE_NUMBERS}},
     "--"},
    {"a separator per character", "行走", "háng|zǒu|", {{kReading, PINYIN_LOOKUP_PER_CHARACTER}}, "|"},
    {"written",
     "他在2023年买了3台iPhone，很平安。\n",
     "Tā zài 2023 nián mǎile 3 tái iPhone, hěn píng'ān.\n",
     {{kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN}}},
    {"names: surnames", "单田芳\n万俟卨\n", "shàn tián fāng \nmò qí xiè \n", {{PINYIN_LOOKUP_SURNAMES, 1}}},
    {"written, tone numbers, sandhi",
     "一样，不是",
     "Yi2yang4, bu2shi4",
     {{kTone, PINYIN_LOOKUP_TONE_NUMBERS}, {kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI}}},
};

// Lets gtest name a failing row by its `what` instead of printing its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class LibraryCase : public testing::TestWithParam<Case> {};

TEST_P(LibraryCase, ConvertsIntoABufferAndIntoOneItAllocates) {
  const Converter converter(GetParam().settings, GetParam().separator);
  EXPECT_EQ(Convert(converter, GetParam().input), GetParam().output);
  EXPECT_EQ(ConvertAlloc(converter, GetParam().input), GetParam().output);
  // A buffer of the bound is never too small.
  const std::string_view input = GetParam().input;
  // The bound is asked from the input's length alone, so it must hold for any text of that length;
  // only the first `length` bytes are compared.
  std::string output(pinyin_lookup_convert_bound(converter.get(), input.size()), '\0');
  std::size_t length = 0;
  ASSERT_EQ(pinyin_lookup_convert(converter.get(), input.data(), input.size(), output.data(), output.size(), &length),
            PINYIN_LOOKUP_OK);
  EXPECT_EQ(output.substr(0, length), GetParam().output);
}

// Every single cut and every pair of cuts with first <= second, both ends included, for both
// stream kinds. A 9-byte input such as 中国人 gives 10 single cuts and 10·11/2 = 55 pairs, so 65
// streams per kind.
TEST_P(LibraryCase, StreamsTheSameWhereverTheBlocksEnd) {
  const Converter converter(GetParam().settings, GetParam().separator);
  const std::string_view input = GetParam().input;
  for (unsigned flags : {0u, unsigned{PINYIN_LOOKUP_STREAM_PROMPT}}) {
    for (std::size_t first = 0; first <= input.size(); ++first) {
      EXPECT_EQ(Stream(converter, input, {first}, flags), GetParam().output) << "cut at " << first;
      for (std::size_t second = first; second <= input.size(); ++second) {
        EXPECT_EQ(Stream(converter, input, {first, second}, flags), GetParam().output)
            << "cut at " << first << " and " << second;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, LibraryCase, testing::ValuesIn(kCases));

// A reading as a row shows it: the character's bytes in the text, its reading, its word.
struct ReadingRow {
  // Offset and length are in bytes of the input text; `word` is the index of the reading's entry
  // in the words array.
  std::size_t offset;
  std::size_t length;
  std::string text;
  std::size_t word;
  // The defaulted comparison lets whole vectors of rows be compared with EXPECT_EQ; the operator<<
  // overloads below print them on failure.
  bool operator==(const ReadingRow&) const = default;
};
struct WordRow {
  std::size_t offset;
  std::size_t length;
  // A word's readings are the slice of `reading_count` entries starting at `first_reading`.
  std::size_t first_reading;
  std::size_t reading_count;
  bool operator==(const WordRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ReadingRow& r) {
  return out << "{" << r.offset << ", " << r.length << ", " << r.text << ", " << r.word << "}";
}
std::ostream& operator<<(std::ostream& out, const WordRow& w) {
  return out << "{" << w.offset << ", " << w.length << ", " << w.first_reading << ", " << w.reading_count << "}";
}

// Copies both arrays into owned rows, then frees the result, so no caller reads anything from the
// result after it is gone.
std::pair<std::vector<ReadingRow>, std::vector<WordRow>> Read(const Converter& converter, std::string_view text) {
  pinyin_lookup_result* result = nullptr;
  EXPECT_EQ(pinyin_lookup_read(converter.get(), text.data(), text.size(), &result), PINYIN_LOOKUP_OK);
  const pinyin_lookup_reading* readings = nullptr;
  const pinyin_lookup_word* words = nullptr;
  std::pair<std::vector<ReadingRow>, std::vector<WordRow>> rows;
  const std::size_t reading_count = pinyin_lookup_result_readings(result, &readings);
  for (std::size_t k = 0; k < reading_count; ++k) {
    rows.first.push_back({readings[k].offset, readings[k].length, readings[k].text, readings[k].word});
  }
  const std::size_t word_count = pinyin_lookup_result_words(result, &words);
  for (std::size_t k = 0; k < word_count; ++k) {
    rows.second.push_back({words[k].offset, words[k].length, words[k].first_reading, words[k].reading_count});
  }
  pinyin_lookup_result_free(result);
  return rows;
}

TEST(Readings, EachCharacterWithItsPlaceItsReadingAndItsWord) {
  const Converter converter;
  // "我们去银行 ok" : 我们 / 去 / 银行, then Latin letters, which have no entry.
  const auto [readings, words] = Read(converter, "我们去银行 ok");
  // Each character here is 3 bytes. The word {9, 6, 3, 2} spans bytes 9 to 15 (银行) and owns
  // readings 3 and 4. The space and "ok" take no entry.
  EXPECT_EQ(readings, (std::vector<ReadingRow>{
                          {0, 3, "wǒ", 0}, {3, 3, "men", 0}, {6, 3, "qù", 1}, {9, 3, "yín", 2}, {12, 3, "háng", 2}}));
  EXPECT_EQ(words, (std::vector<WordRow>{{0, 6, 0, 2}, {6, 3, 2, 1}, {9, 6, 3, 2}}));
}

TEST(Readings, RunsApartAndInvalidBytesTakeNoEntry) {
  const Converter converter({{kTone, PINYIN_LOOKUP_TONE_NUMBERS}});
  // Byte layout: a at 0, 0xFF at 1, 行 at 2, 走 at 5, the full-width comma at 8 to 11, the truncated
  // E4 B8 at 11 and 12, 中 at 13. The comma ends the first word, and neither the invalid byte nor
  // the truncated sequence takes an entry.
  const auto [readings, words] = Read(converter, "a\xFF行走，\xE4\xB8中");
  EXPECT_EQ(readings, (std::vector<ReadingRow>{{2, 3, "xing2", 0}, {5, 3, "zou3", 0}, {13, 3, "zhong1", 1}}));
  EXPECT_EQ(words, (std::vector<WordRow>{{2, 6, 0, 2}, {13, 3, 2, 1}}));
}

// A character beyond the Basic Multilingual Plane is four bytes long; one without a reading
// takes no entry.
TEST(Readings, ACharacterOfFourBytesHasItsLength) {
  const Converter converter;
  // U+20000 fills bytes 0 to 4 and 中 bytes 4 to 7. U+1F600 fills bytes 7 to 11 with no reading, so
  // 〇 starts at 11 and its entry is index 2.
  const auto [readings, words] = Read(converter, "\U00020000中\U0001F600〇");
  EXPECT_EQ(readings, (std::vector<ReadingRow>{{0, 4, "hē", 0}, {4, 3, "zhōng", 1}, {11, 3, "líng", 2}}));
  EXPECT_EQ(words, (std::vector<WordRow>{{0, 4, 0, 1}, {4, 3, 1, 1}, {11, 3, 2, 1}}));
}

TEST(Readings, PerCharacterEachCharacterIsAWord) {
  // With every reading on, one entry holds all of a character's readings joined by "/". Per
  // character, each reading is a word of its own.
  const Converter converter({{kReading, PINYIN_LOOKUP_PER_CHARACTER}, {kEvery, 1}});
  const auto [readings, words] = Read(converter, "行走");
  EXPECT_EQ(readings, (std::vector<ReadingRow>{{0, 3, "háng/héng/xíng", 0}, {3, 3, "zǒu", 1}}));
  EXPECT_EQ(words, (std::vector<WordRow>{{0, 3, 0, 1}, {3, 3, 1, 1}}));
}

TEST(Readings, ANoTextGivesNoEntries) {
  const Converter converter;
  // An empty text gives zero readings and zero words, never a word without readings or the
  // reverse.
  const auto [readings, words] = Read(converter, "");
  EXPECT_TRUE(readings.empty());
  EXPECT_TRUE(words.empty());
}

// The readings are the text output's, in every form, for text whose runs are long and read
// in pieces too.
TEST(Readings, AreThoseOfTheTextOutput) {
  // The repeated phrase has 19 characters (57 bytes) and no punctuation. Three hundred copies make
  // one run of 5700 characters, long enough to be read in pieces.
  std::string text;
  for (int k = 0; k < 300; ++k) text += "南京市长江大桥还是重新觉得快乐地走一一";
  text += "，他说的确实在理。二〇二三年\U00020000\uF900";
  // The join below puts a space after every reading, so the settings tried here keep the default
  // separator.
  for (const Settings& settings : {Settings{}, Settings{{kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE}},
                                   Settings{{kForm, PINYIN_LOOKUP_FORM_INITIAL_FINAL}, {kEvery, 1}},
                                   Settings{{kReading, PINYIN_LOOKUP_PER_CHARACTER}}}) {
    const Converter converter(settings);
    std::string joined;
    std::size_t at = 0;
    for (const ReadingRow& reading : Read(converter, text).first) {
      joined.append(text, at, reading.offset - at).append(reading.text).append(" ");
      at = reading.offset + reading.length;
    }
    joined.append(text, at);
    EXPECT_EQ(joined, Convert(converter, text));
  }
}

// A run longer than the reader holds, which words cross everywhere, is cut; a 地 just after
// the cut is still read after the word before it.
TEST(Readings, ADeJustAfterTheCutOfAFullRunSeesTheWordBefore) {
  // 4094 times 一 and then 认真地走 gives 4098 characters, one reading each. 认 is index 4094, 真 4095
  // and 地 4096, which must read "de" after the word 认真.
  const Converter converter;
  std::string text;
  for (int k = 0; k < 4094; ++k) text += "一";
  const auto readings = Read(converter, text + "认真地走").first;
  ASSERT_EQ(readings.size(), 4098u);
  EXPECT_EQ(readings[4096].text, "de");
}

TEST(UserWords, WinFromMemoryAndFromAFile) {
  // A line starting with # is skipped. Each other line is a word, a tab and its readings, given
  // with tone marks or tone numbers alike. The output uses the converter's own form, so huan2
  // qian2 comes out as "huán qián".
  const Converter from_memory({}, nullptr, "# mine\n重庆\tchóng qìng\n还钱\thuan2 qian2\n");
  EXPECT_EQ(Convert(from_memory, "重庆还钱"), "chóng qìng huán qián ");

  const std::string path = testing::TempDir() + "library_test_words.txt";
  // The file starts with a UTF-8 byte order mark and ends its line with CR LF, and both are
  // accepted; the file is removed at the end of the test.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF银行\tyin2 xing2\r\n";
  pinyin_lookup_options* options = nullptr;
  ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
  ASSERT_EQ(pinyin_lookup_options_add_words_file(options, path.c_str()), PINYIN_LOOKUP_OK);
  pinyin_lookup_converter* converter = nullptr;
  ASSERT_EQ(pinyin_lookup_converter_new(options, &converter), PINYIN_LOOKUP_OK);
  pinyin_lookup_options_free(options);  // the converter keeps what it was made with
  char output[64];
  std::size_t length = 0;
  ASSERT_EQ(pinyin_lookup_convert(converter, "银行", 6, output, sizeof output, &length), PINYIN_LOOKUP_OK);
  EXPECT_EQ(std::string(output, length), "yín xíng ");
  pinyin_lookup_converter_free(converter);
  std::remove(path.c_str());
}

TEST(UserWords, AWrongLineNamesItsLineAndAddsNothing) {
  const struct {
    std::string_view text;
    std::string message;
  } rows[] = {
      {"中国\tzhong1\n", "line 1: 1 readings for a word of 2 characters"},
      {"# fine\n中国\tzhong1 guo2\n中国 zhong1 guo2\n", "line 3: expected a word, a tab and its readings"},
      {"中国\tzhong1 gx2\n", "line 1: 'gx2' is not a pinyin reading"},
      {"中a\tzhong1 a1\n", "line 1: 'a' is not a Chinese character of the table"},
      {"中\xFF\tzhong1\n", "line 1: not UTF-8"},
  };
  for (const auto& row : rows) {
    pinyin_lookup_options* options = nullptr;
    ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
    EXPECT_EQ(pinyin_lookup_options_add_words(options, row.text.data(), row.text.size()), PINYIN_LOOKUP_BAD_WORDS);
    EXPECT_EQ(pinyin_lookup_options_message(options), row.message);
    // Nothing of it was added: per character is still allowed.
    EXPECT_EQ(pinyin_lookup_options_set(options, kReading, PINYIN_LOOKUP_PER_CHARACTER), PINYIN_LOOKUP_OK);
    EXPECT_STREQ(pinyin_lookup_options_message(options), "");
    pinyin_lookup_options_free(options);
  }
}

TEST(UserWords, AFileThatCannotBeReadIsNamed) {
  pinyin_lookup_options* options = nullptr;
  ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
  const std::string path = testing::TempDir() + "no such words.txt";
  EXPECT_EQ(pinyin_lookup_options_add_words_file(options, path.c_str()), PINYIN_LOOKUP_CANNOT_READ);
  // rfind(…, 0) == 0 tests only that the message starts with the path and ": "; the reason that
  // follows is whatever the library reports.
  EXPECT_EQ(std::string(pinyin_lookup_options_message(options)).rfind(path + ": ", 0), 0u)
      << pinyin_lookup_options_message(options);

  const std::string bad = testing::TempDir() + "library_test_bad.txt";
  std::ofstream(bad, std::ios::binary) << "重庆\tchóng qìng\n\n重\tchóng qìng\n";
  EXPECT_EQ(pinyin_lookup_options_add_words_file(options, bad.c_str()), PINYIN_LOOKUP_BAD_WORDS);
  EXPECT_EQ(pinyin_lookup_options_message(options), bad + ":3: 2 readings for a word of 1 characters");
  pinyin_lookup_options_free(options);
  std::remove(bad.c_str());
}

// Options that do not go together, or do not exist, are refused with a message.
TEST(Options, ValuesNotTakenAreRefused) {
  // Each row first applies `before`, all of which must be taken, then one setting that must be
  // refused with a message. The first rows try values outside each option's range, or an option
  // number no option has.
  const struct {
    Settings before;
    pinyin_lookup_option option;
    int value;
  } rows[] = {
      {{}, kTone, 4},
      {{}, kTone, -1},
      {{}, kForm, 4},
      {{}, kReading, 2},
      {{}, kEvery, 2},
      {{}, PINYIN_LOOKUP_THREADS, -1},
      {{}, static_cast<pinyin_lookup_option>(99), 0},
      {{{kForm, PINYIN_LOOKUP_FORM_FIRST_LETTERS}}, kTone, PINYIN_LOOKUP_TONE_NUMBERS},
      {{{kTone, PINYIN_LOOKUP_TONE_NONE}}, kForm, PINYIN_LOOKUP_FORM_FIRST_LETTERS},
      {{{kForm, PINYIN_LOOKUP_FORM_ZHUYIN}}, kTone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE},
      {{{kTone, PINYIN_LOOKUP_TONE_NUMBERS}}, kForm, PINYIN_LOOKUP_FORM_ZHUYIN},
      // The written layout: pinyin by words, one reading each.
      {{}, kLayout, 3},
      {{{kReading, PINYIN_LOOKUP_PER_CHARACTER}}, kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN},
      {{{kForm, PINYIN_LOOKUP_FORM_FIRST_LETTERS}}, kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN},
      {{{kEvery, 1}}, kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI},
      {{{kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN}}, kReading, PINYIN_LOOKUP_PER_CHARACTER},
      {{{kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN}}, kForm, PINYIN_LOOKUP_FORM_ZHUYIN},
      {{{kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN}}, kEvery, 1},
      // Surnames are read by words.
      {{}, PINYIN_LOOKUP_SURNAMES, 2},
      {{{kReading, PINYIN_LOOKUP_PER_CHARACTER}}, PINYIN_LOOKUP_SURNAMES, 1},
      {{{PINYIN_LOOKUP_SURNAMES, 1}}, kReading, PINYIN_LOOKUP_PER_CHARACTER},
  };
  for (const auto& row : rows) {
    pinyin_lookup_options* options = nullptr;
    ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
    for (const auto& [option, value] : row.before) ASSERT_EQ(pinyin_lookup_options_set(options, option, value), 0);
    EXPECT_EQ(pinyin_lookup_options_set(options, row.option, row.value), PINYIN_LOOKUP_INVALID_ARGUMENT)
        << row.option << " " << row.value;
    EXPECT_STRNE(pinyin_lookup_options_message(options), "");
    pinyin_lookup_options_free(options);
  }
  // User words read by words only.
  pinyin_lookup_options* options = nullptr;
  // These options end up with user words and a "-" separator, and the last calls check that the
  // layout and the separator refuse each other whichever is set first.
  ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
  const std::string_view words = "重庆\tchong2 qing4";
  ASSERT_EQ(pinyin_lookup_options_add_words(options, words.data(), words.size()), PINYIN_LOOKUP_OK);
  EXPECT_EQ(pinyin_lookup_options_set(options, kReading, PINYIN_LOOKUP_PER_CHARACTER), PINYIN_LOOKUP_INVALID_ARGUMENT);
  // The written layout and a separator of the caller's, either first.
  EXPECT_EQ(pinyin_lookup_options_set(options, kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN), PINYIN_LOOKUP_OK);
  // Set while the layout is written, so refused; going back to the readings layout just after lets
  // it be taken.
  EXPECT_EQ(pinyin_lookup_options_set_separator(options, "-", 1), PINYIN_LOOKUP_INVALID_ARGUMENT);
  EXPECT_EQ(pinyin_lookup_options_set(options, kLayout, PINYIN_LOOKUP_LAYOUT_READINGS), PINYIN_LOOKUP_OK);
  EXPECT_EQ(pinyin_lookup_options_set_separator(options, "-", 1), PINYIN_LOOKUP_OK);
  EXPECT_EQ(pinyin_lookup_options_set(options, kLayout, PINYIN_LOOKUP_LAYOUT_WRITTEN), PINYIN_LOOKUP_INVALID_ARGUMENT);
  pinyin_lookup_options_free(options);
}

// Every call given NULL where it needs an object or a place for its result says so.
TEST(Errors, NullArgumentsAreRefused) {
  const Converter converter;
  pinyin_lookup_options* options = nullptr;
  ASSERT_EQ(pinyin_lookup_options_new(&options), PINYIN_LOOKUP_OK);
  char output[16];
  std::size_t length = 0;
  char* allocated = nullptr;
  pinyin_lookup_result* result = nullptr;
  pinyin_lookup_stream* stream = nullptr;
  std::string sink;
  // The calls run in order as the array is built. Calls with a null object or out pointer, a null
  // text with a non-zero length, and stream flags of 2 must each give INVALID_ARGUMENT.
  const pinyin_lookup_status statuses[] = {
      pinyin_lookup_options_new(nullptr),
      pinyin_lookup_options_set(nullptr, kTone, 0),
      pinyin_lookup_options_set_separator(nullptr, " ", 1),
      pinyin_lookup_options_set_separator(options, nullptr, 1),
      pinyin_lookup_options_add_words(nullptr, "", 0),
      pinyin_lookup_options_add_words(options, nullptr, 3),
      pinyin_lookup_options_add_words_file(nullptr, "a"),
      pinyin_lookup_options_add_words_file(options, nullptr),
      pinyin_lookup_converter_new(options, nullptr),
      pinyin_lookup_convert(nullptr, "中", 3, output, sizeof output, &length),
      pinyin_lookup_convert(converter.get(), nullptr, 3, output, sizeof output, &length),
      pinyin_lookup_convert(converter.get(), "中", 3, nullptr, sizeof output, &length),
      pinyin_lookup_convert(converter.get(), "中", 3, output, sizeof output, nullptr),
      pinyin_lookup_convert_alloc(nullptr, "中", 3, &allocated, &length),
      pinyin_lookup_convert_alloc(converter.get(), nullptr, 3, &allocated, &length),
      pinyin_lookup_convert_alloc(converter.get(), "中", 3, nullptr, &length),
      pinyin_lookup_read(nullptr, "中", 3, &result),
      pinyin_lookup_read(converter.get(), nullptr, 3, &result),
      pinyin_lookup_read(converter.get(), "中", 3, nullptr),
      pinyin_lookup_stream_new(nullptr, 0, Append, &sink, &stream),
      pinyin_lookup_stream_new(converter.get(), 0, nullptr, &sink, &stream),
      pinyin_lookup_stream_new(converter.get(), 0, Append, &sink, nullptr),
      pinyin_lookup_stream_new(converter.get(), 2, Append, &sink, &stream),
      pinyin_lookup_stream_feed(nullptr, "中", 3),
      pinyin_lookup_stream_finish(nullptr),
  };
  for (std::size_t k = 0; k < std::size(statuses); ++k) {
    EXPECT_EQ(statuses[k], PINYIN_LOOKUP_INVALID_ARGUMENT) << "call " << k;
  }
  // A refused call leaves its out pointer null rather than half-made.
  EXPECT_EQ(allocated, nullptr);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(stream, nullptr);
  // Calls that return a count or a string instead of a status give 0 or "" for a null argument.
  EXPECT_EQ(pinyin_lookup_convert_bound(nullptr, 3), 0u);
  EXPECT_EQ(pinyin_lookup_result_readings(nullptr, nullptr), 0u);
  EXPECT_STREQ(pinyin_lookup_options_message(nullptr), "");
  // Freeing nothing is allowed.
  pinyin_lookup_options_free(nullptr);
  pinyin_lookup_converter_free(nullptr);
  pinyin_lookup_result_free(nullptr);
  pinyin_lookup_stream_free(nullptr);
  pinyin_lookup_free(nullptr);
  pinyin_lookup_options_free(options);
}

TEST(Errors, ABufferTooSmallGivesTheSizeNeeded) {
  const Converter converter;
  // "zhōng " is 7 bytes (ō takes 2) and "guó " is 5, so 中国 needs 12 bytes and its NUL.
  char output[9];  // "zhōng " takes 7 bytes, "zhōng guó " 12
  std::size_t length = 0;
  EXPECT_EQ(pinyin_lookup_convert(converter.get(), "中国", 6, output, sizeof output, &length),
            PINYIN_LOOKUP_BUFFER_TOO_SMALL);
  EXPECT_EQ(length, 12u);
  // The NUL needs its byte too.
  char exact[12];
  // 12 bytes hold the text but not the NUL, so this still asks for more. 中 below needs 7 bytes and
  // the NUL, which fit in 9.
  EXPECT_EQ(pinyin_lookup_convert(converter.get(), "中国", 6, exact, sizeof exact, &length),
            PINYIN_LOOKUP_BUFFER_TOO_SMALL);
  EXPECT_EQ(pinyin_lookup_convert(converter.get(), "中", 3, output, sizeof output, &length), PINYIN_LOOKUP_OK);
  EXPECT_STREQ(output, "zhōng ");
  // The text may be NULL when it is empty.
  EXPECT_EQ(pinyin_lookup_convert(converter.get(), nullptr, 0, output, sizeof output, &length), PINYIN_LOOKUP_OK);
  // An empty text gives length 0 and OK; the buffer still gets its NUL.
  EXPECT_EQ(length, 0u);
}

// A write function that refuses every piece by returning non-zero.
int StopAtOnce(void*, const char*, std::size_t) { return 1; }

TEST(Errors, AWriteFunctionThatStopsStopsTheCall) {
  const Converter converter;
  pinyin_lookup_stream* stream = nullptr;
  // A prompt stream writes a run as soon as it ends. The comma ends the run 中国 inside this feed,
  // so the write, and its refusal, happen before feed returns.
  ASSERT_EQ(pinyin_lookup_stream_new(converter.get(), PINYIN_LOOKUP_STREAM_PROMPT, StopAtOnce, nullptr, &stream),
            PINYIN_LOOKUP_OK);
  EXPECT_EQ(pinyin_lookup_stream_feed(stream, "中国，", 9), PINYIN_LOOKUP_WRITE_STOPPED);
  pinyin_lookup_stream_free(stream);
}

TEST(Errors, EveryStatusIsNamed) {
  // Relies on the statuses being consecutive integers from OK up to WRITE_STOPPED; a status
  // outside that range is not checked.
  for (int status = PINYIN_LOOKUP_OK; status <= PINYIN_LOOKUP_WRITE_STOPPED; ++status) {
    EXPECT_STRNE(pinyin_lookup_status_string(static_cast<pinyin_lookup_status>(status)), "unknown status");
  }
}

// A stream takes a new text after it is finished, and a prompt one writes a run as soon as
// it ends.
TEST(Streams, AFinishedStreamTakesANewTextAndAPromptOneAnswersAtOnce) {
  // The first feed ends in a newline, so its run is written before finish. 行 alone is held until
  // finish, since more of its run may follow, and is then read by itself as xíng. 走 after finish
  // is read as part of a new text.
  const Converter converter;
  std::string output;
  pinyin_lookup_stream* stream = nullptr;
  ASSERT_EQ(pinyin_lookup_stream_new(converter.get(), PINYIN_LOOKUP_STREAM_PROMPT, Append, &output, &stream),
            PINYIN_LOOKUP_OK);
  ASSERT_EQ(pinyin_lookup_stream_feed(stream, "银行\n", 7), PINYIN_LOOKUP_OK);
  EXPECT_EQ(output, "yín háng \n");
  ASSERT_EQ(pinyin_lookup_stream_feed(stream, "行", 3), PINYIN_LOOKUP_OK);
  ASSERT_EQ(pinyin_lookup_stream_finish(stream), PINYIN_LOOKUP_OK);
  EXPECT_EQ(output, "yín háng \nxíng ");
  ASSERT_EQ(pinyin_lookup_stream_feed(stream, "走", 3), PINYIN_LOOKUP_OK);
  ASSERT_EQ(pinyin_lookup_stream_finish(stream), PINYIN_LOOKUP_OK);
  EXPECT_EQ(output, "yín háng \nxíng zǒu ");
  pinyin_lookup_stream_free(stream);
}

// Long text, as one call and as a stream, on one thread and on two, gives one output.
TEST(Streams, ALongTextGivesOneOutputOnOneThreadOrTwo) {
  // 40000 lines, one in seven (k = 0, 7, 14, …) being 南京市长江大桥. The single-thread converter's
  // output is the expected one, and the default converter must give the same by every path. The
  // prompt stream cut at byte 1 splits the first character.
  std::string text;
  for (int k = 0; k < 40000; ++k) text += k % 7 ? "我们去银行，然后沿着长江行走。" : "南京市长江大桥\n";
  const Converter one({{PINYIN_LOOKUP_THREADS, 1}});
  const Converter two;
  const std::string expected = ConvertAlloc(one, text);
  EXPECT_EQ(ConvertAlloc(two, text), expected);
  EXPECT_EQ(Convert(two, text), expected);
  EXPECT_EQ(Stream(two, text, {text.size() / 3, text.size() / 2 + 1}), expected);
  EXPECT_EQ(Stream(one, text, {1}, PINYIN_LOOKUP_STREAM_PROMPT), expected);
}

// Many threads share one converter, each converting, reading and streaming at once.
TEST(Threads, ShareOneConverter) {
  // The user word 长江大桥 means the text carries user words. 南京市长江大桥, 我们去银行 and 然后行走 have 7, 5 and 4
  // characters, hence 16 readings.
  const Converter converter({}, nullptr, "长江大桥\tcháng jiāng dà qiáo\n");
  const std::string text = "南京市长江大桥，我们去银行，然后行走。";
  const std::string expected = Convert(converter, text);
  std::vector<std::thread> threads;
  std::vector<int> right(8, 0);
  for (std::size_t t = 0; t < right.size(); ++t) {
    // The threads share `converter`, `text` and `expected` by reference; `t` is copied so that
    // each thread counts into its own element of `right` and no two threads write the same int.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        std::string output(256, '\0');
        std::size_t length = 0;
        const bool converted = pinyin_lookup_convert(converter.get(), text.data(), text.size(), output.data(),
                                                     output.size(), &length) == PINYIN_LOOKUP_OK &&
                               output.substr(0, length) == expected;
        pinyin_lookup_result* result = nullptr;
        const bool read = pinyin_lookup_read(converter.get(), text.data(), text.size(), &result) == PINYIN_LOOKUP_OK &&
                          pinyin_lookup_result_readings(result, nullptr) == 16;
        pinyin_lookup_result_free(result);
        std::string streamed;
        pinyin_lookup_stream* stream = nullptr;
        // Return values of feed and finish are not checked one by one; a failed stream shows up as
        // `streamed` differing from `expected`.
        if (pinyin_lookup_stream_new(converter.get(), 0, Append, &streamed, &stream) == PINYIN_LOOKUP_OK) {
          pinyin_lookup_stream_feed(stream, text.data(), text.size());
          pinyin_lookup_stream_finish(stream);
          pinyin_lookup_stream_free(stream);
        }
        right[t] += converted && read && streamed == expected;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each thread must have succeeded in all 200 of its rounds, in converting, reading and streaming
  // alike.
  for (int count : right) EXPECT_EQ(count, 200);
}

TEST(Version, TheHeadersIsTheLibrarys) {
  // The library's version string must equal the header's, so a program built against one header
  // and run with another library fails here.
  EXPECT_STREQ(pinyin_lookup_version(), PINYIN_LOOKUP_VERSION);
  // The number packs the parts as major·10000 + minor·100 + patch; 1.2.3 would be 10203.
  EXPECT_EQ(PINYIN_LOOKUP_VERSION_NUMBER,
            PINYIN_LOOKUP_VERSION_MAJOR * 10000 + PINYIN_LOOKUP_VERSION_MINOR * 100 + PINYIN_LOOKUP_VERSION_PATCH);
}

}  // namespace
