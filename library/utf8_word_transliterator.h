#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_heads.h"
#include "utf8_transliterator.h"
#include "word_data.h"
#include "word_reader.h"

namespace pinyin {

// Where output goes: called with each part of it, in order.
using WriteOutput = std::function<void(std::string_view)>;

// The form of the word data's texts that an output asks for, reading by words or not: one
// reading per character in tone marks writes the table's own text (jun1).
words::ReadingForm FormOf(const HeadOutput& output, bool by_words = true);

// The head of a character outside the table's range at `data`, which has `available` bytes
// (〇, a later or compatibility ideograph: seldom met, looked up by code point), or
// words::kNoHead. The character is WordHeadLength(data[0]) bytes long.
[[gnu::noinline]] std::uint32_t OtherHeadAt(const unsigned char* data, std::size_t available);

// The head of the character at `data`, which has `available` bytes (three at least), and its
// length in bytes; words::kNoHead where it is none: a head of the table's range, or, reading
// `by_words`, one of the others (OtherHeadAt()).
inline std::uint32_t WordHeadAt(const unsigned char* data, std::size_t available, bool by_words, std::size_t& length) {
  const std::uint32_t head = IsHeadLead(data[0]) ? HeadOffsetAt(data) : kHeadRange;
  length = 3;
  if (head < kHeadRange) return head;
  if (!by_words || !MayBeOtherWordHead(data)) return words::kNoHead;
  length = WordHeadLength(data[0]);
  return OtherHeadAt(data, available);
}

// A reading's text, without the space its record ends with.
inline std::string_view ReadingText(const Utf8Reading& reading) { return {reading.bytes, reading.length - 1u}; }

// Writes the text of `syllable`, a reading of `head`, in `texts` (a form's texts) at `at`
// and, with `every_reading`, the head's other readings, each after a "/" and each written
// once; with `table_readings`, only those the table gives it (one reading per character).
// Returns the end of what it wrote.
char* WriteReadings(char* at, const Utf8Reading* texts, bool every_reading, std::uint16_t head, std::uint16_t syllable,
                    bool table_readings);

// Converts a UTF-8 byte stream block by block, reading heads by words (the table's, and the
// characters outside its range that have a reading: OtherHeadAt()): each run of heads is
// split into words and each head becomes its reading in its word (with --all, then its other
// readings), in the output's tone style and form, followed by a space; a separator of the
// user's stands between the readings of a run instead (zhōng-guó-rén), and a run that follows
// a Latin letter or a digit begins with a space (3 tái). Every other byte, valid UTF-8 or not,
// is copied unchanged. The output does not depend on where the blocks end, and the memory held
// does not grow with the input: a long run is read in pieces where no word crosses. Made with
// `by_words` false, each head takes the table's one reading instead, each followed by the
// separator, and nothing is set apart.
//
// Each head is written at once as it reads alone; a run where a split may change a reading
// is written again when it ends, as read by words. Most runs are written once.
class Utf8WordTransliterator {
 public:
  // With `surnames` (by words), each line is a person's name: the first run of a line begins
  // with a surname, read as a surname (单 shàn, 万俟 mò qí).
  explicit Utf8WordTransliterator(HeadOutput output = {}, const words::UserWords* user = nullptr, bool by_words = true,
                                  bool surnames = false);

  // The most bytes the next Feed() writes for a block of `size` bytes (Finish(): of none).
  std::size_t MaxOutput(std::size_t size) const;

  // Converts the next block into `out`, which has room for MaxOutput(block.size()) bytes.
  // Returns the end of what it wrote.
  char* Feed(std::string_view block, char* out);

  // Ends the stream: what is still held back is converted into `out`, which has room for
  // MaxOutput(0) bytes. Returns the end of what it wrote.
  char* Finish(char* out);

  // The same, given to `write`: the block is converted in parts whose output fits in about
  // a megabyte, however long the separator, and each part's output is written as it comes.
  void Feed(std::string_view block, const WriteOutput& write);
  void Finish(const WriteOutput& write);

  // The same, appended to a string.
  void Feed(std::string_view block, std::string& out);
  void Finish(std::string& out);

  // The bytes a head's output takes at most, readings and separator.
  static std::size_t MostOutputPerHead(const HeadOutput& output);

  // The heads of a run held before it is read in pieces (where no word crosses, or, where
  // words cross everywhere, as if it ended there).
  static std::size_t RunCapacity(const HeadOutput& output);

 private:
  // Converts data[0, size) into `at`, but for the run still held, and moves `at` to the end
  // of what it wrote. kRecords: each reading is written as its 16-byte record (no --all, a
  // space after each); kByWords: by_words_; kSurnames: surnames_. Returns the bytes consumed.
  std::size_t Scan(const unsigned char* data, std::size_t size, bool final, char*& at);
  template <bool kRecords, bool kByWords, bool kSurnames = false>
  std::size_t Scan(const unsigned char* data, std::size_t size, bool final, char*& out);
  // Writes a head's readings and the separator: after it, or with separator_between_ before
  // it unless it is the first of its run.
  template <bool kRecords>
  char* WriteHead(char* at, std::uint16_t head, std::uint16_t syllable, bool first_of_run) const;
  // Writes the run held as each of its heads reads alone: its output until it is read.
  template <bool kRecords>
  char* WriteHeldAlone(char* at) const;
  // Writes the readings of the run held, read by words, over its output as written alone,
  // which runs from `run_begins` to `written_end`: all of it when it ends, else what can be
  // read of it, and drops what it read from the run held. Returns the end of what it wrote.
  template <bool kRecords>
  char* ReadRun(bool run_ends, char* run_begins, char* written_end);
  // Follows the bytes copied between runs, [begin, end): whether the next run begins a line.
  void FollowLines(const unsigned char* begin, const unsigned char* end);
  // Makes room for a run of `heads` heads, keeping the run held.
  void MakeRoom(std::size_t heads);

  HeadOutput output_;
  bool by_words_;
  bool records_;
  bool separator_between_;      // by words with a separator of the user's: between a run's readings
  bool surnames_;               // each line a person's name
  bool always_split_;           // the user has words, which the pair tables know nothing of
  const std::uint16_t* alone_;  // each head's syllable where no split changes it, and kReadsInContext
  const Utf8Reading* texts_;    // each syllable's text in the output's form
  std::size_t most_per_head_;   // bytes a head's output takes at most
  std::size_t run_capacity_;    // heads held before a run is read in pieces
  words::WordReader reader_;
  HeldTail tail_;
  std::vector<std::uint16_t> run_;  // the heads of the run held: held_ of them; room for more
  std::size_t held_ = 0;
  std::vector<std::uint32_t> triggers_;   // the places of the run held where a split may matter
  std::size_t triggered_ = 0;             // of them
  bool must_read_ = false;                // the run held is read when it ends, triggered or not
  bool continued_ = false;                // the run held began before it: some of it was given out
  unsigned char last_byte_ = 0;           // the last byte scanned, before the next block
  bool line_start_ = true;                // nothing but spaces since the last line break
  bool name_run_ = false;                 // the run held began a line, with surnames_
  std::vector<std::uint16_t> syllables_;  // of a run read by words
  std::vector<char> buffer_;              // the output of a part, for Feed() to a string
};

}  // namespace pinyin
