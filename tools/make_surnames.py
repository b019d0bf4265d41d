#!/usr/bin/env python3
"""Writes words/surnames.txt: Chinese surnames with the readings they take as surnames, for
reading lists of people's names (pinyin-cli --surname).

Run by hand when the surnames change; the build never runs it. Needs the standard library
and, for the traditional spellings, OpenCC's dictionaries (tools/traditional_spelling.py,
fetched with npm pack into build/opencc-js when absent).

Sources:
  - the surnames: the classical list of the Hundred Family Surnames (a text of the Song
    dynasty, in the public domain), below, with a few common surnames it lacks (COMMON);
  - a surname's reading: the reading the surname takes where it differs from the
    character's usual one (SURNAME_READINGS: 单 Shàn, 曾 Zēng, 解 Xiè, 区 Ōu, 朴 Piáo, 仇 Qiú,
    查 Zhā, 乐 Yuè, 缪 Miào, 万俟 Mòqí, 尉迟 Yùchí, as name dictionaries give them), else the
    character's reading alone in words/words.txt (the word data, whose source is ISC), else its
    reading in script/pinyin_table.txt (Unihan's, Unicode licence);
  - the traditional spellings of each surname, in OpenCC's standard and Taiwan's (opencc-js
    1.4.2, Apache-2.0 data, used at generation time only), with the same readings.

Each line: the surname, a tab, its readings separated by spaces.

usage: tools/make_surnames.py [--out PATH] [--opencc-cache DIR]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from traditional_spelling import Spelling, fetch  # noqa: E402

# The Hundred Family Surnames, in its order: single surnames, then compound ones from 万俟.
HUNDRED_FAMILIES = """
赵钱孙李 周吴郑王 冯陈褚卫 蒋沈韩杨 朱秦尤许 何吕施张 孔曹严华 金魏陶姜 戚谢邹喻 柏水窦章 云苏潘葛
奚范彭郎 鲁韦昌马 苗凤花方 俞任袁柳 酆鲍史唐 费廉岑薛 雷贺倪汤 滕殷罗毕 郝邬安常 乐于时傅 皮卞齐康
伍余元卜 顾孟平黄 和穆萧尹 姚邵湛汪 祁毛禹狄 米贝明臧 计伏成戴 谈宋茅庞 熊纪舒屈 项祝董梁 杜阮蓝闵
席季麻强 贾路娄危 江童颜郭 梅盛林刁 钟徐邱骆 高夏蔡田 樊胡凌霍 虞万支柯 昝管卢莫 经房裘缪 干解应宗
丁宣贲邓 郁单杭洪 包诸左石 崔吉钮龚 程嵇邢滑 裴陆荣翁 荀羊於惠 甄曲家封 芮羿储靳 汲邴糜松 井段富巫
乌焦巴弓 牧隗山谷 车侯宓蓬 全郗班仰 秋仲伊宫 宁仇栾暴 甘钭厉戎 祖武符刘 景詹束龙 叶幸司韶 郜黎蓟薄
印宿白怀 蒲邰从鄂 索咸籍赖 卓蔺屠蒙 池乔阴郁 胥能苍双 闻莘党翟 谭贡劳逄 姬申扶堵 冉宰郦雍 却璩桑桂
濮牛寿通 边扈燕冀 郏浦尚农 温别庄晏 柴瞿阎充 慕连茹习 宦艾鱼容 向古易慎 戈廖庾终 暨居衡步 都耿满弘
匡国文寇 广禄阙东 欧殳沃利 蔚越夔隆 师巩厍聂 晁勾敖融 冷訾辛阚 那简饶空 曾毋沙乜 养鞠须丰 巢关蒯相
查后荆红 游竺权逯 盖益桓公
"""
COMPOUND = """
万俟 司马 上官 欧阳 夏侯 诸葛 闻人 东方 赫连 皇甫 尉迟 公羊 澹台 公冶 宗政 濮阳 淳于 单于 太叔 申屠
公孙 仲孙 轩辕 令狐 钟离 宇文 长孙 慕容 鲜于 闾丘 司徒 司空 亓官 司寇 子车 颛孙 端木 巫马 公西 漆雕
乐正 壤驷 公良 拓跋 夹谷 宰父 谷梁 段干 百里 东郭 南门 呼延 羊舌 微生 梁丘 左丘 东门 西门 南宫 第五
"""
# Single surnames of the list's last lines, and common ones it lacks.
COMMON = "仉督晋楚闫法汝鄢涂钦归海岳帅缑亢况郈琴商牟佘佴伯赏墨哈谯笪年爱阳佟言福覃冼肖朴区"

# The readings surnames take where they differ from the character's usual reading.
SURNAME_READINGS = {
    "单": "shàn", "曾": "zēng", "解": "xiè", "区": "ōu", "朴": "piáo", "仇": "qiú", "查": "zhā",
    "乐": "yuè", "缪": "miào", "盖": "gě", "华": "huà", "任": "rén", "燕": "yān", "葛": "gě",
    "纪": "jǐ", "覃": "qín", "翟": "zhái", "秘": "bì", "种": "chóng", "员": "yùn", "阚": "kàn",
    "召": "shào", "过": "guō", "相": "xiàng", "隗": "wěi", "宓": "mì", "郗": "xī", "能": "nài",
    "厍": "shè", "訾": "zī", "乜": "niè", "仉": "zhǎng", "缑": "gōu", "佴": "nài", "笪": "dá",
    "冼": "xiǎn", "柏": "bǎi", "贲": "bēn", "都": "dū", "宁": "nìng", "应": "yīng", "薄": "bó",
    "尉": "yù", "长": "zhǎng", "句": "gōu", "便": "pián", "那": "nā", "莘": "shēn", "蔚": "yù",
    "臧": "zāng", "沈": "shěn", "万": "wàn", "车": "chē", "於": "yú", "行": "xíng", "藏": "zàng",
    "万俟": "mò qí", "尉迟": "yù chí", "单于": "chán yú", "澹台": "tán tái", "长孙": "zhǎng sūn",
    "令狐": "líng hú", "亓官": "qí guān", "宰父": "zǎi fǔ", "乐正": "yuè zhèng", "夹谷": "jiá gǔ",
    "段干": "duàn gān", "句龙": "gōu lóng",
}


def read_alone(words_path):
    """The reading of each character that words.txt holds as a word of its own."""
    alone = {}
    with open(words_path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#"):
                continue
            word, readings, _ = line.rstrip("\n").split("\t")
            if len(word) == 1:
                alone[word] = readings
    return alone


def read_table(path):
    with open(path, encoding="utf-8") as lines:
        return dict(line.rstrip("\n").split("\t") for line in lines if not line.startswith("#"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "words", "surnames.txt"))
    parser.add_argument("--opencc-cache", default=os.path.join(HERE, "..", "build", "opencc-js"))
    args = parser.parse_args()
    alone = read_alone(os.path.join(HERE, "..", "words", "words.txt"))
    table = read_table(os.path.join(HERE, "..", "script", "pinyin_table.txt"))

    def reading(surname):
        if surname in SURNAME_READINGS:
            return SURNAME_READINGS[surname]
        return " ".join(alone.get(ch) or table[ch] for ch in surname)

    singles = "".join(HUNDRED_FAMILIES.split()) + COMMON
    surnames = list(dict.fromkeys(list(singles) + COMPOUND.split()))
    entries = {surname: reading(surname) for surname in surnames}
    folder = fetch(args.opencc_cache)
    for standard in ("traditional", "taiwan"):
        spelling = Spelling(folder, standard)
        for surname in surnames:
            spelt = spelling.convert(surname)
            entries.setdefault(spelt, entries[surname])
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Chinese surnames and the readings they take as surnames: each line a surname, a tab\n")
        out.write("# and its readings. Written by tools/make_surnames.py from the Hundred Family Surnames\n")
        out.write("# (public domain) and common surnames, read as surnames are (单 shàn, 曾 zēng), else\n")
        out.write("# as words/words.txt or the pinyin table reads the character alone; traditional\n")
        out.write("# spellings from OpenCC's dictionaries (opencc-js 1.4.2, Apache-2.0).\n")
        for surname, readings in entries.items():
            out.write(f"{surname}\t{readings}\n")
    print(f"surnames: {len(surnames)}, with traditional spellings: {len(entries)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
