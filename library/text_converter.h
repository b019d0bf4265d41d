#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <variant>

#include "parallel_word_converter.h"
#include "settings.h"
#include "utf8_transliterator.h"
#include "utf8_word_transliterator.h"
#include "written_text.h"

namespace pinyin {

// Converts one text, given in blocks of any size, with the fastest converter that writes
// what the settings ask: the table's own per character where it can, else reading by
// words (one reading per character too, where the table's converter cannot write the form),
// on two threads where they are allowed, the machine has two processors, the text is long
// and each head's output short. The output does not depend on where the blocks end.
class TextConverter {
 public:
  // `prompt`: each block's output is written as soon as it is known, on this thread alone.
  // `known_size`: the text's length, where it is known (kUnknownSize where not): a text
  // known to be short, or empty, is converted on this thread.
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);
  TextConverter(const Settings& settings, bool prompt, std::size_t known_size = kUnknownSize);

  // Converts the next block; its output, as far as it is known, is given to `write`, in
  // parts of bounded size however large the block.
  void Feed(std::string_view block, const WriteOutput& write);

  // Ends the text: gives `write` the rest. The converter then takes a new text.
  void Finish(const WriteOutput& write);

  // Converts `text`, the whole of a new text, straight into `out` when it has room for
  // `room` bytes and one thread converts: returns the bytes written, or npos having written
  // nothing.
  std::size_t ConvertWhole(std::string_view text, char* out, std::size_t room);

  // The most bytes the output of a text of `size` bytes may take (what each head may
  // become, or the byte itself); npos where that does not fit in a size_t.
  static std::size_t MostOutput(const Settings& settings, std::size_t size);

 private:
  std::variant<Utf8Transliterator, Utf8WordTransliterator, std::unique_ptr<ParallelWordConverter>,
               std::unique_ptr<WrittenText>>
      converter_;
  std::unique_ptr<char[]> buffer_;  // the table's converter's output of a part
  std::size_t buffer_size_ = 0;
};

}  // namespace pinyin
