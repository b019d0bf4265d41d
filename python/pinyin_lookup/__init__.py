"""Chinese text to Hanyu Pinyin, each character read as the word around it is read.

    >>> import pinyin_lookup
    >>> pinyin_lookup.convert("我们去银行")
    'wǒ men qù yín háng '
    >>> pinyin_lookup.readings("银行ok")
    ['yín', 'háng', None, None]
    >>> [word.text for word in pinyin_lookup.words("南京市长江大桥")]
    ['南京市', '长江大桥']

Every function takes the text and, as keyword arguments, the options:

    tone           'marks' (zhōng, the default), 'numbers' (zhong1; de), 'numbers5' (de5)
                   or 'none' (zhong)
    form           'pinyin' (the default), 'first-letters' (z), 'zhuyin' (ㄓㄨㄥ) or
                   'initial-final' (zh ōng)
    per_character  True: each character its one usual reading, whatever its word
    every_reading  True: every reading of a character that has several, joined by "/"
    separator      what follows each reading in convert(), one space by default

A Converter is made once from the same options and the user's own words, and shared by
any number of threads; long conversions release the GIL. The readings are those of the
library libpinyin-lookup, which this module carries.
"""

from ._pinyin_lookup import LIBRARY_VERSION, Converter, Word, convert, readings, words

__version__ = LIBRARY_VERSION
__all__ = ["Converter", "Word", "convert", "readings", "words", "__version__"]
