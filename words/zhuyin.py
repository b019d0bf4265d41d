"""Pinyin syllables in Zhuyin (bopomofo), for form_words.py.

A syllable (letters of the table's orthography, ü included, no tone) is split into its
initial and final by the rules of the Hanyu Pinyin scheme (syllable_parts.py), each written
in Zhuyin; zhi chi shi ri zi ci si are their initial alone. The tone follows the syllable
(ˊ ˇ ˋ; none for the first), a neutral tone is ˙ before it.
"""

from syllable_parts import initial_and_final

INITIALS = {
    "b": "ㄅ", "p": "ㄆ", "m": "ㄇ", "f": "ㄈ", "d": "ㄉ", "t": "ㄊ", "n": "ㄋ", "l": "ㄌ",
    "g": "ㄍ", "k": "ㄎ", "h": "ㄏ", "j": "ㄐ", "q": "ㄑ", "x": "ㄒ", "zh": "ㄓ", "ch": "ㄔ",
    "sh": "ㄕ", "r": "ㄖ", "z": "ㄗ", "c": "ㄘ", "s": "ㄙ",
}
FINALS = {
    "a": "ㄚ", "o": "ㄛ", "e": "ㄜ", "ai": "ㄞ", "ei": "ㄟ", "ao": "ㄠ", "ou": "ㄡ", "an": "ㄢ",
    "en": "ㄣ", "ang": "ㄤ", "eng": "ㄥ", "ong": "ㄨㄥ", "er": "ㄦ",
    "i": "ㄧ", "ia": "ㄧㄚ", "io": "ㄧㄛ", "ie": "ㄧㄝ", "iao": "ㄧㄠ", "iou": "ㄧㄡ", "ian": "ㄧㄢ",
    "in": "ㄧㄣ", "iang": "ㄧㄤ", "ing": "ㄧㄥ", "iong": "ㄩㄥ",
    "u": "ㄨ", "ua": "ㄨㄚ", "uo": "ㄨㄛ", "uai": "ㄨㄞ", "uei": "ㄨㄟ", "uan": "ㄨㄢ", "uen": "ㄨㄣ",
    "uang": "ㄨㄤ", "ueng": "ㄨㄥ",
    "ü": "ㄩ", "üe": "ㄩㄝ", "üan": "ㄩㄢ", "ün": "ㄩㄣ",
}
INTERJECTIONS = {"m": "ㄇ", "n": "ㄋ", "ng": "ㄫ", "hm": "ㄏㄇ", "hng": "ㄏㄫ"}
TONE_MARKS = {0: "", 1: "", 2: "ˊ", 3: "ˇ", 4: "ˋ"}


def bopomofo(syllable, tone, with_tone=True):
    """The syllable in Zhuyin, or None for one that is not Mandarin (kal, ceok, …)."""
    body = spell(syllable)
    if body is None or not with_tone:
        return body
    return "˙" + body if tone == 0 else body + TONE_MARKS[tone]


def spell(syllable):
    if syllable in INTERJECTIONS:
        return INTERJECTIONS[syllable]
    parts = initial_and_final(syllable)
    if parts is None:
        return None
    initial, final = parts
    if not initial:
        return FINALS.get(final)  # ê has no Zhuyin here
    if final == "i" and initial in ("zh", "ch", "sh", "r", "z", "c", "s"):
        return INITIALS[initial]  # zhi, ci: the initial alone
    return INITIALS[initial] + FINALS[final]
