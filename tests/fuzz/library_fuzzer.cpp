// The library's C calls on random options, user words and bytes: the first bytes choose the
// options (some of them values no option takes), then a line of user words may follow, the
// rest is the text. A converter that is made must give one output whichever way it is
// asked for (into a buffer, allocated, streamed in blocks that end anywhere), and its
// readings must be the text output's; a converter that is refused must say why.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "pinyin_lookup.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

int Append(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return 0;
}

// The next byte of `data`, or 0 at its end.
std::uint8_t Take(std::string_view& data) {
  if (data.empty()) return 0;
  const auto byte = static_cast<std::uint8_t>(data.front());
  data.remove_prefix(1);
  return byte;
}

std::string Streamed(const pinyin_lookup_converter* converter, std::string_view text, std::size_t step,
                     unsigned flags) {
  std::string output;
  pinyin_lookup_stream* stream = nullptr;
  Check(pinyin_lookup_stream_new(converter, flags, Append, &output, &stream) == PINYIN_LOOKUP_OK);
  for (std::size_t at = 0; at < text.size(); at += step) {
    const std::string_view block = text.substr(at, step);
    Check(pinyin_lookup_stream_feed(stream, block.data(), block.size()) == PINYIN_LOOKUP_OK);
  }
  Check(pinyin_lookup_stream_finish(stream) == PINYIN_LOOKUP_OK);
  pinyin_lookup_stream_free(stream);
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  pinyin_lookup_options* options = nullptr;
  Check(pinyin_lookup_options_new(&options) == PINYIN_LOOKUP_OK);
  // Options in any order, values a little past those taken.
  bool by_words = true, written = false;
  for (int k = Take(data) % 6; k > 0; --k) {
    const auto option = static_cast<pinyin_lookup_option>(Take(data) % 7);
    const int value = static_cast<int>(Take(data) % 6) - 1;
    const pinyin_lookup_status status = pinyin_lookup_options_set(options, option, value);
    Check(status == PINYIN_LOOKUP_OK ||
          (status == PINYIN_LOOKUP_INVALID_ARGUMENT && *pinyin_lookup_options_message(options) != '\0'));
    if (status == PINYIN_LOOKUP_OK && option == PINYIN_LOOKUP_READING) by_words = value == PINYIN_LOOKUP_BY_WORDS;
    if (status == PINYIN_LOOKUP_OK && option == PINYIN_LOOKUP_LAYOUT) written = value != PINYIN_LOOKUP_LAYOUT_READINGS;
  }
  // A separator of the next 0, 2 or 3 bytes, or the default space.
  std::string separator = " ";
  if (const std::size_t separator_length = Take(data) % 4; separator_length != 1) {
    separator = data.substr(0, separator_length);
    // The written layout takes none but the space.
    const pinyin_lookup_status status =
        pinyin_lookup_options_set_separator(options, separator.data(), separator.size());
    Check(status == PINYIN_LOOKUP_OK || (written && status == PINYIN_LOOKUP_INVALID_ARGUMENT));
    data.remove_prefix(separator.size());
    if (status != PINYIN_LOOKUP_OK) separator = " ";
  }
  // User words: the first line of what is left, when the next byte says so.
  if (Take(data) % 2) {
    const std::string_view line = data.substr(0, data.find('\n'));
    const pinyin_lookup_status status = pinyin_lookup_options_add_words(options, line.data(), line.size());
    Check(status == PINYIN_LOOKUP_OK || *pinyin_lookup_options_message(options) != '\0');
    data.remove_prefix(line.size());
  }
  const std::size_t step = 1 + Take(data) % 7;
  pinyin_lookup_converter* converter = nullptr;
  Check(pinyin_lookup_converter_new(options, &converter) == PINYIN_LOOKUP_OK);
  pinyin_lookup_options_free(options);

  // Into a buffer of the bound, and allocated.
  std::string output(pinyin_lookup_convert_bound(converter, data.size()), '\0');
  std::size_t length = 0;
  Check(pinyin_lookup_convert(converter, data.data(), data.size(), output.data(), output.size(), &length) ==
        PINYIN_LOOKUP_OK);
  output.resize(length);
  char* allocated = nullptr;
  Check(pinyin_lookup_convert_alloc(converter, data.data(), data.size(), &allocated, &length) == PINYIN_LOOKUP_OK);
  Check(std::string_view(allocated, length) == output && allocated[length] == '\0');
  pinyin_lookup_free(allocated);
  // A buffer one byte short is too small, and says the size.
  if (!output.empty()) {
    std::string short_by_one(output.size(), '\0');
    Check(pinyin_lookup_convert(converter, data.data(), data.size(), short_by_one.data(), short_by_one.size(),
                                &length) == PINYIN_LOOKUP_BUFFER_TOO_SMALL &&
          length == output.size());
  }
  // Streamed in blocks of `step` bytes, as it comes and held for two threads.
  Check(Streamed(converter, data, step, PINYIN_LOOKUP_STREAM_PROMPT) == output);
  Check(Streamed(converter, data, step, 0) == output);

  // The readings, each in its place in the text, joined with the text between them and the
  // separator, are the text output: by words, a run set apart from a Latin letter or digit
  // before it, and a separator of the user's between the readings of a run.
  pinyin_lookup_result* result = nullptr;
  Check(pinyin_lookup_read(converter, data.data(), data.size(), &result) == PINYIN_LOOKUP_OK);
  const pinyin_lookup_reading* readings = nullptr;
  const pinyin_lookup_word* words = nullptr;
  const std::size_t count = pinyin_lookup_result_readings(result, &readings);
  const std::size_t word_count = pinyin_lookup_result_words(result, &words);
  Check((word_count == 0) == (count == 0));
  std::size_t in_words = 0;
  for (std::size_t w = 0; w < word_count; ++w) {
    Check(words[w].first_reading == in_words && words[w].reading_count > 0);
    in_words += words[w].reading_count;
  }
  Check(in_words == count);
  std::string joined;
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    Check(readings[k].offset >= at && readings[k].offset + readings[k].length <= data.size());
    const bool in_run = k > 0 && readings[k].offset == at;
    joined.append(data.substr(at, readings[k].offset - at));
    if (by_words && !in_run && readings[k].offset > 0) {
      const unsigned char before = static_cast<unsigned char>(data[readings[k].offset - 1]);
      if (static_cast<unsigned char>((before | 0x20) - 'a') < 26 || static_cast<unsigned char>(before - '0') < 10) {
        joined += ' ';
      }
    }
    if (by_words && separator != " ") {
      joined.append(in_run ? separator : "").append(readings[k].text);
    } else {
      joined.append(readings[k].text).append(separator);
    }
    at = readings[k].offset + readings[k].length;
  }
  joined.append(data.substr(at));
  // Written, the words are joined, spaced and punctuated otherwise: the readings are those of
  // reading by words all the same, which the check above holds for the other layout.
  Check(written || joined == output);
  pinyin_lookup_result_free(result);
  pinyin_lookup_converter_free(converter);
  return 0;
}
