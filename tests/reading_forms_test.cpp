// Every syllable the data holds is written in each form pinyin-cli offers: as its first
// letter, and in Zhuyin unless it is not Mandarin at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "host_text.h"
#include "word_data.h"

namespace pinyin::words {
namespace {

std::string_view TextOf(ReadingForm form, std::size_t syllable) {
  const Utf8Reading& reading = kSyllableTexts[static_cast<std::size_t>(form)][syllable];
  return {reading.bytes, reading.length - 1u};
}

bool IsZhuyinLetter(char16_t c) { return (c >= 0x3105 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x31BF); }

// The readings of heads that only other languages give (Korean and Japanese readings of
// characters made there): Zhuyin has no letters for them, so they stay in pinyin.
constexpr std::string_view kNotMandarin[] = {
    "ae",     "cal", "ceok", "ceom", "ceon", "ceor",   "cis",    "dem",  "dim",  "dug",  "eo",   "eol",
    "eos",    "geu", "gib",  "hal",  "hwa",  "kal",    "keo",    "keol", "keos", "keum", "kos",  "kweok",
    "mangmi", "mas", "meo",  "mol",  "myeo", "myeong", "nem",    "neus", "ngag", "ngai", "ngam", "nung",
    "oes",    "ol",  "on",   "pak",  "peol", "phas",   "phdeng", "phoi", "phos", "ppun", "ram",  "saeng",
    "sal",    "sed", "seo",  "seon", "sol",  "tae",    "tap",    "teo",  "teul", "tol",  "yen"};

TEST(ReadingForms, EverySyllableHasItsFirstLetterAndZhuyin) {
  std::size_t not_mandarin = 0;
  for (std::size_t syllable = 1; syllable < kSyllableCount; ++syllable) {
    const std::string_view plain = TextOf(ReadingForm::kNone, syllable);
    const std::string_view marked = TextOf(ReadingForm::kMarks, syllable);
    ASSERT_EQ(TextOf(ReadingForm::kFirstLetters, syllable), plain.substr(0, 1)) << marked;
    ASSERT_TRUE(plain[0] >= 'a' && plain[0] <= 'z') << marked;

    const std::u16string zhuyin = Utf8ToHost(TextOf(ReadingForm::kBopomofo, syllable));
    const std::u16string toneless = Utf8ToHost(TextOf(ReadingForm::kBopomofoToneless, syllable));
    if (std::find(std::begin(kNotMandarin), std::end(kNotMandarin), plain) != std::end(kNotMandarin)) {
      EXPECT_EQ(Utf8FromHost(zhuyin), marked);
      ++not_mandarin;
      continue;
    }
    ASSERT_TRUE(!toneless.empty() && std::all_of(toneless.begin(), toneless.end(), IsZhuyinLetter)) << marked;
    // The tone: none for the first, ˊ ˇ ˋ after the letters, ˙ before a toneless reading.
    const std::string_view numbered = TextOf(ReadingForm::kNumbers, syllable);
    const char tone = numbered.back() >= '1' && numbered.back() <= '4' ? numbered.back() : '0';
    const std::u16string expected = tone == '0'   ? u"˙" + toneless
                                    : tone == '1' ? toneless
                                                  : toneless + std::u16string(1, u"ˊˇˋ"[tone - '2']);
    ASSERT_EQ(zhuyin, expected) << marked;
  }
  EXPECT_GT(kSyllableCount, 2000u);
  EXPECT_EQ(not_mandarin, std::size(kNotMandarin) * 5) << "each in the five tones";
}

}  // namespace
}  // namespace pinyin::words
