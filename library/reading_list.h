#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "word_reader.h"

namespace pinyin {

// The readings of a text's heads, each with its place in the text, and the words the text was
// split into: what a program asks for instead of the text output. The readings are those the
// text output gives for the same text and settings.
class ReadingList {
 public:
  struct Reading {
    std::size_t offset;       // of the head in the text, in bytes
    std::size_t length;       // its bytes
    std::size_t text_offset;  // of its reading in texts(), which ends with a NUL
    std::size_t word;         // the index of its word
    std::uint16_t syllable;   // its reading's number in the word data
  };
  // With settings.surnames, what a word is of the name a line begins with.
  enum class NamePart : std::uint8_t { kNone, kSurname, kGivenName };
  struct Word {
    std::size_t offset;  // in the text, in bytes
    std::size_t length;
    std::size_t first_reading;
    std::size_t reading_count;
    NamePart name_part;
  };

  // `starts_line`: the text begins a line (a name, with settings.surnames); `with_texts`:
  // the readings' texts are wanted (else texts() is empty, text_offset 0).
  ReadingList(const Settings& settings, std::string_view text, bool starts_line = true, bool with_texts = true);

  const std::vector<Reading>& readings() const { return readings_; }
  const std::vector<Word>& words() const { return words_; }
  // Every reading's text, each followed by a NUL.
  const std::string& texts() const { return texts_; }

 private:
  // Reads the run of heads held, all of it when it ends, else as the text output reads a
  // long run, and adds the readings and words of the heads it read.
  void ReadRun(bool run_ends);
  // Adds run_[0, count) as read into syllables_ and split where word_starts_ says.
  void Add(std::size_t count);

  std::vector<Reading> readings_;
  std::vector<Word> words_;
  std::string texts_;
  // The run being read: its heads, where each lies in the text, and how it reads.
  std::vector<std::uint16_t> run_;
  std::vector<std::size_t> heads_at_;
  std::vector<std::uint8_t> head_lengths_;  // in bytes: 3, or 4 beyond the Basic Multilingual Plane
  std::vector<std::uint16_t> syllables_;
  std::vector<std::uint8_t> word_starts_;
  words::WordReader reader_;
  bool by_words_;
  bool surnames_;
  bool name_run_ = false;           // the run held begins a line's name
  std::size_t surname_length_ = 0;  // of the name read last, in heads
  const Utf8Reading* texts_of_form_;
  bool every_reading_;
  bool with_texts_;
  std::vector<char> text_;  // room for a head's readings
};

}  // namespace pinyin
