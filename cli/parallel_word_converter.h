#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "utf8_word_transliterator.h"

namespace pinyin {

// Reading by words on two threads. The input is gathered into batches that end before an
// ASCII byte: there a stream by words holds nothing (a run of heads ends, no byte is held
// back), so each batch, and each half of one cut at another ASCII byte, converts on its own
// to exactly what the whole stream gives there. Input with no ASCII byte in a whole batch
// is converted as one stream until one comes. The output is the same as
// Utf8WordTransliterator's, block for block only delayed.
class ParallelWordConverter {
 public:
  explicit ParallelWordConverter(HeadOutput output = {}, const words::UserWords* user = nullptr);

  // Takes the next block, appending to `out` what is converted so far.
  void Feed(std::string_view block, std::string& out);

  // Ends the stream: the rest is converted and appended to `out`.
  void Finish(std::string& out);

 private:
  // Converts pending_[0, end), which ends before an ASCII byte or at the stream's end.
  void ConvertPending(std::size_t end, std::string& out);

  std::string pending_;
  std::string second_half_;
  // Each converts a stream whole (Feed, then Finish), after which it holds nothing and can
  // convert the next: stream_ the first half of a batch, and input without an ASCII byte
  // to cut before; second_ the second half.
  Utf8WordTransliterator stream_;
  Utf8WordTransliterator second_;
  bool streaming_ = false;
};

}  // namespace pinyin
