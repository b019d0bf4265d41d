"""Pinyin syllables in Zhuyin (bopomofo), for form_words.py.

A syllable (letters of the table's orthography, ü included, no tone) is split into its
initial and final; y and w spellings, zhi chi shi ri zi ci si, ü written u after j q x y,
and the interjections are mapped by the rules of the Hanyu Pinyin scheme. The tone follows
the syllable (ˊ ˇ ˋ; none for the first), a neutral tone is ˙ before it.
"""

INITIALS = {
    "b": "ㄅ", "p": "ㄆ", "m": "ㄇ", "f": "ㄈ", "d": "ㄉ", "t": "ㄊ", "n": "ㄋ", "l": "ㄌ",
    "g": "ㄍ", "k": "ㄎ", "h": "ㄏ", "j": "ㄐ", "q": "ㄑ", "x": "ㄒ", "zh": "ㄓ", "ch": "ㄔ",
    "sh": "ㄕ", "r": "ㄖ", "z": "ㄗ", "c": "ㄘ", "s": "ㄙ",
}
FINALS = {
    "a": "ㄚ", "o": "ㄛ", "e": "ㄜ", "ai": "ㄞ", "ei": "ㄟ", "ao": "ㄠ", "ou": "ㄡ", "an": "ㄢ",
    "en": "ㄣ", "ang": "ㄤ", "eng": "ㄥ", "ong": "ㄨㄥ", "er": "ㄦ",
    "i": "ㄧ", "ia": "ㄧㄚ", "io": "ㄧㄛ", "ie": "ㄧㄝ", "iao": "ㄧㄠ", "iu": "ㄧㄡ", "ian": "ㄧㄢ",
    "in": "ㄧㄣ", "iang": "ㄧㄤ", "ing": "ㄧㄥ", "iong": "ㄩㄥ",
    "u": "ㄨ", "ua": "ㄨㄚ", "uo": "ㄨㄛ", "uai": "ㄨㄞ", "ui": "ㄨㄟ", "uan": "ㄨㄢ", "un": "ㄨㄣ",
    "uang": "ㄨㄤ", "ueng": "ㄨㄥ",
    "ü": "ㄩ", "üe": "ㄩㄝ", "üan": "ㄩㄢ", "ün": "ㄩㄣ",
}
# Syllables written without an initial: y and w stand for i, u and ü.
Y_W = {"yi": "i", "ya": "ia", "yo": "io", "ye": "ie", "yao": "iao", "you": "iu", "yan": "ian", "yin": "in",
       "yang": "iang", "ying": "ing", "yong": "iong", "yu": "ü", "yue": "üe", "yuan": "üan", "yun": "ün",
       "wu": "u", "wa": "ua", "wo": "uo", "wai": "uai", "wei": "ui", "wan": "uan", "wen": "un", "wang": "uang",
       "weng": "ueng"}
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
    if syllable in Y_W:
        return FINALS[Y_W[syllable]]
    initial = next((i for i in ("zh", "ch", "sh") if syllable.startswith(i)), syllable[:1])
    if initial not in INITIALS:
        return FINALS.get(syllable)  # a, o, e, ai, er, …
    final = syllable[len(initial):]
    if final == "i" and initial in ("zh", "ch", "sh", "r", "z", "c", "s"):
        return INITIALS[initial]  # zhi, ci: the initial alone
    if initial in ("j", "q", "x") and final.startswith("u"):
        final = "ü" + final[1:]  # ju, que, xuan, jun
    if initial in ("l", "n") and final == "ue":
        final = "üe"  # the table's lue, nue
    return INITIALS[initial] + FINALS[final] if final in FINALS else None
