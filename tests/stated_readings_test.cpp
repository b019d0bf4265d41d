// The readings the table fixes for known characters, each row a group of head+reading.

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "table_support.h"

namespace pinyin::test {
namespace {

// One row of kStated: the group text, which also names the test, and space-separated pairs that
// ParseHeadsAndReadings splits, each one UTF-16 head unit followed by its reading.
struct StatedReadings {
  const char* group;
  std::u16string_view heads_and_readings;
};

// Rows are kept as written: each line is a run of head+reading pairs.
// clang-format off
const StatedReadings kStated[] = {
    {"common characters",
     u"的de 一yī 是shì 不bú 了le 人rén 我wǒ 在zài 有yǒu 他tā 这zhè 中zhōng 大dà 来lái 上shàng 国guó 个gè 到dào 说shuō 们men "
     u"为wéi 子zǐ 和hé 你nǐ 地dì 出chū 道dào 也yě 时shí 年nián 得dé 就jiù 那nà 要yào 下xià 以yǐ 生shēng 会huì 自zì 着zhe "
     u"去qù 之zhī 过guò 家jiā 学xué 对duì 可kě 她tā 里lǐ 后hòu 小xiǎo 么me 心xīn 多duō 天tiān 而ér 能néng 好hǎo 都dōu 然rán "
     u"没méi 日rì 于yú 起qǐ 还hái 发fā 成chéng 事shì 只zhī 作zuò 当dāng 想xiǎng 看kàn 文wén 无wú 开kāi 手shǒu 十shí 用yòng "
     u"主zhǔ 行háng 方fāng 又yòu 如rú 前qián 所suǒ 本běn 见jiàn 经jīng 头tóu 面miàn 公gōng 同tóng 三sān 已yǐ 老lǎo 从cóng "
     u"动dòng 两liǎng 长zhǎng 知zhī 民mín 样yàng 现xiàn 分fèn 将jiāng 外wài 但dàn 身shēn 些xiē 与yǔ 高gāo 意yì 进jìn 把bǎ "
     u"法fǎ 此cǐ 实shí 回huí 二èr 理lǐ 美měi 点diǎn 月yuè 明míng 其qí 种zhǒng 声shēng 全quán 工gōng 己jǐ 话huà 儿ér 者zhě "
     u"向xiàng 情qíng 部bù 正zhèng 名míng 定dìng 女nǚ 问wèn 力lì 机jī 给gěi 等děng 几jǐ 很hěn 业yè 最zuì 间jiān 新xīn "
     u"什shí 打dǎ 便biàn 位wèi 因yīn 重zhòng 被bèi 走zǒu 电diàn 四sì 第dì 门mén 相xiàng 次cì 东dōng 政zhèng 海hǎi 口kǒu "
     u"使shǐ 教jiāo 西xī 再zài 平píng 真zhēn 听tīng 世shì 气qì 信xìn 北běi 少shǎo 关guān 并bìng 内nèi 加jiā 化huà 由yóu "
     u"却què 代dài 军jun1 产chǎn 入rù 先xiān 山shān 五wǔ 太tài 水shuǐ 万wàn 市shì"},
    {"interjections and particles",
     u"啊ā 哦ò 嗯èn 呒mú 哼hēng 欸ě 诶ēi 唉āi 呀ya 哟yō 嘛ma 吧ba 呗bei 喽lou 咯gē 啦lā 哪nǎ 嘿hēi 呐nà "},
    {"several readings, one chosen",
     u"行háng 长zhǎng 重zhòng 乐lè 觉jiào 还hái 都dōu 着zhe 得dé 率lǜ 差chà "},
    {"chuang, shuang, zhuang, chui, shui, zhui, shuan",
     u"窗chuāng 床chuáng 闯chuǎng 创chuàng 疮chuāng 庄zhuāng 装zhuāng 壮zhuàng 状zhuàng 撞zhuàng 幢zhuàng 双shuāng "
     u"霜shuāng 爽shuǎng 吹chuī 谁shuí 隹zhuī 傱shuǎn "},
    {"the first entries",
     u"吖ā 阿ā 啊ā 锕ā 錒ā 嗄á 厑ae 哎āi "},
    {"lue, nue, lü and nü",
     u"掠luě 稤luě 略luè 畧luè 锊luè 圙luè 鋝luè 鋢luè 剠luè 擽luè 疟nuè 虐nuè 瘧nuè 硸nuè 女nǚ 驴lǘ 绿lǜ "},
    {"jun in the first tone",
     u"君jun1 均jun1 汮jun1 姰jun1 袀jun1 軍jun1 钧jun1 莙jun1 蚐jun1 桾jun1 皲jun1 菌jun1 鈞jun1 碅jun1 筠jun1 皸jun1 "
     u"皹jun1 覠jun1 銁jun1 銞jun1 鲪jun1 麇jun1 鍕jun1 鮶jun1 麏jun1 麕jun1 军jun1 "},
    {"jun in the fourth tone",
     u"隽jun4 雋jun4 呁jun4 俊jun4 郡jun4 陖jun4 峻jun4 捃jun4 晙jun4 馂jun4 骏jun4 焌jun4 珺jun4 畯jun4 竣jun4 箘jun4 "
     u"箟jun4 蜠jun4 儁jun4 寯jun4 懏jun4 餕jun4 燇jun4 駿jun4 鵔jun4 鵕jun4 鵘jun4 葰jun4 埈jun4 "},
    {"neutral tone and rare unmarked readings",
     u"吧ba 呗bei 唄bei 啵bo 蔔bo 卜bo 噃bo 賝chen 伧chen 傖chen 榋chu 橻chu 鰆chun 乼cui 疸da 的de 呃e 棡gang 兯han 爳han "
     u"鋘hu 鰴hui 鶪ju 擓kuai 鞡la 唥lang 饹le 了le 餎le 頛lei 嘞lei 瓈li 鴷lie 喽lou 嘍lou 氌lu 氇lu 亇ma 吗ma 嗎ma 嘛ma "
     u"么me 嚜me 麼me 麽me 们men 們men 呢ne 筽o 榌pi 鏺po 巬pu 巭pu 藭qiong 綛ren 厁san 壭san 裳shang 堔shen 鳾shi 觢shi "
     u"侤ta 澾ta 鰧teng 哇wa 噺xin 蓿xu 呀ya 龑yan 亪ye 鮣yin 嚛yo 哕yue 馇zha 餷zha 著zhe 着zhe 鐯zhuo 咗zuo "},
    {"syllables without tones",
     u"厑ae 萡be 乲cal 硛ceok 硳ceok 岾ceom 猠ceon 乽ceor 嗭cis 揼dem 扥den 扽den 嚸dim 叾dug 鞥eng 仒eo 乻eol 旕eos "
     u"覅fiao 啹geu 喼gib 嗰go 乤hal 夻hwa 欍jou 乫kal 巪keo 乬keol 唟keos 厼keum 怾ki 廤kos 穒kweok 匁mangmi 唜mas 踎meo "
     u"乮mol 旀myeo 椧myeong 焾nem 莻neus 鈪ngag 銰ngai 啱ngam 黁nun 燶nung 夞oes 乯ol 鞰on 磗pak 浌peol 巼phas 闏phdeng "
     u"乶phoi 喸phos 兺ppun 哛ppun 亽ra 罖ra 囕ram 栍saeng 虄sal 裇sed 聓sei 閪seo 縇seon 螦so 乺sol 襨tae 畓tap 唞teo "
     u"朰teul 乭tol 膶yen 岃yen 唨zo "},
    {"in the conversion examples",
     u"界jiè 章zhāng 队duì 龥yuè 好hǎo 世shì 第dì 文wén "},
    // Not stated above: the 2013 standard dictionary's, where Unihan's customary reading is dated.
    {"todays standard readings",
     u"迹jì 绩jì 罗luó 卓zhuó 啥shá 框kuàng 甚shèn 杠gàng "},
};
// clang-format on

// Tests are named by their group, not by the row's bytes.
void PrintTo(const StatedReadings& row, std::ostream* out) { *out << row.group; }

// Each row of kStated becomes one test through INSTANTIATE_TEST_SUITE_P below.
class StatedReadingsTest : public testing::TestWithParam<StatedReadings> {};

// Every pair of the row must be found in the table with exactly that reading: tone marks, a tone
// digit as for jun1 and jun4, or no tone for neutral and toneless readings.
TEST_P(StatedReadingsTest, TableHoldsThem) {
  // Built once and shared by every row's test; if a head occurred twice in Entries(), the later
  // reading would overwrite the earlier one here.
  static const std::map<char16_t, std::u16string> table = [] {
    std::map<char16_t, std::u16string> readings;
    for (const Entry& entry : Entries()) readings[entry.head] = entry.reading;
    return readings;
  }();
  // Empty pieces are skipped by the parser, so trailing spaces in a row add no pair; heads listed
  // in more than one group, such as 行 and 还, are checked in each.
  for (const Entry& stated : ParseHeadsAndReadings(GetParam().heads_and_readings)) {
    const auto found = table.find(stated.head);
    // ASSERT ends the row at the first head the table lacks; the head is printed as a hex code
    // point because the message may not show the character itself.
    ASSERT_NE(found, table.end()) << "U+" << std::hex << int(stated.head);
    // EXPECT keeps going, so every wrong reading in the row is reported, not just the first.
    EXPECT_EQ(found->second, stated.reading) << "U+" << std::hex << int(stated.head);
  }
}

// Rows are given as the parameter values, and the lambda turns each row's group text into its test
// name.
INSTANTIATE_TEST_SUITE_P(Groups, StatedReadingsTest, testing::ValuesIn(kStated),
                         [](const testing::TestParamInfo<StatedReadings>& info) {
                           // Keeps only ASCII letters and digits, since a test name may hold
                           // nothing else: "jun in the first tone" becomes "juninthefirsttone".
                           std::string name;
                           for (const char* c = info.param.group; *c; ++c) {
                             // The cast keeps the high bytes of UTF-8 characters such as ü from
                             // reaching isalnum as negative values; under the default C locale
                             // those bytes are dropped from the name.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace pinyin::test
