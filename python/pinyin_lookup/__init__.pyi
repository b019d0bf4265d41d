import os
from typing import Iterable, Literal, Mapping

__version__: str

Tone = Literal["marks", "numbers", "numbers5", "none"]
Form = Literal["pinyin", "first-letters", "zhuyin", "initial-final"]
Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
UserWords = Mapping[str, str] | Path | Iterable[Mapping[str, str] | Path]

class Word(tuple[str, int, int, list[str]]):
    """A word the text was split into: text[start:end], and its characters' readings."""

    @property
    def text(self) -> str: ...
    @property
    def start(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def readings(self) -> list[str]: ...

def convert(
    text: str,
    /,
    *,
    tone: Tone = "marks",
    form: Form = "pinyin",
    per_character: bool = False,
    every_reading: bool = False,
    separator: str = " ",
    written: bool = False,
    sandhi: bool = False,
    surnames: bool = False,
) -> str:
    """The text with each Chinese character replaced by its reading, as pinyin-cli writes it:
    a space after each, or a separator of your own between the readings of a run; with
    written=True, pinyin as it is written (Wǒmen qù Xī'ān.), and with sandhi=True too, 一 and
    不 in the tones they change to (yíyàng, búshì)."""

def readings(
    text: str,
    /,
    *,
    tone: Tone = "marks",
    form: Form = "pinyin",
    per_character: bool = False,
    every_reading: bool = False,
    separator: str = " ",
    written: bool = False,
    sandhi: bool = False,
    surnames: bool = False,
) -> list[str | None]:
    """Each character's reading, None for what has none: a list as long as the text."""

def words(
    text: str,
    /,
    *,
    tone: Tone = "marks",
    form: Form = "pinyin",
    per_character: bool = False,
    every_reading: bool = False,
    separator: str = " ",
    written: bool = False,
    sandhi: bool = False,
    surnames: bool = False,
) -> list[Word]:
    """The words the Chinese of the text was split into, in order."""

class Converter:
    """A converter made once from options and user words, and used by any number of threads."""

    def __init__(
        self,
        *,
        tone: Tone = "marks",
        form: Form = "pinyin",
        per_character: bool = False,
        every_reading: bool = False,
        separator: str = " ",
        written: bool = False,
        sandhi: bool = False,
        surnames: bool = False,
        user_words: UserWords | None = None,
    ) -> None: ...
    @property
    def tone(self) -> Tone: ...
    @property
    def form(self) -> Form: ...
    @property
    def per_character(self) -> bool: ...
    @property
    def every_reading(self) -> bool: ...
    @property
    def separator(self) -> str: ...
    @property
    def written(self) -> bool: ...
    @property
    def sandhi(self) -> bool: ...
    @property
    def surnames(self) -> bool: ...
    def convert(self, text: str, /) -> str: ...
    def readings(self, text: str, /) -> list[str | None]: ...
    def words(self, text: str, /) -> list[Word]: ...
