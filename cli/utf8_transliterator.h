#pragma once

#include <cstddef>
#include <string_view>

namespace pinyin {

// Converts a UTF-8 byte stream block by block: each head (a three-byte sequence for a
// character of the table) becomes its reading and one space; every other byte, valid
// UTF-8 or not, is copied unchanged. A head split by a block's end is completed from the
// next block, so the output does not depend on where the blocks end.
class Utf8Transliterator {
 public:
  // Room `out` must have for one call with `input_size` bytes: each head of three bytes
  // may give 13, and the last reading is copied with 16-byte stores.
  static constexpr std::size_t MaxOutput(std::size_t input_size) { return (input_size + 2) * 5 + 16; }

  // Converts the next block and returns the number of bytes written to `out`.
  std::size_t Feed(std::string_view block, char* out);

  // Ends the stream: bytes still held back are copied. Returns the bytes written.
  std::size_t Finish(char* out);

 private:
  unsigned char held_[4] = {};
  std::size_t held_size_ = 0;
};

}  // namespace pinyin
