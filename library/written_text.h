#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reading_list.h"
#include "settings.h"
#include "utf8_word_transliterator.h"

namespace pinyin {

// Pinyin as it is written, by the rules of its orthography: each word of the split written as
// one word (Zhōngguó rénmín), an apostrophe before a, o or e that begins a syllable inside a
// word (Xī'ān), erhua joined to the syllable before it (yīhuìr), 了 着 过 joined to the word
// before them (mǎile), the first letter of a sentence and of a paragraph capitalised, Chinese
// punctuation in its Latin form with Latin spacing (", " ". " "\"…\""), numbers and Latin
// words kept and set apart from pinyin by a space. With `sandhi`, 一 and 不 are written in the
// tones they change to before another syllable (yíyàng, bú shì), but not as numbers (第一).
//
// The text is read by words in pieces that end at a line break, or, in a long line, before an
// ASCII byte (where no word crosses); a line of more than kMostHeld bytes without one is cut
// anyway. What is held stays bounded, and the output does not depend on where blocks end.
class WrittenText {
 public:
  static constexpr std::size_t kMostHeld = 64 * 1024;

  WrittenText(const Settings& settings, bool sandhi);

  // Converts the next block: gives `write` the output of each piece that ended in it.
  void Feed(std::string_view block, const WriteOutput& write);
  // Ends the text: converts what is held.
  void Finish(const WriteOutput& write);

  // The most bytes the output of `size` bytes of text may take.
  static std::size_t MostOutput(std::size_t size) { return 3 * size + 3; }

 private:
  // What was written last, for the space before what comes next.
  enum class Last { kLineStart, kSpace, kWord, kLatin, kOpening, kClosing, kJoining };

  // Where a piece of `text`, a long line, ends: before its last character that is no head.
  static std::size_t LastCut(std::string_view text);
  void WritePiece(std::string_view text, std::string& out);
  // The text between words: punctuation in Latin form, the rest copied.
  void WriteBetween(std::string_view text, std::string& out);
  // A word of `list`, with the syllables of `syllables`; `after_word`: just after another;
  // `continues_name`: the rest of a given name, written with the word before it.
  void WriteWord(std::string_view text, const ReadingList& list, const ReadingList::Word& word,
                 const std::uint16_t* syllables, bool after_word, bool continues_name, std::string& out);
  // Writes the space that goes before something of kind `next` after what was last.
  void SpaceBefore(Last next, std::string& out);
  // The syllables of the readings, in their changed tones where `sandhi_` asks.
  void ChangeTones(std::string_view text, const ReadingList& list, std::uint16_t* syllables) const;

  const Settings& settings_;
  bool sandhi_;
  const Utf8Reading* texts_;  // each syllable's text in the tone style asked for
  std::string held_;          // the text not yet converted: the piece being gathered
  std::string out_;
  Last last_ = Last::kLineStart;
  bool capital_ = true;       // the next word or Latin word begins a sentence
  bool after_colon_ = false;  // a quotation opened now begins one
  bool starts_line_ = true;   // the next piece begins a line
  bool line_empty_ = true;    // nothing but spaces since the last line break
};

}  // namespace pinyin
