// The native routine against the conversion rules: each row is an input and its output.

#include "transliterate.h"

#include <gtest/gtest.h>

#include "pinyin_index.h"
#include "table_support.h"
#include "trans_cases.h"

namespace pinyin::test {
namespace {

// Runs once for each row of kTransCases.
class TransliterateCase : public testing::TestWithParam<TransCase> {};

TEST_P(TransliterateCase, GivesItsOutput) {
  EXPECT_EQ(Transliterate(GetParam().input), GetParam().output) << GetParam().what;
}

// No name generator is given, so rows are numbered, and failures print the row through PrintTo.
INSTANTIATE_TEST_SUITE_P(Rows, TransliterateCase, testing::ValuesIn(kTransCases));

// One call covers the whole table: all heads in table order must give their readings, each
// followed by a space.
TEST(Transliterate, EveryHeadGivesItsReadingAndASpace) {
  std::u16string heads, expected;
  for (const Entry& entry : Entries()) {
    heads += entry.head;
    expected += entry.reading + u" ";
  }
  EXPECT_EQ(Transliterate(heads), expected);
  // The last entry's reading ends at the table's final comma.
  EXPECT_EQ(Transliterate(std::u16string(1, Entries().back().head)), Entries().back().reading + u" ");
}

// Gathers every unit from 1 to 0xFFFF with ReadingNumber 0, lone surrogate halves included. 20850
// units are heads, so 65535 − 20850 = 44685 units remain, and each must come back unchanged.
TEST(Transliterate, CopiesEveryCharacterThatIsNoHead) {
  std::u16string others;
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (ReadingNumber(c) == 0) others += static_cast<char16_t>(c);
  }
  ASSERT_EQ(others.size(), 0xFFFFu - 20850u);
  EXPECT_EQ(Transliterate(others), others);
}

// The first pass leaves only readings and spaces, and none of those units is a head, so a second
// pass must return the same text.
TEST(Transliterate, ConvertingAResultAgainChangesNothing) {
  std::u16string text;
  for (const Entry& entry : Entries()) text += entry.head;
  const std::u16string once = Transliterate(text);
  EXPECT_EQ(Transliterate(once), once);
}

// AppendTransliteration keeps what out already holds and adds after it; "!" is no head, so it gets
// no space.
TEST(Transliterate, AppendsAfterWhatTheBufferHolds) {
  std::u16string out = u"前：";
  AppendTransliteration(u"中国", out);
  AppendTransliteration(u"!", out);
  EXPECT_EQ(out, u"前：zhōng guó !");
}

}  // namespace
}  // namespace pinyin::test
