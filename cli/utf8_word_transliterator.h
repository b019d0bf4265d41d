#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_heads.h"
#include "utf8_transliterator.h"
#include "word_data.h"
#include "word_reader.h"

namespace pinyin {

// The form of the word data's texts that an output asks for.
words::ReadingForm FormOf(const HeadOutput& output);

// Converts a UTF-8 byte stream block by block, reading heads by words: each run of heads is
// split into words and each head becomes its reading in its word (with --all, then its other
// readings), in the output's tone style and form, and the separator; every other byte, valid
// UTF-8 or not, is copied unchanged. The output does not depend on where the blocks end, and
// the memory held does not grow with the input: a long run is read in pieces where no word
// crosses. Made with `by_words` false, each head takes the table's one reading instead.
class Utf8WordTransliterator {
 public:
  explicit Utf8WordTransliterator(HeadOutput output = {}, const words::UserWords* user = nullptr, bool by_words = true);

  // Converts the next block, appending to `out`.
  void Feed(std::string_view block, std::string& out);

  // Ends the stream: what is still held back is converted and appended to `out`.
  void Finish(std::string& out);

 private:
  std::size_t Scan(const unsigned char* data, std::size_t size, bool final, std::string& out);
  // Reads the run held so far (all of it when it ends) and writes its readings to `out`.
  void ReadRun(bool run_ends, std::string& out);
  void WriteReadings(std::size_t count, std::string& out) const;

  HeadOutput output_;
  bool by_words_;
  words::WordReader reader_;
  HeldTail tail_;
  std::vector<std::uint16_t> run_;  // the heads of the run held: held_ of them
  std::size_t held_ = 0;
  bool split_may_matter_ = false;  // somewhere in the run held
  std::vector<std::uint16_t> syllables_;
};

}  // namespace pinyin
