// Reading by words, as pinyin-cli streams it: each character takes its reading in the word
// it belongs to, runs are split into the most probable words, and the output is the same
// wherever the blocks of a stream end.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "parallel_word_converter.h"
#include "pinyin_index.h"
#include "user_words.h"
#include "utf8_word_transliterator.h"
#include "word_data.h"

namespace pinyin {
namespace {

constexpr HeadOutput kNumbers{ToneStyle::kNumbers, false};
constexpr HeadOutput kNone{ToneStyle::kNone, false};
constexpr HeadOutput kAll{ToneStyle::kMarks, true};
constexpr HeadOutput kAllNumbers{ToneStyle::kNumbers, true};
constexpr HeadOutput kLetters{ToneStyle::kMarks, false, Form::kFirstLetters};
constexpr HeadOutput kAllLetters{ToneStyle::kMarks, true, Form::kFirstLetters};
constexpr HeadOutput kBopomofo{ToneStyle::kMarks, false, Form::kBopomofo};
constexpr HeadOutput kBopomofoToneless{ToneStyle::kNone, false, Form::kBopomofo};
constexpr HeadOutput kAllBopomofo{ToneStyle::kMarks, true, Form::kBopomofo};
constexpr HeadOutput kJoined{ToneStyle::kMarks, false, Form::kPinyin, ""};
constexpr HeadOutput kHyphens{ToneStyle::kMarks, false, Form::kPinyin, "-"};
constexpr HeadOutput kAllHyphens{ToneStyle::kNumbers, true, Form::kPinyin, "-"};

// Appends the head `c` (U+4E00..U+9FA5) in UTF-8.
void AppendHead(std::string& text, char32_t c) {
  text += static_cast<char>(0xE0 | (c >> 12));
  text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (c & 0x3F));
}

// Feeds `input` in blocks of the given sizes (the rest as one last block) and finishes.
std::string Convert(std::string_view input, const std::vector<std::size_t>& blocks = {}, HeadOutput heads = {},
                    const words::UserWords* user = nullptr, bool by_words = true) {
  Utf8WordTransliterator transliterator(heads, user, by_words);
  std::string out;
  std::size_t at = 0;
  for (std::size_t size : blocks) {
    transliterator.Feed(input.substr(at, size), out);
    at += size;
  }
  transliterator.Feed(input.substr(at), out);
  transliterator.Finish(out);
  return out;
}

struct Case {
  const char* what;
  std::string_view input;
  std::string_view output;
  HeadOutput heads = {};
  bool by_words = true;
};

const Case kCases[] = {
    // A character read as the word around it is read: each pair side by side.
    {"行 in 行走 and 银行", "行走，银行", "xíng zǒu ，yín háng "},
    {"重 in 重新 and 重要", "重新，重要", "chóng xīn ，zhòng yào "},
    {"乐 in 音乐 and 快乐", "音乐，快乐", "yīn yuè ，kuài lè "},
    {"觉 in 觉得 and 睡觉", "觉得，睡觉", "jué de ，shuì jiào "},
    {"还 in 还是 and 还给", "还是，还给", "hái shì ，huán gěi "},
    {"长 in 长城 and 市长", "长城，市长", "cháng chéng ，shì zhǎng "},
    {"都 in 都市 and 都是", "都市，都是", "dū shì ，dōu shì "},
    {"为 in 为了 and 因为", "为了，因为", "wèi le ，yīn wèi "},
    {"只 in 只是 and 一只", "只是，一只", "zhǐ shì ，yī zhī "},
    {"中 in 中国 and 中奖", "中国，中奖", "zhōng guó ，zhòng jiǎng "},
    {"差 in 差不多 and 出差", "差不多，出差", "chà bù duō ，chū chāi "},
    // Splits by the most probable words, where the first longest match goes wrong.
    {"南京市 / 长江 / 大桥, not 市长", "南京市长江大桥", "nán jīng shì cháng jiāng dà qiáo "},
    {"和 / 尚未, not 和尚", "结婚的和尚未结婚的", "jié hūn de hé shàng wèi jié hūn de "},
    {"的 / 确实, not 的确", "他说的确实在理", "tā shuō de què shí zài lǐ "},
    // 地 after a word of two or more characters, before another, is adverbial.
    {"adverbial 地", "慢慢地走，认真地学习", "màn màn de zǒu ，rèn zhēn de xué xí "},
    {"地 as ground", "地方，这块地", "dì fāng ，zhè kuài dì "},
    // 一 and 不 in their dictionary tones, in words and alone.
    {"一 and 不 in dictionary tones", "一下，不是，不", "yī xià ，bù shì ，bù "},
    // A character in no word takes the reading it has alone.
    {"a character alone", "长", "cháng "},
    {"只, 伯 and 於 alone: the reading they have alone, not the source's", "只，伯，於，两只",
     "zhǐ ，bó ，yú ，liǎng zhī "},
    // A head alone that reads by the words around it, both ways.
    {"得 after a verb or adjective is de; 长 before it zhǎng", "他说得很好，长得很像",
     "tā shuō de hěn hǎo ，zhǎng de hěn xiàng "},
    {"得 after a person or 还 is děi", "我得走了，还得去", "wǒ děi zǒu le ，hái děi qù "},
    {"得 with no word before keeps dé", "得，就这样", "dé ，jiù zhè yàng "},
    {"为 after a verb that takes it, and in 以……为……, is wéi", "修改为，以他为榜样",
     "xiū gǎi wéi ，yǐ tā wéi bǎng yàng "},
    {"为 after a person or a noun keeps wèi", "他为我们，人民为国家", "tā wèi wǒ men ，rén mín wèi guó jiā "},
    {"应 before what is to be done is yīng; at the end yìng", "应去，他不应", "yīng qù ，tā bù yìng "},
    {"教 before a person is jiāo; else jiào", "教他数学，他信教", "jiāo tā shù xué ，tā xìn jiào "},
    {"着 split from 急 by 什么 is zháo; after a verb zhe", "你着什么急，看着什么",
     "nǐ zháo shén me jí ，kàn zhe shén me "},
    {"啦 and 哟 ending a sentence are neutral; alone or said over not", "来啦，快点哟，哟，啦啦啦",
     "lái la ，kuài diǎn yo ，yō ，lā lā lā "},
    {"the same day: 当天, 当晚 are dàng", "当天，当晚", "dàng tiān ，dàng wǎn "},
    {"不 alone keeps the common word: 不 / 了解, not 不了 / 解", "我不了解他", "wǒ bù liǎo jiě tā "},
    {"the rules in traditional text", "他說得很好，我得走了，修改為，應去，你著什麼急",
     "tā shuō de hěn hǎo ，wǒ děi zǒu le ，xiū gǎi wéi ，yīng qù ，nǐ zháo shén me jí "},
    // Words in traditional spelling read as their simplified spelling does, in the spelling
    // each really has where one simplified character stands for several.
    {"汽車, 汽车", "汽車，汽车", "qì chē ，qì chē "},
    {"看著, 看着", "我看著你，我看着你", "wǒ kàn zhe nǐ ，wǒ kàn zhe nǐ "},
    {"什麼, 什么", "什麼，什么", "shén me ，shén me "},
    {"時間, 时间", "時間，时间", "shí jiān ，shí jiān "},
    {"銀行, 银行", "銀行，银行", "yín háng ，yín háng "},
    {"幾個, 几个", "幾個，几个", "jǐ gè ，jǐ gè "},
    {"頭髮, 头发 and 發展, 发展", "頭髮發展，头发发展", "tóu fa fā zhǎn ，tóu fa fā zhǎn "},
    {"幹部 and 乾淨: 干部 and 干净", "幹部乾淨，干部干净", "gàn bù gān jìng ，gàn bù gān jìng "},
    {"乾坤 is spelt alike", "乾坤", "qián kūn "},
    {"一隻, 一只", "一隻，一只", "yī zhī ，yī zhī "},
    {"後來 and 皇后: 后来 and 皇后", "後來皇后，后来皇后", "hòu lái huáng hòu ，hòu lái huáng hòu "},
    {"麵包, 麪包, 面包", "麵包，麪包，面包", "miàn bāo ，miàn bāo ，miàn bāo "},
    {"臺灣, 台灣, 台湾", "臺灣，台灣，台湾", "tái wān ，tái wān ，tái wān "},
    {"為, 爲 and 为; 裡, 裏 and 里", "為什麼爲了因为，這裡這裏这里",
     "wèi shén me wèi le yīn wèi ，zhè lǐ zhè lǐ zhè lǐ "},
    {"a line mixing both scripts", "我們的汽车在臺湾", "wǒ men de qì chē zài tái wān "},
    // A traditional character alone reads as it does alone in running text, not as the
    // word list's rare reading of it.
    {"車, 麼, 幾, 們 alone", "車，麼，幾，們", "chē ，me ，jǐ ，men "},
    {"著, 乾, 幹, 髮 alone: as the character they stand for there", "著，乾，幹，髮", "zhe ，gān ，gàn ，fà "},
    {"every reading of each character it stands for", "乾著", "gān/qián zhe/zhù/zhuó/zháo ", kAll},
    {"per character: the table's readings", "乾著", "qiánzhe", kJoined, false},
    // Everything that is not a head ends a run and is copied.
    {"other bytes end a run", "长\xFF城 Pokémon长城",
     "cháng \xFF"
     "chéng  Pokémon cháng chéng "},
    // A run that follows a Latin letter or a digit is set apart from it; a separator of the
    // user's stands between the readings of a run, not after each. One reading per character
    // keeps the table's way: each reading and its separator, nothing set apart.
    {"set apart from digits and Latin letters", "他在2023年买了3台iPhone", "tā zài 2023 nián mǎi le 3 tái iPhone"},
    {"set apart after a web address, not after punctuation", "www.example.com或(中)", "www.example.com huò (zhōng )"},
    {"set apart with a separator of the user's", "3台中国人，行走", "3 tái-zhōng-guó-rén，xíng-zǒu", kHyphens},
    {"per character: nothing set apart", "3台中国", "3tái-zhōng-guó-", kHyphens, false},
    {"a truncated head between two", "长\xE4\xB8城",
     "cháng \xE4\xB8"
     "chéng "},
    {"empty", "", ""},
    // Tone styles and every reading, with words.
    {"numbers", "绿色，略微，军队，的", "lv4 se4 ，lve4 wei1 ，jun1 dui4 ，de ", kNumbers},
    // jūn and jùn marked as every syllable is; one reading per character keeps the table's.
    {"marks: jūn, jùn", "军队，英俊", "jūn duì ，yīng jùn "},
    {"every reading: jūn", "军", "jūn ", kAll},
    {"per character: the table's jun1, jun4", "军俊", "jun1jun4", kJoined, false},
    {"none", "绿色，略微，军队", "lv se ，lve wei ，jun dui ", kNone},
    {"all: the reading in context first", "行走，银行", "xíng/háng/héng zǒu ，yín háng/héng/xíng ", kAll},
    {"all with numbers", "重新", "chong2/zhong4 xin1 ", kAllNumbers},
    // First letters, Zhuyin and separators, by words and one reading per character.
    {"first letters", "中国人，行走", "z g r ，x z ", kLetters},
    {"first letters, every reading once", "行长", "h/x z/c ", kAllLetters},
    {"Zhuyin: first tone unmarked, ˙ before a toneless one", "中国的", "ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ ", kBopomofo},
    {"Zhuyin of ü, lüe, zhi and er", "绿略知儿子", "ㄌㄩˋ ㄌㄩㄝˋ ㄓ ㄦˊ ˙ㄗ ", kBopomofo},
    {"Zhuyin without tones", "中国的", "ㄓㄨㄥ ㄍㄨㄛ ㄉㄜ ", kBopomofoToneless},
    {"Zhuyin, every reading", "行走", "ㄒㄧㄥˊ/ㄏㄤˊ/ㄏㄥˊ ㄗㄡˇ ", kAllBopomofo},
    {"Zhuyin, one reading per character", "行走", "ㄏㄤˊ ㄗㄡˇ ", kBopomofo, false},
    {"joined", "中国人，行走", "zhōngguórén，xíngzǒu", kJoined},
    {"joined, one reading per character", "行走", "hángzǒu", kJoined, false},
    {"another separator, every reading", "中国", "zhong1/zhong4-guo2", kAllHyphens},
    // Characters outside the table's range: 〇, Extensions A and B, compatibility ideographs (as
    // the character each is equivalent to); one reading per character copies them, as it
    // copies a character of four bytes without a reading and other scripts.
    {"〇 in a year", "二〇二三年", "èr líng èr sān nián "},
    {"Extensions A and B, compatibility ideographs", "\u3400\U00020000\uF900\U0002F800", "qiū hē qǐ lì "},
    {"every reading, tone numbers: beyond the table", "〇\U00020000", "ling2 he1 ", kAllNumbers},
    {"per character: beyond the table copied", "〇\u3400\U00020000\uF900中", "〇\u3400\U00020000\uF900zhōng", kJoined,
     false},
    {"no reading, other scripts: copied", "\U00020BB7中\U0001F600한", "\U00020BB7zhōng \U0001F600한"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class WordCase : public testing::TestWithParam<Case> {};

TEST_P(WordCase, GivesItsOutputInOneBlock) {
  EXPECT_EQ(Convert(GetParam().input, {}, GetParam().heads, nullptr, GetParam().by_words), GetParam().output);
}

TEST_P(WordCase, GivesTheSameOutputWhereverTheBlocksEnd) {
  const std::string_view input = GetParam().input;
  for (std::size_t first = 0; first <= input.size(); ++first) {
    for (std::size_t second = 0; first + second <= input.size(); ++second) {
      ASSERT_EQ(Convert(input, {first, second}, GetParam().heads, nullptr, GetParam().by_words), GetParam().output)
          << "split at " << first << "+" << second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WordCase, testing::ValuesIn(kCases));

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A run far longer than the reader holds at once is read in pieces where no word crosses:
// as if read whole, whatever the blocks.
TEST(WordReading, ALongRunWithoutPunctuationReadsAsWhole) {
  const std::string input = Repeated("银行在", 5000);
  const std::string expected = Repeated("yín háng zài ", 5000);
  EXPECT_EQ(Convert(input), expected);
  EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / 1000, 1000)), expected);
  EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / 7, 7)), expected);
}

// A separator of the user's stands between the readings of a run however long, also where
// the run is read in pieces: none after the last, one after each piece's last.
TEST(WordReading, ALongRunHasTheSeparatorBetweenItsReadings) {
  const std::string input = Repeated("银行在", 5000);
  std::string expected = Repeated("yín-háng-zài-", 5000);
  expected.pop_back();
  for (std::size_t block : {input.size(), std::size_t{1000}, std::size_t{7}}) {
    EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / block, block), kHyphens), expected) << block;
  }
}

// Read per character with a separator of its own, a run longer than the reader holds at
// once loses no head, wherever the blocks end.
TEST(WordReading, ALongRunReadPerCharacterKeepsEveryHead) {
  const std::string input = Repeated("银行在", 5000);
  const std::string expected = Repeated("yín-háng-zài-", 5000);
  constexpr HeadOutput kDashes{ToneStyle::kMarks, false, Form::kPinyin, "-"};
  for (std::size_t block : {input.size(), std::size_t{1000}, std::size_t{7}}) {
    EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / block, block), kDashes, nullptr, false), expected)
        << block;
  }
}

// A run that words cross everywhere is cut where the reader is full: the same cut whatever
// the blocks, so the same output.
TEST(WordReading, ARunWithNoPlaceToCutGivesOneOutputWhateverTheBlocks) {
  const std::string input = Repeated("一", 10000);
  const std::string whole = Convert(input);
  EXPECT_EQ(whole, Repeated("yī ", 10000));
  for (std::size_t block : {1u, 2u, 3u, 4096u, 12289u}) {
    EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / block, block)), whole) << block;
  }
}

// Every head has the cost of a word alone; one the word list lacks, a little more than the
// rarest word's. With none, a split would go round the head however rare the word it took.
TEST(WordData, EveryHeadHasTheCostOfAWordAlone) {
  for (std::uint32_t head = 0; head < words::kHeadCount; ++head) {
    const std::uint16_t cost = words::kHeadCost[head] & words::kCostBits;
    ASSERT_NE(cost, words::kNoWord) << head;
    ASSERT_NE(cost, 0) << head;
  }
}

// The scan learns from a head's reading alone whether a rule may read it by its surroundings:
// the flag the word data sets is on the heads the rules name, and on no other.
TEST(WordData, TheHeadsReadInContextAreFlagged) {
  for (std::uint32_t head = 0; head < words::kHeadCount; ++head) {
    ASSERT_EQ((words::kLoneSyllable[head] & words::kReadsInContext) != 0,
              words::MayReadInContext(static_cast<std::uint16_t>(head)))
        << head;
  }
}

// A run is cut where the reader is full though words cross there; what follows the cut still
// knows the word before it: a 地 just after the cut, after a word of two heads, is adverbial.
TEST(WordReading, ADeJustAfterTheCutOfAFullRunSeesTheWordBefore) {
  const std::string input = Repeated("一", 4094) + "认真地走";
  const std::string expected = Repeated("yī ", 4094) + "rèn zhēn de zǒu ";
  for (std::size_t block : {input.size(), std::size_t{3}, std::size_t{4096}}) {
    EXPECT_EQ(Convert(input, std::vector<std::size_t>(input.size() / block, block)), expected) << block;
  }
}

// The converter on two threads, which cuts its input before ASCII bytes, gives the stream's
// output: on lines of every case, and on a stretch of megabytes with no ASCII byte to cut at;
// in small blocks, which it gathers, and in large ones, converted where they lie, after a
// small block that ends inside a character too.
TEST(ParallelWordConverter, GivesTheStreamsOutput) {
  std::string lines;
  for (const Case& c : kCases) (lines += c.input) += "\n";
  const std::string input =
      Repeated(lines, 4000) + Repeated("银行在，", 150000) + "长\xE4\xB8" + Repeated(lines, 4000) + "长";
  const std::string expected = Convert(input);
  const struct {
    std::size_t first, then;  // the first block's size, then every other's
  } plans[] = {{65536, 65536}, {1000003, 1000003}, {input.size(), 0}, {lines.size() + 1, input.size()}};
  for (const auto& plan : plans) {
    ParallelWordConverter converter;
    std::string out;
    const auto append = [&out](std::string_view text) { out += text; };
    // Each block from a buffer that is written over once the block is fed, as a reader's is.
    std::string buffer;
    const auto feed = [&](std::size_t at, std::size_t size) {
      buffer.assign(input, at, size);
      converter.Feed(buffer, append);
      std::fill(buffer.begin(), buffer.end(), 'x');
    };
    feed(0, plan.first);
    for (std::size_t at = plan.first; at < input.size(); at += plan.then) feed(at, plan.then);
    converter.Finish(append);
    ASSERT_EQ(out.size(), expected.size()) << plan.first;
    EXPECT_TRUE(out == expected) << plan.first;
    EXPECT_GT(converter.second_thread_pieces(), 0u) << plan.first;  // the work was shared
  }
}

// A list of names, one a line: the first one or two characters of each line read as a surname
// (the longer where two do), in either script, after spaces too; the rest as the given name;
// the same surname elsewhere, or without the option, read as the character usually is.
TEST(WordReading, SurnamesBeginEachLine) {
  const struct {
    std::string_view input, output;
  } rows[] = {
      {"单田芳\n曾国藩", "shàn tián fāng \nzēng guó fān "},
      {"万俟卨\n尉迟恭\n诸葛亮", "mò qí xiè \nyù chí gōng \nzhū gě liàng "},
      {"  解缙\r\n查良镛", "  xiè jìn \r\nzhā liáng yōng "},
      {"單田芳\n區家麟", "shàn tián fāng \nōu jiā lín "},
      {"乐嘉，乐器", "yuè jiā ，yuè qì "},
      {"李华", "lǐ huá "},
  };
  for (const auto& row : rows) {
    const std::string_view input = row.input;
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
      Utf8WordTransliterator names({}, nullptr, true, true);
      std::string out;
      names.Feed(input.substr(0, cut), out);
      names.Feed(input.substr(cut), out);
      names.Finish(out);
      ASSERT_EQ(out, row.output) << "cut at " << cut;
    }
  }
  EXPECT_EQ(Convert("解缙\n乐嘉"), "jiě jìn \nlè jiā ");
}

// The user's words win over the built-in ones, also over longer words that hold them.
TEST(WordReading, TheUsersWordsWin) {
  words::UserWords user;
  ASSERT_FALSE(user.Add("长城\tzhang3 cheng2\n还钱\thuán qián\n行\txing2\n长江\tzhǎng jiāng\n"));
  EXPECT_EQ(Convert("我去长城还钱了，行", {}, {}, &user), "wǒ qù zhǎng chéng huán qián le ，xíng ");
  EXPECT_EQ(Convert("长江大桥", {}, {}, &user), "zhǎng jiāng dà qiáo ");
  EXPECT_EQ(Convert("我去长城还钱了", {}, {}, nullptr), "wǒ qù cháng chéng hái qián le ");
  EXPECT_EQ(Convert("还钱", {2}, kNumbers, &user), "huan2 qian2 ");
  // A word that holds characters outside the table's range.
  ASSERT_FALSE(user.Add("\U00020000国\tshí guó\n"));
  EXPECT_EQ(Convert("\U00020000国", {1}, {}, &user), "shí guó ");
}

// Without words of the user's, only the stretches of a run where a split may change a reading
// are split; with them, whole runs. A user's word the text lacks must change nothing: on
// runs drawn from characters that form many words, read many ways, and hold 地.
TEST(WordReading, AUserWordTheTextLacksChangesNothing) {
  const std::u32string heads = U"行长重银大学生地方了得着还都为中国人的一不好乐觉只和差种数调发明天市江桥";
  std::mt19937 random(7);
  std::string input;
  for (int run = 0; run < 3000; ++run) {
    const int length = std::uniform_int_distribution<int>(1, 40)(random);
    for (int k = 0; k < length; ++k) {
      AppendHead(input, heads[std::uniform_int_distribution<std::size_t>(0, heads.size() - 1)(random)]);
    }
    input += run % 10 == 9 ? "\n" : "，";
  }
  words::UserWords user;
  ASSERT_FALSE(user.Add("龘龘\tda2 da2\n"));
  EXPECT_TRUE(Convert(input, {}, {}, &user) == Convert(input));
}

// A stretch of just two heads is read from the table of two-head words rather than split:
// each word of two heads, alone in its run, reads as a split of the two finds it (the
// user's word, absent from the text, makes whole runs split).
TEST(WordReading, TwoHeadWordsReadAsTheirSplit) {
  std::string input;
  for (std::uint32_t slot = words::kLevelStart[2]; slot < words::kLevelStart[3]; ++slot) {
    const words::Node& node = words::kNodes[slot];
    if ((node.key & words::kParentBits) == words::kEmpty || (node.cost & words::kCostBits) == words::kNoWord) continue;
    AppendHead(input, kFirstHead + (node.key & words::kParentBits));
    AppendHead(input, kFirstHead + node.head);
    input += "，";
  }
  EXPECT_GT(input.size(), 100000u);
  words::UserWords user;
  ASSERT_FALSE(user.Add("龘龘\tda2 da2\n"));
  EXPECT_TRUE(Convert(input, {}, {}, &user) == Convert(input));
}

}  // namespace
}  // namespace pinyin
