// pinyin-cli's options: what each asks for, and the combinations that mean nothing.

#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pinyin::cli {
namespace {

// Wraps ParseOptions so each test can pass a braced list of arguments. The result holds either the
// parsed Options or the UsageError that stopped parsing, and std::get on the other alternative
// throws std::bad_variant_access, which fails the test.
std::variant<Options, UsageError> Parse(std::vector<std::string> arguments) { return ParseOptions(arguments); }

TEST(Options, SayWhatToDo) {
  // With no arguments the defaults show: readings go by words, are joined by one space, and no
  // files are named.
  const Options plain = std::get<Options>(Parse({}));
  EXPECT_TRUE(plain.by_words);
  EXPECT_EQ(plain.separator, " ");
  EXPECT_TRUE(plain.files.empty());

  // "--separator=" with nothing after the equals sign is accepted and sets an empty separator,
  // while the error table below rejects an empty "--dict=".
  const Options styled = std::get<Options>(Parse({"--bopomofo", "--tone", "none", "--all", "--separator=", "a.txt"}));
  EXPECT_EQ(styled.form, PINYIN_LOOKUP_FORM_ZHUYIN);
  EXPECT_EQ(styled.tone, PINYIN_LOOKUP_TONE_NONE);
  EXPECT_TRUE(styled.every_reading);
  EXPECT_EQ(styled.separator, "");
  EXPECT_EQ(styled.files, std::vector<std::string>{"a.txt"});

  // The empty "--text=" still counts as a text of its own, so texts keeps both entries in the
  // order given.
  const Options texts = std::get<Options>(Parse({"-t", "中国", "--text=", "--first-letters"}));
  EXPECT_EQ(texts.texts, (std::vector<std::string>{"中国", ""}));
  EXPECT_EQ(texts.form, PINYIN_LOOKUP_FORM_FIRST_LETTERS);

  const Options parts = std::get<Options>(Parse({"--initial-final", "--tone=numbers5"}));
  EXPECT_EQ(parts.form, PINYIN_LOOKUP_FORM_INITIAL_FINAL);
  EXPECT_EQ(parts.tone, PINYIN_LOOKUP_TONE_NUMBERS_FIVE);

  // After "--" every argument is a file, one that starts with "-" too.
  const Options files = std::get<Options>(Parse({"--per-character", "--", "-x", "--all"}));
  // --per-character clears by_words. The "--all" after "--" is a file name, so every_reading stays
  // false.
  EXPECT_FALSE(files.by_words);
  EXPECT_EQ(files.files, (std::vector<std::string>{"-x", "--all"}));
  EXPECT_FALSE(files.every_reading);

  // Short forms, a value joined to -t as getopt takes it.
  const Options short_forms = std::get<Options>(Parse({"-h", "-V", "-t中国", "--line-buffered"}));
  EXPECT_TRUE(short_forms.help && short_forms.version && short_forms.line_buffered);
  EXPECT_EQ(short_forms.texts, std::vector<std::string>{"中国"});

  // "--dict" takes its value either joined by "=" or as the next argument, and a lone "-" is not
  // read as an option but lands among the files.
  const Options dictionaries = std::get<Options>(Parse({"--dict=a", "--dict", "b", "-"}));
  EXPECT_EQ(dictionaries.dictionaries, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dictionaries.files, std::vector<std::string>{"-"});
}

TEST(Options, CombinationsThatMeanNothingAreUsageErrors) {
  // Each row pairs a bad argument list with the argument its UsageError must name. That name may
  // be a value such as "pinyin", an option spelling that does not appear among the arguments, or
  // the whole slash-joined group that --script rules out.
  const struct {
    std::vector<std::string> arguments;
    std::string argument;  // the one the message names
  } rows[] = {
      {{"--bogus"}, "--bogus"},
      {{"--tones=none"}, "--tones"},
      {{"-x"}, "-x"},
      {{"--script", "--line-buffered"}, "--line-buffered"},
      {{"--tone=pinyin"}, "pinyin"},
      {{"--tone"}, "--tone"},
      {{"-t"}, "-t"},
      {{"--all=yes"}, "--all=yes"},
      {{"--dict="}, "--dict="},
      {{"--first-letters", "--bopomofo"}, "--initial-final"},
      {{"--bopomofo", "--initial-final"}, "--initial-final"},
      {{"--first-letters", "--tone=none"}, "--tone"},
      {{"--bopomofo", "--tone=numbers"}, "--tone=numbers"},
      {{"--bopomofo", "--tone=numbers5"}, "--tone=numbers"},
      {{"--script", "--all"}, "--tone/--all/--first-letters/--bopomofo/--initial-final/--separator/--dict"},
      {{"--script", "--separator=-"}, "--tone/--all/--first-letters/--bopomofo/--initial-final/--separator/--dict"},
      {{"--script", "--bopomofo"}, "--tone/--all/--first-letters/--bopomofo/--initial-final/--separator/--dict"},
      {{"--script", "--initial-final"}, "--tone/--all/--first-letters/--bopomofo/--initial-final/--separator/--dict"},
      {{"--per-character", "--dict=a"}, "--per-character"},
      {{"--print-script", "a.txt"}, "a.txt"},
      {{"--print-script", "-t", "中"}, "--text"},
      {{"-t", "中", "a.txt"}, "a.txt"},
  };
  for (const auto& row : rows) {
    const auto parsed = Parse(row.arguments);
    // front() is streamed so a failing row can be told apart. Each row has at least one argument,
    // so front() is always valid.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.arguments.front();
    EXPECT_EQ(std::get<UsageError>(parsed).argument, row.argument) << row.arguments.front();
  }
}

// --help names every option it takes.
TEST(Options, HelpNamesEveryOption) {
  for (const char* option : {"-t",
                             "--text=",
                             "--tone=marks",
                             "--tone=numbers",
                             "--tone=numbers5",
                             "--tone=none",
                             "--first-letters",
                             "--bopomofo",
                             "--initial-final",
                             "--separator=",
                             "--all",
                             "--dict=",
                             "--per-character",
                             "--script",
                             "--print-script",
                             "--line-buffered",
                             "-h",
                             "--help",
                             "-V",
                             "--version",
                             "--"}) {
    // The leading space makes each option match only where it starts a word in kUsage. For
    // example, " -h" cannot be found inside "--help" because a space must sit right before the
    // dash.
    EXPECT_NE(std::string(kUsage).find(std::string(" ") + option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace pinyin::cli
