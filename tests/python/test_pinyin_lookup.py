"""The Python module as programs use it: each function and option, positions in text with
characters outside the Basic Multilingual Plane and lone surrogates, user words and their
errors, wrong types, threads sharing a converter, and the README's examples as written.

Run with pytest, the module importable (tests/python_test.sh puts the build's on the path).
"""

import doctest
import os
import pathlib
import re
import threading

import pytest

import pinyin_lookup
from pinyin_lookup import Converter, Word

ROOT = pathlib.Path(__file__).resolve().parents[2]

CONVERT = [
    # (text, options, output)
    ("我们去银行，然后行走", {}, "wǒ men qù yín háng ，rán hòu xíng zǒu "),
    ("银行，行走", {"per_character": True}, "yín háng ，háng zǒu "),
    ("中国的绿", {"tone": "numbers"}, "zhong1 guo2 de lv4 "),
    ("中国的吗", {"tone": "numbers5"}, "zhong1 guo2 de5 ma5 "),
    ("中国的绿", {"tone": "none"}, "zhong guo de lv "),
    ("中国人", {"form": "first-letters"}, "z g r "),
    ("中国的", {"form": "zhuyin"}, "ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ "),
    ("中国有去", {"form": "initial-final"}, "zh ōng g uó iǒu q ǜ "),
    ("中国的", {"form": "initial-final", "tone": "numbers5"}, "zh ong1 g uo2 d e5 "),
    ("行走", {"every_reading": True}, "xíng/háng/héng zǒu "),
    ("中国人", {"separator": ""}, "zhōngguórén"),
    ("中国，中", {"separator": "-", "tone": "numbers"}, "zhong1-guo2，zhong1"),
    ("中国", {"separator": "-", "per_character": True}, "zhōng-guó-"),
    ("中国", {"separator": "😀"}, "zhōng😀guó"),
    ("Pokémon café", {}, "Pokémon café"),
    ("他在2023年买了3台iPhone", {}, "tā zài 2023 nián mǎi le 3 tái iPhone"),
    ("3台中国人，行走", {"separator": "-"}, "3 tái-zhōng-guó-rén，xíng-zǒu"),
    ("Pokémon 3 😀 \ud800中", {}, "Pokémon 3 😀 \ud800zhōng "),
    ("他在2023年买了3台iPhone，很平安。", {"written": True}, "Tā zài 2023 nián mǎile 3 tái iPhone, hěn píng'ān."),
    ("一样，不是", {"written": True, "sandhi": True, "tone": "numbers"}, "Yi2yang4, bu2shi4"),
    ("单田芳\n诸葛亮\n", {"surnames": True}, "shàn tián fāng \nzhū gě liàng \n"),
    ("单田芳\n诸葛亮\n", {"surnames": True, "written": True}, "Shàn Tiánfāng\nZhūgě Liàng\n"),
    ("", {}, ""),
]


@pytest.mark.parametrize("text, options, output", CONVERT)
def test_convert(text, options, output):
    assert pinyin_lookup.convert(text, **options) == output
    assert Converter(**options).convert(text) == output


@pytest.mark.parametrize("text, options, output", [row for row in CONVERT if not row[1].get("written")])
def test_readings_are_those_of_convert(text, options, output):
    """Each reading zipped with its character gives convert()'s output: per character, or with
    the default separator, each reading followed by the separator; by words, the separator of
    the user's between the readings of a run, and a run set apart from a Latin letter or digit."""
    separator = options.get("separator", " ")
    by_words = not options.get("per_character")
    readings = pinyin_lookup.readings(text, **options)
    joined = ""
    for k, (c, r) in enumerate(zip(text, readings)):
        if r is None:
            joined += c
            continue
        if by_words and k > 0 and readings[k - 1] is None and text[k - 1].isascii() and text[k - 1].isalnum():
            joined += " "
        if not by_words or separator == " ":
            joined += r + separator
        else:
            joined += (separator if k > 0 and readings[k - 1] is not None else "") + r
    assert joined == output


READINGS = [
    ("银行ok", {}, ["yín", "háng", None, None]),
    # outside the BMP, one index each, as Python counts
    ("😀行走𠀀中", {}, [None, "xíng", "zǒu", "hē", "zhōng"]),
    # a lone surrogate is a character with no reading
    ("\udc80银行", {"tone": "numbers"}, [None, "yin2", "hang2"]),
    ("行", {"every_reading": True, "per_character": True}, ["háng/héng/xíng"]),
    ("𠀀中", {"per_character": True}, [None, "zhōng"]),
    ("中", {"form": "initial-final"}, ["zh ōng"]),
]


@pytest.mark.parametrize("text, options, readings", READINGS)
def test_readings(text, options, readings):
    assert pinyin_lookup.readings(text, **options) == readings
    assert Converter(**options).readings(text) == readings


WORDS = [
    ("南京市长江大桥", {}, [("南京市", 0, 3, ["nán", "jīng", "shì"]), ("长江大桥", 3, 7, ["cháng", "jiāng", "dà", "qiáo"])]),
    ("😀我们，𠀀银行", {}, [("我们", 1, 3, ["wǒ", "men"]), ("𠀀", 4, 5, ["hē"]), ("银行", 5, 7, ["yín", "háng"])]),
    ("银行", {"per_character": True}, [("银", 0, 1, ["yín"]), ("行", 1, 2, ["háng"])]),
    ("ok", {}, []),
]


@pytest.mark.parametrize("text, options, words", WORDS)
def test_words(text, options, words):
    found = pinyin_lookup.words(text, **options)
    assert [tuple(word) for word in found] == words
    assert all(isinstance(word, Word) and text[word.start:word.end] == word.text for word in found)
    assert [tuple(word) for word in Converter(**options).words(text)] == words


LONG = [
    # (lines, options): repeated, a text long enough to be converted a block at a time
    (["我们去银行，然后沿着长江行走。", "南京市长江大桥", "他说的确实在理"], {}),
    (["中国的绿", "银行"], {"tone": "numbers"}),  # the output all ASCII
    (["Pokémon café", "naïve"], {}),  # Latin-1 in and out
    (["中\ud800国", "\udfff"], {}),  # lone surrogates
    (["中国人", "行走"], {"separator": "😀"}),  # a character beyond U+FFFF in the output only
    (["𠀀中国", "😀"], {}),
]


@pytest.mark.parametrize("lines, options", LONG)
def test_a_long_text_converts_as_its_lines_do(lines, options):
    converter = Converter(**options)
    lines = lines * 40000
    assert converter.convert("\n".join(lines)) == "\n".join(map(converter.convert, lines))


@pytest.mark.parametrize("piece, options", [("é中é", {"per_character": True}), ("中，é", {}), ("éé中", {})])
def test_a_long_text_without_a_line_break_converts_as_its_pieces_do(piece, options):
    """No ASCII byte to cut at: the library's output comes in parts that may end inside a character."""
    converter = Converter(**options)
    for start in ("", "é", "éé", "ééé"):
        assert converter.convert(start + piece * 100000) == converter.convert(start) + converter.convert(piece) * 100000


PASSED_THROUGH = [
    # characters that are not Chinese, which the output keeps as they are, by their UTF-8
    "ab",  # one byte
    "aé\x80ÿ",  # Latin-1: the output a str of one byte a character
    "āǖ\u07ffa",  # two bytes
    "€，\u0800\uffff",  # three bytes
    "a€é，\ud800",  # mixed, with a lone surrogate
    "aé€😀",  # one beyond U+FFFF
]


@pytest.mark.parametrize("characters", PASSED_THROUGH)
def test_text_without_chinese_comes_back_as_it_went(characters):
    """At every length and start up to a few of the decoder's blocks of sixteen bytes, and long."""
    cycled = characters * 50
    for start in range(len(characters)):
        for length in range(60):
            text = cycled[start : start + length]
            assert pinyin_lookup.convert(text) == text
    assert pinyin_lookup.convert(cycled * 100) == cycled * 100


def test_a_short_text_with_an_output_longer_than_the_stack_holds():
    converter = Converter(per_character=True, every_reading=True)
    assert converter.convert("行" * 1000) == converter.convert("行") * 1000


def test_user_words_from_a_dict_a_file_and_a_list(tmp_path):
    words = tmp_path / "words.txt"
    words.write_text("# mine\n银行\tyin2 xing2\n", encoding="utf-8")
    converter = Converter(user_words={"重庆": "chóng qìng", "还钱": "huan2 qian2"})
    assert converter.convert("重庆还钱") == "chóng qìng huán qián "
    assert Converter(user_words=words).convert("银行") == "yín xíng "
    assert Converter(user_words=str(words)).convert("银行") == "yín xíng "
    assert Converter(user_words=[words, {"重庆": "chong2 qing4"}]).convert("重庆银行") == "chóng qìng yín xíng "


@pytest.mark.parametrize("user_words, error, message", [
    ({"中国": "zhong1"}, ValueError, "user word '中国': 1 readings for a word of 2 characters"),
    ({"中国": "zhong1 gx2"}, ValueError, "'gx2' is not a pinyin reading"),
    ({"中a": "zhong1 a1"}, ValueError, "'a' is not a Chinese character of the table"),
    ({"中国": 1}, TypeError, "map a str to its readings"),
    (3, TypeError, "user_words must be a dict, a path or a list of them"),
    ([3], TypeError, "user_words must be a dict, a path or a list of them"),
])
def test_wrong_user_words_say_what_is_wrong(user_words, error, message):
    with pytest.raises(error, match=re.escape(message)):
        Converter(user_words=user_words)


def test_a_wrong_line_of_a_file_is_named_and_a_missing_file_is_an_oserror(tmp_path):
    words = tmp_path / "words.txt"
    words.write_text("重庆\tchóng qìng\n\n重\tchóng qìng\n", encoding="utf-8")
    with pytest.raises(ValueError, match=re.escape(f"{words}:3: 2 readings for a word of 1 characters")):
        Converter(user_words=words)
    with pytest.raises(OSError, match="no-such-file"):
        Converter(user_words=tmp_path / "no-such-file")


@pytest.mark.parametrize("call, error, message", [
    (lambda: pinyin_lookup.convert(b"\xe4\xb8\xad"), TypeError, "text must be a str, not bytes"),
    (lambda: pinyin_lookup.readings(None), TypeError, "text must be a str, not NoneType"),
    (lambda: Converter().words(3), TypeError, "text must be a str, not int"),
    (lambda: pinyin_lookup.convert("中", tone="pinyin"), ValueError, "tone must be one of 'marks', 'numbers'"),
    (lambda: pinyin_lookup.convert("中", sandhi=True), ValueError, "it needs written=True"),
    (lambda: pinyin_lookup.convert("中", written=True, separator="-"), ValueError, "takes no separator"),
    (lambda: Converter(written=True, per_character=True), ValueError, "reads by words, not per character"),
    (lambda: pinyin_lookup.convert("中", form=1), TypeError, "form must be a str, not int"),
    (lambda: pinyin_lookup.convert("中", separator=b"-"), TypeError, "separator must be a str"),
    (lambda: pinyin_lookup.convert("中", tones="none"), TypeError, "unexpected keyword argument 'tones'"),
    (lambda: pinyin_lookup.convert(), TypeError, "takes the text as its one positional argument"),
    (lambda: pinyin_lookup.convert("中", "none"), TypeError, "takes the text as its one positional argument"),
    (lambda: Converter("marks"), TypeError, "keyword arguments only"),
    (lambda: Converter(form="first-letters", tone="numbers"), ValueError, "first letters take no tone"),
    (lambda: Converter(per_character=True, user_words={"重庆": "chong2 qing4"}), ValueError, "read by words"),
])
def test_wrong_calls_raise(call, error, message):
    with pytest.raises(error, match=re.escape(message)):
        call()


def test_a_converter_says_how_it_was_made():
    converter = Converter(tone="numbers5", form="initial-final", every_reading=True, separator="|")
    assert (converter.tone, converter.form, converter.per_character, converter.every_reading, converter.separator) == (
        "numbers5", "initial-final", False, True, "|")
    assert repr(converter) == ("Converter(tone='numbers5', form='initial-final', per_character=False, "
                               "every_reading=True, separator='|', written=False, sandhi=False, surnames=False)")
    assert repr(Converter()) == ("Converter(tone='marks', form='pinyin', per_character=False, "
                                 "every_reading=False, separator=' ', written=False, sandhi=False, surnames=False)")
    written = Converter(written=True, sandhi=True, surnames=True)
    assert (written.written, written.sandhi, written.surnames) == (True, True, True)


def test_threads_share_a_converter():
    converter = Converter(user_words={"长江大桥": "cháng jiāng dà qiáo"})
    texts = ["南京市长江大桥，我们去银行" * k for k in (1, 500, 3000)]  # short ones keep the GIL, long ones not
    expected = [converter.convert(text) for text in texts]
    failures = []

    def convert_often():
        for _ in range(30):
            if [converter.convert(text) for text in texts] != expected or converter.readings(texts[0])[:2] != [
                    "nán", "jīng"]:
                failures.append(threading.current_thread().name)

    threads = [threading.Thread(target=convert_often) for _ in range(6)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []


def test_version_and_typing():
    assert re.fullmatch(r"\d+\.\d+\.\d+", pinyin_lookup.__version__)
    package = pathlib.Path(pinyin_lookup.__file__).parent
    assert (package / "py.typed").exists() and (package / "__init__.pyi").exists()


def test_the_readme_examples_run_as_written():
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## Python\n"):]
    section = section[:section.index("\n## ", 1)]
    examples = re.findall(r"```pycon\n(.*?)```", section, re.S)
    assert examples, "the README's Python section has no examples"
    session = {}  # one session, as a reader runs them one after another
    for example in examples:
        test = doctest.DocTestParser().get_doctest(example, session, "README", "README.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        runner.run(test, clear_globs=False)
        assert runner.failures == 0, example
        session.update(test.globs)


def test_the_modules_docstring_examples():
    failures, _ = doctest.testmod(pinyin_lookup)
    assert failures == 0
