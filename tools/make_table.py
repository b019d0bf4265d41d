#!/usr/bin/env python3
"""Writes script/pinyin_table.txt: one tone-marked reading for each head U+4E00..U+9FA5;
and script/pinyin_all_readings.txt: every reading of the heads that have more than one.

Run by hand when the readings change; the build never runs it. Standard library only.

Source: Unicode's Unihan readings (Unihan_Readings.txt, Unicode 15.0), as Debian's
unicode-data package ships it. A head's one reading is, in this order of preference:
  1. the reading fixed below (common characters, particles, the toneless entries,
     jun1/jun4, lue/nue, the first entries of the table and a few known cases);
  2. otherwise today's standard reading: the reading of the 2013 standard dictionary
     (kTGHZ2013) when it gives exactly one, and that one can be written in the table's
     alphabet and orthography in a tone the syllable inventory below has;
  3. otherwise the first value of kMandarin, the customary reading;
  4. where that cannot be written in the table's alphabet and orthography, or names a
     syllable in a tone the syllable inventory below does not have, the first reading
     that can, from kHanyuPinlu (most frequent first), then kXHC1983, kHanyuPinyin,
     kTGHZ2013.
A head's every reading is its one reading, then its other readings in today's usage:
kTGHZ2013's, or where it has none kXHC1983's, or else kMandarin's (never kHanyuPinyin's,
which holds historical readings), each that can be written in the table's orthography,
neutral tone included, in the source's order, each once.
The generator prints a report of what it chose.

usage: tools/make_table.py [--unihan PATH] [--out PATH] [--all-out PATH]
"""

import argparse
import bz2
import collections
import os
import sys
import unicodedata

# The build's own reading and writing of the table's orthography (script/form_script.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "script"))
from form_script import MARKED, UNMARK, Unwritable, render, split_reading  # noqa: E402

FIRST_HEAD, LAST_HEAD = 0x4E00, 0x9FA5

# Code points of the head range that get no entry.
NO_ENTRY = """
丆 乊 乥 兙 兛 兝 兞 兡 兣 嗧 屗 斏 曢 朑 桛 歚 毜 毝 毮 烪 焑 燞 瓧 瓩 瓰 瓱 瓸 瓼 甅 癷 皼 祍
稥 聁 聣 艈 茒 蒊 蓞 藔 虲 蝊 袰 贘 躼 辪 鍂 鎼 鐢 闧 霻 鶑
"""

# Fixed readings, head followed by reading.
COMMON = """
的de 一yī 是shì 不bú 了le 人rén 我wǒ 在zài 有yǒu 他tā 这zhè 中zhōng 大dà 来lái 上shàng 国guó 个gè 到dào 说shuō 们men
为wéi 子zǐ 和hé 你nǐ 地dì 出chū 道dào 也yě 时shí 年nián 得dé 就jiù 那nà 要yào 下xià 以yǐ 生shēng 会huì 自zì 着zhe 去qù
之zhī 过guò 家jiā 学xué 对duì 可kě 她tā 里lǐ 后hòu 小xiǎo 么me 心xīn 多duō 天tiān 而ér 能néng 好hǎo 都dōu 然rán 没méi
日rì 于yú 起qǐ 还hái 发fā 成chéng 事shì 只zhī 作zuò 当dāng 想xiǎng 看kàn 文wén 无wú 开kāi 手shǒu 十shí 用yòng 主zhǔ
行háng 方fāng 又yòu 如rú 前qián 所suǒ 本běn 见jiàn 经jīng 头tóu 面miàn 公gōng 同tóng 三sān 已yǐ 老lǎo 从cóng 动dòng
两liǎng 长zhǎng 知zhī 民mín 样yàng 现xiàn 分fèn 将jiāng 外wài 但dàn 身shēn 些xiē 与yǔ 高gāo 意yì 进jìn 把bǎ 法fǎ 此cǐ
实shí 回huí 二èr 理lǐ 美měi 点diǎn 月yuè 明míng 其qí 种zhǒng 声shēng 全quán 工gōng 己jǐ 话huà 儿ér 者zhě 向xiàng 情qíng
部bù 正zhèng 名míng 定dìng 女nǚ 问wèn 力lì 机jī 给gěi 等děng 几jǐ 很hěn 业yè 最zuì 间jiān 新xīn 什shí 打dǎ 便biàn 位wèi
因yīn 重zhòng 被bèi 走zǒu 电diàn 四sì 第dì 门mén 相xiàng 次cì 东dōng 政zhèng 海hǎi 口kǒu 使shǐ 教jiāo 西xī 再zài 平píng
真zhēn 听tīng 世shì 气qì 信xìn 北běi 少shǎo 关guān 并bìng 内nèi 加jiā 化huà 由yóu 却què 代dài 军jun1 产chǎn 入rù 先xiān
山shān 五wǔ 太tài 水shuǐ 万wàn 市shì
"""

PARTICLES = """
啊ā 哦ò 嗯èn 呒mú 哼hēng 欸ě 诶ēi 唉āi 呀ya 哟yō 嘛ma 吧ba 呗bei 喽lou 咯gē 啦lā 哪nǎ 嘿hēi 呐nà
"""

# Chosen readings of words with several: 行 in 银行, 长 in 长大, and so on.
KNOWN = """
行háng 长zhǎng 重zhòng 乐lè 觉jiào 还hái 都dōu 着zhe 得dé 率lǜ 差chà
窗chuāng 床chuáng 闯chuǎng 创chuàng 疮chuāng 庄zhuāng 装zhuāng 壮zhuàng 状zhuàng
撞zhuàng 幢zhuàng 双shuāng 霜shuāng 爽shuǎng 吹chuī 谁shuí 隹zhuī 傱shuǎn
龥yuè 界jiè 章zhāng 队duì 世shì 女nǚ 驴lǘ 绿lǜ
掠luě 稤luě 略luè 畧luè 锊luè 圙luè 鋝luè 鋢luè 剠luè 擽luè
疟nuè 虐nuè 瘧nuè 硸nuè
"""

# The table's first entries, in this order; they open the table.
FIRST_ENTRIES = "吖ā 阿ā 啊ā 锕ā 錒ā 嗄á 厑ae 哎āi"

# jun carries a tone digit instead of a mark.
JUN1 = "君 均 汮 姰 袀 軍 钧 莙 蚐 桾 皲 菌 鈞 碅 筠 皸 皹 覠 銁 銞 鲪 麇 鍕 鮶 麏 麕 军"
JUN4 = "隽 雋 呁 俊 郡 陖 峻 捃 晙 馂 骏 焌 珺 畯 竣 箘 箟 蜠 儁 寯 懏 餕 燇 駿 鵔 鵕 鵘 葰 埈"

# The only heads without a tone indication: neutral-tone particles and rare characters
# (syllable: heads), then syllables that have no tone at all, mostly not Mandarin.
TONELESS = """
ba: 吧; bei: 呗 唄; bo: 啵 蔔 卜 噃; chen: 賝 伧 傖; chu: 榋 橻; chun: 鰆; cui: 乼; da: 疸; de: 的; e: 呃;
gang: 棡; han: 兯 爳; hu: 鋘; hui: 鰴; ju: 鶪; kuai: 擓; la: 鞡; lang: 唥; le: 饹 了 餎; lei: 頛 嘞; li: 瓈;
lie: 鴷; lou: 喽 嘍; lu: 氌 氇; ma: 亇 吗 嗎 嘛; me: 么 嚜 麼 麽; men: 们 們; ne: 呢; o: 筽; pi: 榌; po: 鏺;
pu: 巬 巭; qiong: 藭; ren: 綛; san: 厁 壭; shang: 裳; shen: 堔; shi: 鳾 觢; ta: 侤 澾; teng: 鰧; wa: 哇;
xin: 噺; xu: 蓿; ya: 呀; yan: 龑; ye: 亪; yin: 鮣; yo: 嚛; yue: 哕; zha: 馇 餷; zhe: 著 着; zhuo: 鐯; zuo: 咗;
ae: 厑; be: 萡; cal: 乲; ceok: 硛 硳; ceom: 岾; ceon: 猠; ceor: 乽; cis: 嗭; dem: 揼; den: 扥 扽; dim: 嚸;
dug: 叾; eng: 鞥; eo: 仒; eol: 乻; eos: 旕; fiao: 覅; geu: 啹; gib: 喼; go: 嗰; hal: 乤; hwa: 夻; jou: 欍;
kal: 乫; keo: 巪; keol: 乬; keos: 唟; keum: 厼; ki: 怾; kos: 廤; kweok: 穒; mangmi: 匁; mas: 唜; meo: 踎;
mol: 乮; myeo: 旀; myeong: 椧; nem: 焾; neus: 莻; ngag: 鈪; ngai: 銰; ngam: 啱; nun: 黁; nung: 燶; oes: 夞;
ol: 乯; on: 鞰; pak: 磗; peol: 浌; phas: 巼; phdeng: 闏; phoi: 乶; phos: 喸; ppun: 兺 哛; ra: 亽 罖; ram: 囕;
saeng: 栍; sal: 虄; sed: 裇; sei: 聓; seo: 閪; seon: 縇; so: 螦; sol: 乺; tae: 襨; tap: 畓; teo: 唞;
teul: 朰; tol: 乭; yen: 膶 岃; zo: 唨
"""

# Each syllable with the tones it may carry (0: none). A reading outside this list is
# taken only when a head has no other.
INVENTORY = """
a:12 ae:0 ai:1234 an:1234 ang:124 ao:1234 ba:01234 bai:1234 ban:134 bang:134 bao:1234 be:0 bei:01234
ben:134 beng:1234 bi:1234 bian:134 biao:134 bie:1234 bin:14 bing:134 bo:01234 bu:1234 ca:134
cai:1234 cal:0 can:1234 cang:124 cao:1234 ce:4 cen:12 ceng:124 ceok:0 ceom:0 ceon:0 ceor:0 cha:1234
chai:124 chan:1234 chang:1234 chao:1234 che:134 chen:01234 cheng:1234 chi:1234 chong:1234 chou:1234
chu:01234 chuai:124 chuan:1234 chuang:1234 chui:12 chun:0123 chuo:14 ci:1234 cis:0 cong:124 cou:4
cu:1234 cuan:124 cui:0134 cun:1234 cuo:1234 da:01234 dai:134 dan:134 dang:134 dao:1234 de:012 dem:0
den:0 deng:134 di:1234 dia:3 dian:134 diao:134 die:124 dim:0 ding:134 diu:1 dong:134 dou:1234
du:1234 duan:134 dug:0 dui:134 dun:134 duo:1234 e:01234 ei:1 en:1234 eng:0 eo:0 eol:0 eos:0 er:234
fa:1234 fan:1234 fang:1234 fei:1234 fen:1234 feng:1234 fiao:0 fo:2 fou:23 fu:1234 ga:1234 gai:134
gan:134 gang:0134 gao:134 ge:1234 gei:3 gen:124 geng:134 geu:0 gib:0 go:0 gong:134 gou:134 gu:1234
gua:134 guai:134 guan:134 guang:134 gui:134 gun:34 guo:1234 ha:12 hai:234 hal:0 han:01234 hang:124
hao:1234 he:124 hei:14 hen:1234 heng:124 hong:1234 hou:234 hu:01234 hua:124 huai:24 huan:1234
huang:1234 hui:01234 hun:124 huo:1234 hwa:0 ji:1234 jia:1234 jian:134 jiang:134 jiao:1234 jie:1234
jin:134 jing:134 jiong:13 jiu:134 jou:0 ju:01234 juan:134 jue:1234 jun:14 ka:13 kai:134 kal:0
kan:134 kang:124 kao:134 ke:1234 ken:34 keng:1 keo:0 keol:0 keos:0 keum:0 ki:0 kong:134 kos:0
kou:134 ku:134 kua:134 kuai:034 kuan:13 kuang:1234 kui:1234 kun:134 kuo:4 kweok:0 la:01234 lai:24
lan:234 lang:01234 lao:1234 le:04 lei:0234 leng:234 li:01234 lian:1234 liang:1234 liao:1234 lie:034
lin:1234 ling:234 liu:1234 lo:1 long:234 lou:0234 lu:01234 luan:234 lue:34 lun:234 luo:1234 lü:234
ma:01234 mai:234 man:1234 mang:123 mangmi:0 mao:1234 mas:0 me:014 mei:234 men:0124 meng:1234 meo:0
mi:1234 mian:234 miao:1234 mie:14 min:23 ming:234 miu:4 mo:1234 mol:0 mou:123 mu:234 myeo:0 myeong:0
na:234 nai:234 nan:1234 nang:1234 nao:1234 ne:04 nei:34 nem:0 nen:4 neng:2 neus:0 ngag:0 ngai:0
ngam:0 ni:1234 nian:1234 niang:24 niao:34 nie:14 nin:123 ning:234 niu:1234 nong:234 nou:234 nu:234
nuan:23 nue:4 nun:0 nung:0 nuo:234 nü:34 o:014 oes:0 ol:0 on:0 ou:1234 pa:124 pai:124 pak:0 pan:1234
pang:1234 pao:1234 pei:1234 pen:123 peng:1234 peol:0 phas:0 phdeng:0 phoi:0 phos:0 pi:01234
pian:1234 piao:1234 pie:134 pin:1234 ping:12 po:01234 pou:123 ppun:0 pu:01234 qi:1234 qia:1234
qian:1234 qiang:1234 qiao:1234 qie:1234 qin:1234 qing:1234 qiong:02 qiu:123 qu:1234 quan:1234
que:124 qun:12 ra:0 ram:0 ran:23 rang:234 rao:234 re:34 ren:0234 reng:12 ri:4 rong:234 rou:234
ru:1234 ruan:23 rui:234 run:4 ruo:4 sa:134 saeng:0 sai:134 sal:0 san:0134 sang:134 sao:134 se:4
sed:0 sei:0 sen:1 seng:1 seo:0 seon:0 sha:1234 shai:134 shan:134 shang:0134 shao:1234 she:1234
shen:01234 sheng:1234 shi:01234 shou:134 shu:1234 shua:134 shuai:134 shuan:134 shuang:134 shui:234
shun:34 shuo:14 si:134 so:0 sol:0 song:134 sou:134 su:124 suan:134 sui:1234 sun:1234 suo:134
ta:01234 tae:0 tai:1234 tan:1234 tang:1234 tao:1234 tap:0 te:4 teng:0124 teo:0 teul:0 ti:1234
tian:1234 tiao:1234 tie:134 ting:123 tol:0 tong:1234 tou:1234 tu:1234 tuan:1234 tui:1234 tun:123
tuo:1234 wa:01234 wai:134 wan:1234 wang:1234 wei:1234 wen:1234 weng:134 wo:1234 wu:1234 xi:1234
xia:124 xian:1234 xiang:1234 xiao:1234 xie:1234 xin:01234 xing:1234 xiong:124 xiu:1234 xu:01234
xuan:1234 xue:1234 xun:124 ya:01234 yan:01234 yang:1234 yao:1234 ye:01234 yen:0 yi:1234 yin:01234
ying:1234 yo:01 yong:1234 you:1234 yu:1234 yuan:1234 yue:014 yun:1234 za:123 zai:134 zan:1234
zang:134 zao:1234 ze:124 zei:2 zen:34 zeng:134 zha:01234 zhai:1234 zhan:1234 zhang:134 zhao:134
zhe:01234 zhen:1234 zheng:134 zhi:1234 zhong:134 zhou:1234 zhu:1234 zhua:1 zhuai:34 zhuan:134
zhuang:14 zhui:134 zhun:13 zhuo:012 zi:134 zo:0 zong:1234 zou:134 zu:123 zuan:134 zui:134 zun:134
zuo:0234
"""

TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}
SOURCES = ("kHanyuPinlu", "kXHC1983", "kHanyuPinyin", "kTGHZ2013")
STANDARD = "kTGHZ2013"  # the 2013 standard dictionary: today's readings
TODAYS_USAGE = ("kTGHZ2013", "kXHC1983", "kMandarin")  # for every reading, the first that has any


def parse_reading(text):
    """Splits a tone-marked reading into (syllable, tone); ü stays ü."""
    letters, tone = [], 0
    for ch in unicodedata.normalize("NFD", text):
        if ch in TONE_MARKS:
            if not letters or letters[-1] not in "aeiouü":
                raise Unwritable("a marked consonant")
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":
            if not letters or letters[-1] != "u":
                raise Unwritable("a diaeresis off u")
            letters[-1] = "ü"
        elif ch == "\u0302":
            raise Unwritable("ê")
        elif "a" <= ch <= "z":
            letters.append(ch)
        elif ch in "1234" and "".join(letters) == "jun":
            tone = int(ch)
        else:
            raise Unwritable(f"the character {ch!r}")
    syllable = "".join(letters)
    if syllable in ("lüe", "nüe"):
        syllable = syllable.replace("ü", "u")
    if "v" in syllable or not syllable:
        raise Unwritable("no syllable")
    if "ü" in syllable and not (syllable[0] in "ln" and syllable[1] == "ü"):
        raise Unwritable("ü after other than l and n")
    return syllable, tone


def sort_key(syllable):
    # ü sorts as the letter after u; v is free for that, the alphabet has none.
    return syllable.replace("ü", "v")


def heads_and_readings(text):
    """'中zhōng 国guó' -> {'中': 'zhōng', ...}"""
    return {word[0]: word[1:] for word in text.split()}


def syllable_lists(text):
    """'ba: 吧; bei: 呗 唄' -> {'吧': 'ba', '呗': 'bei', '唄': 'bei'}"""
    result = {}
    for group in text.split(";"):
        syllable, heads = group.split(":")
        for head in heads.split():
            result[head] = syllable.strip()
    return result


def parse_inventory(text):
    inventory = {}
    for item in text.split():
        syllable, tones = item.split(":")
        inventory[syllable] = {int(t) for t in tones}
    return inventory


def fixed_readings():
    fixed = {}
    for text in (COMMON, PARTICLES, KNOWN, FIRST_ENTRIES):
        fixed.update(heads_and_readings(text))
    fixed.update(syllable_lists(TONELESS))
    fixed.update({head: "jun1" for head in JUN1.split()})
    fixed.update({head: "jun4" for head in JUN4.split()})
    return fixed


def load_unihan(path):
    fields = collections.defaultdict(dict)
    opener = bz2.open if path.endswith(".bz2") else open
    with opener(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            cp = int(code[2:], 16)
            if FIRST_HEAD <= cp <= LAST_HEAD:
                fields[chr(cp)][field] = value
    return fields


def source_readings(entry, field):
    """The readings of one Unihan field, in the order rule 3 tries them."""
    value = entry.get(field)
    if not value:
        return []
    if field == "kHanyuPinlu":
        counted = []
        for item in value.split():
            reading, count = item.rstrip(")").split("(")
            counted.append((-int(count), len(counted), reading))
        return [reading for _, _, reading in sorted(counted)]
    if field == "kMandarin":
        return value.split()
    readings = []
    for item in value.split():
        readings.extend(item.split(":", 1)[1].split(","))
    return readings


def distinct(items):
    return list(dict.fromkeys(items))


class Chooser:
    def __init__(self, inventory, toneless_heads, jun_heads):
        self.inventory = inventory
        self.toneless_heads = toneless_heads
        self.jun_heads = jun_heads

    def written(self, head, text):
        """(syllable, tone) when the head may carry this reading, else raises."""
        syllable, tone = parse_reading(text)
        if syllable == "jun" and head not in self.jun_heads:
            raise Unwritable("jun outside the jun heads")
        if tone == 0 and head not in self.toneless_heads:
            raise Unwritable("no tone")
        render(syllable, tone)
        return syllable, tone

    def in_inventory(self, syllable, tone):
        return tone in self.inventory.get(syllable, ())

    def standard(self, head, entry):
        """Today's standard reading: kTGHZ2013's when it has exactly one that fits, else None."""
        readings = distinct(source_readings(entry, STANDARD))
        if len(readings) != 1:
            return None
        try:
            syllable, tone = self.written(head, readings[0])
        except Unwritable:
            return None
        return render(syllable, tone) if self.in_inventory(syllable, tone) else None

    def choose(self, head, entry):
        """(reading, how) where how tells which rule chose it."""
        standard = self.standard(head, entry)
        if standard is not None:
            return standard, "standard (kTGHZ2013)"
        return self.customary(head, entry)

    def customary(self, head, entry):
        """The choice without today's standard reading: (reading, how)."""
        customary = entry.get("kMandarin", "").split()[:1]
        alternatives = [r for field in SOURCES for r in source_readings(entry, field)]
        fitting = []
        for rule, text in [("customary", r) for r in customary] + [("alternative", r) for r in alternatives]:
            try:
                syllable, tone = self.written(head, text)
            except Unwritable:
                continue
            if self.in_inventory(syllable, tone):
                return render(syllable, tone), rule
            fitting.append((syllable, tone))
        if fitting:
            return render(*fitting[0]), "outside inventory"
        return self.fallback(head, customary + alternatives)

    def fallback(self, head, texts):
        """No reading can be written as it stands: keep what can be kept of the first."""
        for text in texts:
            try:
                syllable, tone = parse_reading(text)
            except Unwritable:
                continue
            if syllable == "jun" and tone in (1, 4):
                return render(syllable, tone), "jun only"
            if tone == 0 and "ü" not in syllable:
                return render(syllable, 0), "toneless only"
        return None, "no fitting reading"


def every_reading(head, entry, reading):
    """The head's one reading, then its other readings in today's usage, each once."""
    readings = [reading]
    for field in TODAYS_USAGE:
        found = source_readings(entry, field)
        if not found:
            continue
        for text in found:
            try:
                written = render(*parse_reading(text))
            except Unwritable:
                continue
            if written not in readings:
                readings.append(written)
        break
    return readings


def build_table(unihan):
    fixed = fixed_readings()
    toneless_heads = set(syllable_lists(TONELESS))
    jun_heads = set(JUN1.split()) | set(JUN4.split())
    chooser = Chooser(parse_inventory(INVENTORY), toneless_heads, jun_heads)
    no_entry = set(NO_ENTRY.split())
    chosen, how = {}, collections.defaultdict(list)
    for cp in range(FIRST_HEAD, LAST_HEAD + 1):
        head = chr(cp)
        if head in no_entry:
            continue
        if head in fixed:
            chosen[head] = fixed[head]
            how["fixed"].append(head)
            continue
        reading, rule = chooser.choose(head, unihan.get(head, {}))
        how[rule].append(head)
        if reading is not None:
            chosen[head] = reading
            if rule.startswith("standard"):
                before, _ = chooser.customary(head, unihan.get(head, {}))
                if before != reading:
                    how["changed by the standard"].append((head, before, reading))
    return chosen, how, chooser


def table_order(chosen):
    first = [word[0] for word in FIRST_ENTRIES.split()]

    def key(head):
        syllable, tone = split_reading(chosen[head])
        rank = first.index(head) if head in first else len(first)
        return sort_key(syllable), tone, rank, ord(head)

    return sorted(chosen, key=key)


def report(chosen, order, how, chooser, out):
    readings = [chosen[h] for h in order]
    split = [split_reading(r) for r in readings]
    syllables = collections.Counter(s for s, _ in split)
    tones = collections.Counter(t for _, t in split)
    lengths = collections.Counter(len(r) for r in readings)
    size = sum(2 + sum(2 if ord(ch) > 127 else 1 for ch in r) + 1 for r in readings)
    print(f"entries: {len(readings)}", file=out)
    print(f"distinct readings: {len(set(readings))}", file=out)
    print(f"distinct syllables: {len(syllables)}", file=out)
    print("lengths: " + ", ".join(f"{n}: {lengths[n]}" for n in sorted(lengths)), file=out)
    print("tones: " + ", ".join(f"{t}: {tones[t]}" for t in range(5))
          + f" (jun1: {readings.count('jun1')}, jun4: {readings.count('jun4')})", file=out)
    single = sum(1 for n in syllables.values() if n == 1)
    largest, size_of_largest = syllables.most_common(1)[0]
    print(f"syllables with one entry: {single}; largest group: {largest} with {size_of_largest}", file=out)
    print(f"table in code page 936: {size} bytes", file=out)
    print("chosen by: " + ", ".join(f"{rule}: {len(heads)}" for rule, heads in sorted(how.items())
                                    if rule != "changed by the standard"), file=out)
    changed = how.get("changed by the standard", [])
    print(f"changed by today's standard reading: {len(changed)} heads: "
          + " ".join(f"{h}{b}→{a}" for h, b, a in changed), file=out)
    for rule in ("outside inventory", "jun only", "toneless only", "no fitting reading"):
        if how.get(rule):
            print(f"{rule}: " + " ".join(f"{h}{chosen.get(h, '')}" for h in how[rule]), file=out)

    ours = collections.defaultdict(set)
    for syllable, tone in split:
        ours[syllable].add(tone)
    inv = chooser.inventory
    missing = sorted(set(inv) - set(ours), key=sort_key)
    extra = sorted(set(ours) - set(inv), key=sort_key)
    print("syllables of the inventory without an entry: " + (" ".join(missing) or "none"), file=out)
    print("syllables outside the inventory: "
          + (" ".join(f"{s}:{''.join(map(str, sorted(ours[s])))}" for s in extra) or "none"), file=out)
    differ = []
    for s in sorted(set(inv) & set(ours), key=sort_key):
        if inv[s] != ours[s]:
            gone = "".join(map(str, sorted(inv[s] - ours[s])))
            added = "".join(map(str, sorted(ours[s] - inv[s])))
            differ.append(s + ":" + (f"-{gone}" if gone else "") + (f"+{added}" if added else ""))
    print("tones that differ from the inventory (-missing +added): " + (" ".join(differ) or "none"), file=out)

    firsts = {}
    for reading in readings:
        for ch in reading:
            if ch in UNMARK and ch not in firsts:
                firsts[ch] = reading
    print("first reading holding each marked vowel: "
          + " ".join(f"{v}:{firsts.get(v, '-')}" for ms in MARKED.values() for v in ms if v != "ǖ"), file=out)


def write_table(path, chosen, order):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("# The pinyin table: each line is a head, a tab and its one reading, in table order.\n")
        out.write("# Written by tools/make_table.py from Unihan_Readings.txt of the Unicode Character\n")
        out.write("# Database 15.0.0 (kMandarin, kHanyuPinlu, kXHC1983, kHanyuPinyin, kTGHZ2013): modified\n")
        out.write("# data, one reading chosen per character and rewritten in the table's orthography.\n")
        out.write("# Unihan data (c) 2022 Unicode, Inc., used under the Unicode License (THIRD-PARTY-NOTICES):\n")
        out.write("# https://www.unicode.org/license.txt\n")
        for head in order:
            out.write(f"{head}\t{chosen[head]}\n")


def write_all_readings(path, chosen, order, unihan, out):
    """Every reading of each head that has more than one, the table's first."""
    lines, counts = [], collections.Counter()
    for head in order:
        readings = every_reading(head, unihan.get(head, {}), chosen[head])
        counts[len(readings)] += 1
        if len(readings) > 1:
            lines.append(f"{head}\t{'/'.join(readings)}\n")
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write("# Every reading of each head that has more than one, in table order: the head, a tab,\n")
        file.write("# the table's reading, then the head's other readings in today's usage, joined by \"/\".\n")
        file.write("# Written by tools/make_table.py from Unihan_Readings.txt of the Unicode Character\n")
        file.write("# Database 15.0.0 (kTGHZ2013, else kXHC1983, else kMandarin): modified data, the readings\n")
        file.write("# rewritten in the table's orthography. Unihan data (c) 2022 Unicode, Inc., used under\n")
        file.write("# the Unicode License (THIRD-PARTY-NOTICES): https://www.unicode.org/license.txt\n")
        file.writelines(lines)
    print("readings per head: " + ", ".join(f"{n}: {counts[n]}" for n in sorted(counts)), file=out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default="/usr/share/unicode/Unihan_Readings.txt.bz2")
    parser.add_argument("--out", default=os.path.join(here, "..", "script", "pinyin_table.txt"))
    parser.add_argument("--all-out", default=os.path.join(here, "..", "script", "pinyin_all_readings.txt"))
    args = parser.parse_args()
    unihan = load_unihan(args.unihan)
    chosen, how, chooser = build_table(unihan)
    order = table_order(chosen)
    write_table(args.out, chosen, order)
    report(chosen, order, how, chooser, sys.stdout)
    write_all_readings(args.all_out, chosen, order, unihan, sys.stdout)
    return 1 if how.get("no fitting reading") else 0


if __name__ == "__main__":
    sys.exit(main())
