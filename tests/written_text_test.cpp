// Pinyin as it is written: each row a rule of the orthography a reader can check by eye, in
// both scripts, and the same output wherever the blocks of a stream end.

#include "written_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace pinyin {
namespace {

std::string Write(std::string_view input, const Settings& settings, bool sandhi,
                  const std::vector<std::size_t>& blocks = {}) {
  WrittenText written(settings, sandhi);
  std::string out;
  const auto append = [&out](std::string_view text) { out += text; };
  std::size_t at = 0;
  for (std::size_t size : blocks) {
    written.Feed(input.substr(at, size), append);
    at += size;
  }
  written.Feed(input.substr(at), append);
  written.Finish(append);
  return out;
}

struct Case {
  const char* what;
  std::string_view input;
  std::string_view output;
  ToneStyle style = ToneStyle::kMarks;
  bool sandhi = false;
};

const Case kCases[] = {
    // Words as words; the first letter of a sentence and of a paragraph a capital; a line
    // break alone ends no sentence.
    {"words written as one", "中国人民站起来", "Zhōngguó rénmín zhàn qǐlái"},
    {"sentences", "我们走吧。他们来了！你呢？", "Wǒmen zǒu ba. Tāmen láile! Nǐ ne?"},
    {"lines and paragraphs", "中国\n人民\r\n\r\n站起来", "Zhōngguó\nrénmín\r\n\r\nZhàn qǐlái"},
    // The apostrophe before a, o, e beginning a syllable inside a word; none at its start.
    {"apostrophes", "西安，天安门，平安，女儿，恩爱", "Xī'ān, tiān'ānmén, píng'ān, nǚ'ér, ēn'ài"},
    {"apostrophes, tone numbers", "西安", "Xi1'an1", ToneStyle::kNumbers},
    {"apostrophes, no tones", "天安门", "Tian'anmen", ToneStyle::kNone},
    // Erhua joined to the syllable before it, in its word or after it; 女儿's ér is no erhua.
    {"erhua", "一会儿我们去哪儿玩儿", "Yīhuìr wǒmen qù nǎr wánr"},
    // 了 着 过 read without a tone are written with the word before them; 的 地 得 apart.
    {"了 着 joined", "他买了书，看着我", "Tā mǎile shū, kànzhe wǒ"},
    {"的 地 得 apart", "我的书，认真地学习，他长得很高", "Wǒ de shū, rènzhēn de xuéxí, tā zhǎng de hěn gāo"},
    // Punctuation in Latin form with Latin spacing.
    {"commas, enumeration, colon, semicolon", "苹果、香蕉；还有：橘子", "Píngguǒ, xiāngjiāo; háiyǒu: júzi"},
    {"quotations and titles", "他说：“好的。”我读《红楼梦》。", "Tā shuō: \"Hǎo de.\" Wǒ dú \"Hónglóumèng\"."},
    {"brackets, dash, ellipsis", "北京（首都）——好……", "Běijīng (shǒudū)—hǎo..."},
    // Numbers and Latin words kept, set apart from pinyin by one space; spaces kept.
    {"numbers and Latin", "他在2023年买了3台iPhone", "Tā zài 2023 nián mǎile 3 tái iPhone"},
    {"spaces and other characters kept", "你好 world 😀好", "Nǐhǎo world 😀 hǎo"},
    {"a sentence beginning with Latin", "iPhone很好。", "iPhone hěn hǎo."},
    // Traditional characters read and written alike.
    {"traditional", "我們的學校很好。他說得很好！", "Wǒmen de xuéxiào hěn hǎo. Tā shuō de hěn hǎo!"},
    // 一 and 不: their own tones, or with sandhi the tones they change to; 一 as a number keeps
    // its tone, and so does 一 or 不 ending a word or inside one.
    {"一 and 不, citation tones", "一样，一起，不是", "Yīyàng, yīqǐ, bùshì"},
    {"一 and 不, changed tones", "一样，一起，一个人，不是，不好", "Yíyàng, yìqǐ, yígè rén, búshì, bùhǎo",
     ToneStyle::kMarks, true},
    {"一 as a number", "第一，十一，统一，一九八四年", "Dìyī, shíyī, tǒngyī, yījiǔbāsìnián", ToneStyle::kMarks, true},
    {"changed tones in numbers", "不是一样", "Bu2shi4 yi2yang4", ToneStyle::kNumbers, true},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class WrittenCase : public testing::TestWithParam<Case> {};

TEST_P(WrittenCase, IsWrittenByTheOrthography) {
  Settings settings;
  settings.style = GetParam().style;
  EXPECT_EQ(Write(GetParam().input, settings, GetParam().sandhi), GetParam().output);
}

TEST_P(WrittenCase, IsTheSameWhereverTheBlocksEnd) {
  Settings settings;
  settings.style = GetParam().style;
  const std::string_view input = GetParam().input;
  for (std::size_t first = 0; first <= input.size(); ++first) {
    ASSERT_EQ(Write(input, settings, GetParam().sandhi, {first}), GetParam().output) << "split at " << first;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WrittenCase, testing::ValuesIn(kCases));

// Names, one a line: surname and given name each a word with a capital.
TEST(WrittenText, NamesAreWrittenSurnameAndGivenName) {
  Settings settings;
  settings.surnames = true;
  EXPECT_EQ(Write("李华\n诸葛亮\n单田芳\n欧阳修\n", settings, false),
            "Lǐ Huá\nZhūgě Liàng\nShàn Tiánfāng\nŌuyáng Xiū\n");
}

// The user's words are words of the split, and so written as one.
TEST(WrittenText, TheUsersWordsAreWrittenAsOneWord) {
  Settings settings;
  ASSERT_FALSE(settings.user.Add("长江大桥\tcháng jiāng dà qiáo\n"));
  EXPECT_EQ(Write("南京市长江大桥", settings, false), "Nánjīngshì chángjiāngdàqiáo");
}

// A long text is written piece by piece, each piece bounded: lines, and a line far longer
// than a piece, come out as written whole.
TEST(WrittenText, ALongTextIsWrittenInBoundedPieces) {
  std::string input, expected;
  for (int k = 0; k < 20000; ++k) {
    input += "我们很平安。";
    expected += k == 0 ? "Wǒmen hěn píng'ān." : " Wǒmen hěn píng'ān.";
  }
  for (const std::string_view line_end : {"", "\n"}) {
    const std::string text = input + std::string(line_end);
    const std::string want = expected + std::string(line_end);
    EXPECT_TRUE(Write(text, Settings{}, false) == want);
    EXPECT_TRUE(Write(text, Settings{}, false, std::vector<std::size_t>(text.size() / 4099, 4099)) == want);
  }
}

}  // namespace
}  // namespace pinyin
