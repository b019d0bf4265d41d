"""A pinyin syllable's initial and final, by the rules of the Hanyu Pinyin scheme; for
zhuyin.py and form_words.py.

The final is the one the scheme's table of finals lists, not the way a syllable spells it:
y and w stand for i, u and ü (yi i, ya ia, wu u, wei uei, yu ü, yuan üan); ü is written u
after j, q, x (ju jü), and the table's lue, nue are lüe, nüe; iu, ui and un after an initial
are iou, uei and uen. zhi chi shi ri zi ci si have the final i.
"""

INITIALS = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "r", "z",
            "c", "s")
FINALS = (
    "a", "o", "e", "ê", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "ong", "er",
    "i", "ia", "io", "ie", "iao", "iou", "ian", "in", "iang", "ing", "iong",
    "u", "ua", "uo", "uai", "uei", "uan", "uen", "uang", "ueng",
    "ü", "üe", "üan", "ün",
)
# Syllables written without an initial: y and w stand for i, u and ü.
Y_W = {"yi": "i", "ya": "ia", "yo": "io", "ye": "ie", "yao": "iao", "you": "iou", "yan": "ian", "yin": "in",
       "yang": "iang", "ying": "ing", "yong": "iong", "yu": "ü", "yue": "üe", "yuan": "üan", "yun": "ün",
       "wu": "u", "wa": "ua", "wo": "uo", "wai": "uai", "wei": "uei", "wan": "uan", "wen": "uen", "wang": "uang",
       "weng": "ueng"}
# Spelled short after an initial.
CONTRACTED = {"iu": "iou", "ui": "uei", "un": "uen"}
# Syllables without a vowel, which have no initial: the whole is the final.
INTERJECTIONS = ("m", "n", "ng", "hm", "hng")


def initial_and_final(syllable):
    """(initial, final) of a syllable in the table's letters without a tone ('zhong' ->
    ('zh', 'ong'), 'you' -> ('', 'iou'), 'jun' -> ('j', 'ün')); None for one that is not
    Mandarin (kal, ceok, …)."""
    if syllable in INTERJECTIONS:
        return "", syllable
    if syllable in Y_W:
        return "", Y_W[syllable]
    initial = next((i for i in INITIALS if syllable.startswith(i)), "")
    final = syllable[len(initial):]
    if initial in ("j", "q", "x") and final.startswith("u"):
        final = "ü" + final[1:]  # ju, que, xuan, jun
    if initial in ("l", "n") and final == "ue":
        final = "üe"  # the table's lue, nue
    final = CONTRACTED.get(final, final) if initial else final
    return (initial, final) if final in FINALS else None
