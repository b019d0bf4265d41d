// The user's dictionary: the readings it may be written in, and each kind of wrong line.

#include "user_words.h"

#include <gtest/gtest.h>

namespace pinyin::words {
namespace {

// Every spelling in a row must name the same nonzero syllable as its marked form. Tones can be
// digits 1 to 4, and the neutral tone can be 5 or 0. ü can be written as v, ü or u:. jun1 and jūn
// name the same syllable.
TEST(SyllableOf, NamesOneReadingInEachSpelling) {
  const struct {
    std::string_view marks;
    std::vector<std::string_view> others;
  } rows[] = {
      {"zhōng", {"zhong1"}},  {"lǜ", {"lv4", "lü4", "lu:4"}}, {"luè", {"lve4", "lüe4", "lüè", "lu:e4"}},
      {"nǚ", {"nv3", "nü3"}}, {"de", {"de5", "de0"}},         {"jun1", {"jūn"}},
      {"jun4", {"jùn"}},
  };
  for (const auto& row : rows) {
    const std::uint16_t syllable = SyllableOf(row.marks);
    ASSERT_NE(syllable, 0) << row.marks;
    for (std::string_view other : row.others) EXPECT_EQ(SyllableOf(other), syllable) << other;
  }
  // Each of these gives 0: empty text, tone 6, an unknown syllable, an uppercase letter, a mark
  // together with a digit, and lü or jun with no tone.
  for (std::string_view wrong : {"", "zhong6", "zhon1", "xyz", "Zhong1", "zhōng1", "lü", "jun"}) {
    EXPECT_EQ(SyllableOf(wrong), 0) << wrong;
  }
}

// Add returns no error: the byte order mark, the comment, the empty and space-only lines and CR
// before LF are all passed over. Readings may be separated by several spaces and may mix digits
// with marks, and longest() gives 2, the character count of the words added.
TEST(UserWords, SkipsCommentsBlankLinesAndTheByteOrderMarkAndTakesWindowsLineEnds) {
  UserWords words;
  EXPECT_FALSE(words.Add("\xEF\xBB\xBF# my words\r\n\r\n  \n长城\tzhang3  cheng2 \r\n还钱\thuán qián"));
  EXPECT_EQ(words.longest(), 2u);
}

// Each row must fail with a 1-based line number that also counts comment and blank lines, as the
// third and last rows show, and with exactly the given message.
TEST(UserWords, NamesTheLineAndWhatIsWrong) {
  const struct {
    std::string_view text;
    std::size_t line;
    std::string_view what;
  } rows[] = {
      {"长城", 1, "expected a word, a tab and its readings"},
      {"\tchang2", 1, "expected a word, a tab and its readings"},
      {"# two\n长城\tchang2", 2, "1 readings for a word of 2 characters"},
      {"长城\tchang2 cheng2 zi", 1, "3 readings for a word of 2 characters"},
      {"长城\tcháng xyz", 1, "'xyz' is not a pinyin reading"},
      {"长城\tchang6 cheng2", 1, "'chang6' is not a pinyin reading"},
      {"AB\ta b", 1, "'A' is not a Chinese character of the table"},
      {"丆\tyi1", 1, "'丆' is not a Chinese character of the table"},
      {"长城\tchang2 cheng2\n\n长\xFF\tzhang3", 3, "not UTF-8"},
  };
  for (const auto& row : rows) {
    UserWords words;
    const auto error = words.Add(row.text);
    ASSERT_TRUE(error) << row.text;
    EXPECT_EQ(error->line, row.line) << row.text;
    EXPECT_EQ(error->what, row.what) << row.text;
    // A wrong line leaves words empty, even when lines before it were valid, as in the last row.
    EXPECT_TRUE(words.empty()) << "a file with a wrong line adds nothing: " << row.text;
  }
}

}  // namespace
}  // namespace pinyin::words
