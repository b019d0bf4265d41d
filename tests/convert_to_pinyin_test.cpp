// The converter through the platform's script host (the Script Control's JScript under
// Wine, Duktape on Linux): the host's result is the native routine's, and every failure
// of the host's road gives the native routine's result instead.

#include "convert_to_pinyin.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host_text.h"
#include "table_support.h"
#include "trans_cases.h"
#include "transliterate.h"

namespace pinyin::test {
namespace {

class ScriptHostCase : public testing::TestWithParam<TransCase> {};

// The host itself gives the row's output: no fallback is involved.
TEST_P(ScriptHostCase, HostGivesTheOutput) {
  const std::optional<std::u16string> converted = RunInScriptHost(PinyinScriptRoad(), GetParam().input);
  ASSERT_TRUE(converted.has_value()) << "the host gave no text";
  EXPECT_EQ(*converted, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptHostCase, testing::ValuesIn(kTransCases));

TEST(ScriptHost, GivesTheNativeResultForEveryHead) {
  // All heads in four large texts, each with other characters between the heads.
  std::u16string texts[4];
  std::size_t i = 0;
  for (const Entry& entry : Entries()) {
    std::u16string& text = texts[i++ % 4];
    text += entry.head;
    if (i % 7 == 0) text += u"，a\r\n";
  }
  for (const std::u16string& text : texts) {
    const std::optional<std::u16string> converted = RunInScriptHost(PinyinScriptRoad(), text);
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(*converted, Transliterate(text));
  }
}

TEST(ConvertToPinyin, ConvertsProgramTexts) {
  EXPECT_EQ(ConvertToPinyin(ProgramTextFromHost(u"中国")), ProgramTextFromHost(u"zhōng guó "));
  EXPECT_EQ(ConvertToPinyin(ProgramTextFromHost(u"你好，世界！\r\n")), ProgramTextFromHost(u"nǐ hǎo ，shì jiè ！\r\n"));
  EXPECT_EQ(ConvertToPinyin("abc 123 !?~"), "abc 123 !?~");
  EXPECT_EQ(ConvertToPinyin(""), "");
}

TEST(ConvertToPinyin, LeavesTheCallersTextAsItWas) {
  const std::string text = ProgramTextFromHost(u"中国人");
  const std::string copy = text;
  ConvertToPinyin(text);
  EXPECT_EQ(text, copy);
}

TEST(ConvertToPinyin, ConvertsUtf8OnEveryPlatform) {
  EXPECT_EQ(ConvertUtf8ToPinyin("中国 Pokémon"), "zhōng guó  Pokémon");
  // Bytes that are not UTF-8 come back as they were.
  EXPECT_EQ(ConvertUtf8ToPinyin("\xFF中\xE4\xB8"), "\xFFzhōng \xE4\xB8");
  // A character above U+FFFF before one at or above U+E000 comes back whole, as UTF-8.
  EXPECT_EQ(ConvertUtf8ToPinyin("𠀀，中𠀀\xEF\xBF\xBF"), "𠀀，zhōng 𠀀\xEF\xBF\xBF");
}

// The host answers on each thread, with that thread's own text.
TEST(ScriptHost, ConversionsOnSeveralThreadsAtOnceEachGetTheirOwnResult) {
  const std::u16string texts[] = {u"中国", u"你好，世界！", u"拼音字典查询工具", u"第3章。军队"};
  std::optional<std::u16string> results[std::size(texts)];
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    threads.emplace_back([&, i] { results[i] = RunInScriptHost(PinyinScriptRoad(), texts[i]); });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    ASSERT_TRUE(results[i].has_value()) << "the host gave no text on thread " << i;
    EXPECT_EQ(*results[i], Transliterate(texts[i]));
  }
}

// A script of its own shows whose answer the converters give.
const ScriptRoad kMarkingRoad{CreateScriptHost, "function trans(content){return 'host:'+content;}", u"trans"};

TEST(ConvertToPinyin, GivesTheScriptHostsAnswer) {
  EXPECT_EQ(ConvertToPinyin(ProgramTextFromHost(u"中国"), kMarkingRoad), ProgramTextFromHost(u"host:中国"));
  EXPECT_EQ(ConvertUtf8ToPinyin("中国", kMarkingRoad), "host:中国");
}

std::unique_ptr<ScriptHost> NoHost() { return nullptr; }

struct BrokenRoad {
  const char* what;
  ScriptRoad road;
};

// Scripts of a few bytes stand in for the program's script where its failure is wanted.
const std::string_view kProgramScript = PinyinScriptRoad().script;
const BrokenRoad kBrokenRoads[] = {
    {"the host cannot be created", {NoHost, kProgramScript, u"trans"}},
    {"the script has a syntax error", {CreateScriptHost, "function trans(content){return", u"trans"}},
    {"the function is missing", {CreateScriptHost, kProgramScript, u"no_such_function"}},
    {"the function throws", {CreateScriptHost, "function trans(content){throw new Error('x');}", u"trans"}},
    {"the value is undefined", {CreateScriptHost, "function trans(content){}", u"trans"}},
    {"the value is an array", {CreateScriptHost, "function trans(content){return [content];}", u"trans"}},
    {"the value is an object", {CreateScriptHost, "function trans(content){return {};}", u"trans"}},
};

void PrintTo(const BrokenRoad& road, std::ostream* out) { *out << road.what; }

class BrokenRoadCase : public testing::TestWithParam<BrokenRoad> {};

TEST_P(BrokenRoadCase, GivesTheNativeResult) {
  const std::u16string text = u"中国，abc";
  EXPECT_FALSE(RunInScriptHost(GetParam().road, text).has_value());
  EXPECT_EQ(TransliterateInScriptHost(text, GetParam().road), u"zhōng guó ，abc");
  // Nothing is left behind: the next conversion on the same thread uses the host again.
  EXPECT_EQ(RunInScriptHost(PinyinScriptRoad(), text), u"zhōng guó ，abc");
}

INSTANTIATE_TEST_SUITE_P(Roads, BrokenRoadCase, testing::ValuesIn(kBrokenRoads));

TEST(ScriptHost, ItsResultIsTheConvertersWhileItWorks) {
  EXPECT_EQ(TransliterateInScriptHost(u"中", kMarkingRoad), u"host:中");
}

TEST(ScriptHost, ANumberComesBackInItsTextForm) {
  const ScriptRoad road{CreateScriptHost, "function trans(content){return 42;}", u"trans"};
  EXPECT_EQ(RunInScriptHost(road, u"中"), u"42");
}

TEST(ScriptHost, RunsNothingUntilItsLanguageIsSet) {
  const std::unique_ptr<ScriptHost> host = CreateScriptHost();
  ASSERT_TRUE(host);
  EXPECT_FALSE(host->CallMethod(u"Run", {u"trans", u"中"}).has_value());
}

}  // namespace
}  // namespace pinyin::test
