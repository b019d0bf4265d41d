#pragma once

#include <cstddef>
#include <string_view>

#include "pinyin_index.h"
#include "utf8_heads.h"

namespace pinyin {

// How a reading is written: in pinyin, as its first letter, in Zhuyin, or as its initial and
// final apart (zh ōng).
enum class Form { kPinyin, kFirstLetters, kBopomofo, kInitialFinal };

// What a head becomes: its one reading or every reading it has, joined by "/"; in a tone
// style and a form; followed by the separator, one space unless the user asks otherwise.
struct HeadOutput {
  ToneStyle style = ToneStyle::kMarks;
  bool every_reading = false;
  Form form = Form::kPinyin;
  std::string_view separator = " ";
};

// Converts a UTF-8 byte stream block by block: each head (a three-byte sequence for a
// character of the table) becomes its reading (the table's, as the window gives it) or
// readings, in pinyin in one of the table's three tone styles, and one space (the output's
// form and separator are ignored: see Writes()); every other
// byte, valid UTF-8 or not, is copied unchanged. A head split by a block's end is
// completed from the next block, so the output does not depend on where the blocks end.
class Utf8Transliterator {
 public:
  explicit Utf8Transliterator(HeadOutput output = {}) : output_(output) {}

  // Whether this converter writes `output` as asked: it is the fastest where it does.
  static bool Writes(const HeadOutput& output) {
    return output.form == Form::kPinyin && output.separator == " " && output.style != ToneStyle::kNumbersFive;
  }

  // Room `out` must have for one call with `input_size` bytes: each head of three bytes
  // may give 31 (every reading), and the last is copied with a 32-byte store (text between
  // heads in moves of 16 bytes).
  static constexpr std::size_t MaxOutput(std::size_t input_size) { return (input_size + 2) * 11 + 32; }

  // Converts the next block and returns the number of bytes written to `out`.
  std::size_t Feed(std::string_view block, char* out);

  // Ends the stream: bytes still held back are copied. Returns the bytes written.
  std::size_t Finish(char* out);

 private:
  // Converts data[0, size) into out: up to a tail that may start a head, unless `final`.
  char* Convert(const unsigned char* data, std::size_t size, bool final, char* out, std::size_t& consumed) const;

  HeadOutput output_;
  HeldTail tail_;
};

}  // namespace pinyin
