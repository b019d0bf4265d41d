#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "context_readings.h"
#include "word_data.h"

namespace pinyin::words {

class UserWords;

// Reads runs of heads (numbered by their offset from kFirstHead) by words: splits a run into
// the words whose weights make the split most probable, over every word that starts at each
// head, and gives each head its reading in its word; a head in no word of two or more takes
// the reading it has alone. The user's words, if any, win: the split puts as many heads as
// it can in them, and they are read as the user wrote them.
//
// A run may be read in pieces: where no word crosses a place, the best split of the run is
// the best split of each side, so what comes before that place can be read without waiting
// for the rest. The reading is the same however a run is cut into pieces.
class WordReader {
 public:
  explicit WordReader(const UserWords* user = nullptr);

  // The longest word, the user's included: a place in a run is known to have no word
  // crossing it only when this many heads after it have been seen.
  std::size_t longest_word() const { return longest_word_; }

  // What Read() read: `heads` heads of the run, of which the first `alone` read as each does
  // alone; the syllables of the others are written.
  struct Reading {
    std::size_t heads;
    std::size_t alone;
  };

  // Reads `run`, the heads not yet read of the current run, and writes the syllable of each
  // head read that does not read as it does alone to `syllables`, and those after it.
  // `triggers` are the places q of the run where SplitMayMatter(run[q - 1], run[q]) holds
  // (kNoHead before the first), in order. When `run_ends`, reads all of it; otherwise only
  // up to the last place that no word can cross (nothing where there is none) and remembers
  // what it needs of the words before.
  // With `begins_name`, the run begins a person's name: a surname at its start (Surname())
  // reads as a surname (单 Shàn), the rest as a run of its own.
  Reading Read(std::span<const std::uint16_t> run, std::span<const std::uint32_t> triggers, bool run_ends,
               std::uint16_t* syllables, bool begins_name = false);

  // Reads all of `run`, cut where the caller holds no more though words may cross there, as
  // if it ended; but a 地 after the cut still sees the word before it. Writes the syllable of
  // every head, and marks where words begin as ReadWords() does, if asked. Returns run.size().
  std::size_t ReadCut(std::span<const std::uint16_t> run, std::uint16_t* syllables,
                      std::uint8_t* word_starts = nullptr);

  // Reads as Read() does, but splits all it reads into words: writes the syllable of every
  // head read, and sets word_starts[k] to 1 where a word begins at head k, else 0.
  std::size_t ReadWords(std::span<const std::uint16_t> run, bool run_ends, std::uint16_t* syllables,
                        std::uint8_t* word_starts, bool begins_name = false);

  // The surname that begins `run`, the longer where two do (万俟 before 万), or none.
  static const Surname* SurnameAt(std::span<const std::uint16_t> run);

  // Whether how a run is split may change the reading of `head` or of the head before it,
  // `before` (kNoHead at the start of a run): the two may stand side by side in a word that
  // reads one of them otherwise than alone, or a rule may read one of them by its
  // surroundings (MayReadInContext()). Where this holds nowhere in a run, and the user has
  // no words, each head reads as it does alone. (At the start of a run
  // it rarely holds for no reason, as it may anywhere: a split then changes nothing.)
  static constexpr std::uint32_t kNoHead = words::kNoHead;
  static bool SplitMayMatter(std::uint32_t before, std::uint16_t head) {
    // Without a branch: a caller gathers it over a run, where branches would wait on lookups.
    return MayReadInContext(head) | MayReadOtherwise(before, head);
  }

 private:
  // The best split of run[0, end): for each place j, the cost of the best split up to it,
  // where its last word starts and, for the built-in words, its node.
  void Split(std::span<const std::uint16_t> run);
  // The trie's node of a word's first two heads, `first` then `second` (0 where no word
  // starts so). Each such lookup waits on memory, the trie being far larger than a cache,
  // and running text asks for the same common pairs again and again: once a text is long
  // (kPairsCachedAfter lookups), the last answer for each place of a small table is kept.
  std::uint32_t NodeOfPair(std::uint16_t first, std::uint16_t second);
  // Writes the syllables of run[begin, end) as split by Split(run[begin, end)); `word_before`
  // holds the heads of the word before `begin` (empty where none is known), for a head there
  // that reads by its surroundings. Marks where words begin in `word_starts`, if given.
  void WriteSyllables(std::span<const std::uint16_t> run, std::size_t begin, std::size_t end,
                      std::span<const std::uint16_t> word_before, std::uint16_t* syllables,
                      std::uint8_t* word_starts = nullptr);
  // The syllable of run[at], a word alone that reads by its surroundings, split from `begin`
  // by Split() up to `at`.
  std::uint16_t ReadInItsContext(std::span<const std::uint16_t> run, std::size_t begin, std::size_t at,
                                 std::span<const std::uint16_t> word_before) const;
  // Remembers the last word of run[0, end), read as split, for what follows in the run.
  void KeepLastWord(std::span<const std::uint16_t> run, std::size_t end);
  // The heads up to the last place of `run` that no word can cross, when it does not end
  // (0 where there is none), or all of it.
  std::size_t ReadableEnd(std::span<const std::uint16_t> run, bool run_ends) const;
  // Reads run[0, end), split all through.
  void ReadSplit(std::span<const std::uint16_t> run, std::size_t end, bool run_ends, std::uint16_t* syllables,
                 std::uint8_t* word_starts);
  std::size_t LastWordLength(std::size_t length) const;  // of the split of `length` heads
  // Reads run[0, end) split all through, as ReadSplit(), but with the surname that begins it,
  // if any, read as a surname and as a word of its own. Returns the heads read.
  std::size_t ReadName(std::span<const std::uint16_t> run, bool run_ends, std::uint16_t* syllables,
                       std::uint8_t* word_starts);
  // Reads a run that ends, splitting only the stretches where a split may change a reading.
  // Returns how many heads at its start read as alone, whose syllables it does not write.
  std::size_t ReadWhereSplitsMatter(std::span<const std::uint16_t> run, std::span<const std::uint32_t> triggers,
                                    std::uint16_t* syllables);

  const UserWords* user_;
  std::size_t longest_word_;
  // The best split up to each place: its cost, where its last word starts, and that word:
  // a node of the trie, or -1 - the index of a user's word.
  struct Best {
    std::uint64_t cost;
    std::uint32_t start;
    std::int32_t word;
  };
  std::vector<Best> best_;
  std::vector<std::uint16_t> last_word_;  // the heads of the word read last in this run
  // NodeOfPair()'s answers, each at the place its pair hashes to; made for a long text.
  struct CachedPair {
    std::uint32_t pair;  // first << 16 | second, or kNoPair
    std::uint32_t node;
  };
  static constexpr unsigned kPairsCachedLog2 = 12;
  static constexpr std::size_t kPairsCachedAfter = 4096;
  std::unique_ptr<CachedPair[]> pairs_;
  std::size_t pair_lookups_ = 0;
};

}  // namespace pinyin::words
