// The C calls: their arguments checked, errors turned into status codes and messages, and
// no exception let out.

#include "pinyin_lookup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "file_text.h"
#include "reading_list.h"
#include "settings.h"
#include "text_converter.h"

// The settings being built up. tone_set records whether the caller chose a tone style, so that
// first letters are refused only over a chosen style other than marks, never over the default.
// message holds the text of the latest refusal.
struct pinyin_lookup_options {
  pinyin::Settings settings;
  bool tone_set = false;
  std::string message;
};

// Built from a copy of the options' settings, so changing or freeing the options afterwards does
// not reach converters already made.
struct pinyin_lookup_converter {
  pinyin::Settings settings;
};

// Owns the readings and the texts they point into: each reading's text is a pointer into `texts`,
// which therefore must not change once the readings are made.
struct pinyin_lookup_result {
  std::vector<pinyin_lookup_reading> readings;
  std::vector<pinyin_lookup_word> words;
  std::string texts;
};

struct pinyin_lookup_stream {
  pinyin::TextConverter text;  // holds on to the converter's settings
  pinyin_lookup_write_fn write;
  void* context;
};

namespace {

using pinyin::Form;
using pinyin::ToneStyle;

// Runs `call`, turning what it throws into a status: what the C++ library throws (bad_alloc,
// length_error, system_error when a thread cannot start) is a resource it could not have.
template <class Call>
pinyin_lookup_status Guarded(Call&& call) {
  // Any std::exception, whatever its kind, becomes PINYIN_LOOKUP_OUT_OF_MEMORY; only
  // std::exception and the types derived from it are caught.
  try {
    return call();
  } catch (const std::exception&) {
    return PINYIN_LOOKUP_OUT_OF_MEMORY;
  }
}

// A text given as a pointer and a length; NULL only with length 0.
bool IsText(const char* text, std::size_t length) { return text != nullptr || length == 0; }
std::string_view Text(const char* text, std::size_t length) {
  return length == 0 ? std::string_view() : std::string_view(text, length);
}

pinyin_lookup_status Fail(pinyin_lookup_options* options, pinyin_lookup_status status, std::string message) {
  options->message = std::move(message);
  return status;
}

// What the written layout refuses.
constexpr const char* kWrittenByWords = "the written layout reads by words, not per character";
constexpr const char* kWrittenPinyin = "the written layout is written in pinyin";
constexpr const char* kWrittenOneReading = "the written layout gives one reading, not every reading";
constexpr const char* kWrittenNoSeparator = "the written layout takes no separator";
constexpr const char* kSurnamesByWords = "surnames are read by words, not per character";

// Sets one option, once its value is known to go with the others.
pinyin_lookup_status Set(pinyin_lookup_options* options, pinyin_lookup_option option, int value) {
  // Each case first checks the value's range, where `break` falls through to the generic message
  // below. It then checks the value's fit with the settings already made, and a refused value
  // leaves the settings as they were.
  pinyin::Settings& settings = options->settings;
  switch (option) {
    case PINYIN_LOOKUP_READING:
      if (value != PINYIN_LOOKUP_BY_WORDS && value != PINYIN_LOOKUP_PER_CHARACTER) break;
      // Per-character reading is refused while user words, the written layout or surnames are set,
      // since each of these reads by words. AddWords and the layout and surname cases refuse the
      // reverse order.
      if (value == PINYIN_LOOKUP_PER_CHARACTER && !settings.user.empty()) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "user words are read by words, not per character");
      }
      if (value == PINYIN_LOOKUP_PER_CHARACTER && settings.written) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenByWords);
      }
      if (value == PINYIN_LOOKUP_PER_CHARACTER && settings.surnames) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kSurnamesByWords);
      }
      settings.by_words = value == PINYIN_LOOKUP_BY_WORDS;
      return PINYIN_LOOKUP_OK;
    case PINYIN_LOOKUP_TONE: {
      // The value indexes this table: 0 marks, 1 numbers, 2 kNumbersFive, 3 none; 4 or -1 falls
      // out of range to the generic message.
      static constexpr ToneStyle kStyles[] = {ToneStyle::kMarks, ToneStyle::kNumbers, ToneStyle::kNumbersFive,
                                              ToneStyle::kNone};
      if (value < 0 || value >= static_cast<int>(std::size(kStyles))) break;
      const ToneStyle style = kStyles[value];
      // First letters keep only the marks style; Zhuyin takes marks or none but never numbers.
      if (settings.form == Form::kFirstLetters && style != ToneStyle::kMarks) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "first letters take no tone");
      }
      if (settings.form == Form::kBopomofo && (style == ToneStyle::kNumbers || style == ToneStyle::kNumbersFive)) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "Zhuyin writes tones as marks, not numbers");
      }
      settings.style = style;
      options->tone_set = true;
      return PINYIN_LOOKUP_OK;
    }
    case PINYIN_LOOKUP_FORM: {
      static constexpr Form kForms[] = {Form::kPinyin, Form::kFirstLetters, Form::kBopomofo, Form::kInitialFinal};
      if (value < 0 || value >= static_cast<int>(std::size(kForms))) break;
      const Form form = kForms[value];
      // Checked only when the caller set a tone, so the default style never blocks first letters;
      // the tone case refuses the other order.
      if (form == Form::kFirstLetters && options->tone_set && settings.style != ToneStyle::kMarks) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "first letters take no tone");
      }
      if (form == Form::kBopomofo &&
          (settings.style == ToneStyle::kNumbers || settings.style == ToneStyle::kNumbersFive)) {
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "Zhuyin writes tones as marks, not numbers");
      }
      if (form != Form::kPinyin && settings.written)
        return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenPinyin);
      settings.form = form;
      return PINYIN_LOOKUP_OK;
    }
    case PINYIN_LOOKUP_EVERY_READING:
      if (value != 0 && value != 1) break;
      if (value == 1 && settings.written) return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenOneReading);
      settings.every_reading = value == 1;
      return PINYIN_LOOKUP_OK;
    case PINYIN_LOOKUP_THREADS:
      if (value < 0) break;
      settings.threads = static_cast<unsigned>(value);
      return PINYIN_LOOKUP_OK;
    case PINYIN_LOOKUP_LAYOUT:
      // Layouts run from READINGS to WRITTEN_SANDHI. Every one but READINGS is written, and a
      // written layout needs reading by words, pinyin, one reading and a separator of one space.
      if (value < PINYIN_LOOKUP_LAYOUT_READINGS || value > PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI) break;
      if (value != PINYIN_LOOKUP_LAYOUT_READINGS) {
        if (!settings.by_words) return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenByWords);
        if (settings.form != Form::kPinyin) return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenPinyin);
        if (settings.every_reading) return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenOneReading);
        if (settings.separator != " ") return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenNoSeparator);
      }
      // Both flags follow from the one value: WRITTEN_SANDHI sets both, READINGS clears both, and
      // a written layout other than WRITTEN_SANDHI sets only `written`.
      settings.written = value != PINYIN_LOOKUP_LAYOUT_READINGS;
      settings.sandhi = value == PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI;
      return PINYIN_LOOKUP_OK;
    case PINYIN_LOOKUP_SURNAMES:
      if (value != 0 && value != 1) break;
      if (value == 1 && !settings.by_words) return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kSurnamesByWords);
      settings.surnames = value == 1;
      return PINYIN_LOOKUP_OK;
    default:
      return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "no option " + std::to_string(option));
  }
  // Reached by each case's `break` when a value is out of range: option 3 with value 9, say, gives
  // "option 3 takes no value 9".
  return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT,
              "option " + std::to_string(option) + " takes no value " + std::to_string(value));
}

// Adds user words from `text`; `where` names its source in a message, before the line.
pinyin_lookup_status AddWords(pinyin_lookup_options* options, std::string_view text, const std::string& where) {
  // User words need reading by words, the same rule Set keeps for the reading option, so the two
  // are refused in either order.
  if (!options->settings.by_words) {
    return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, "user words are read by words, not per character");
  }
  if (const auto error = options->settings.user.Add(text)) {
    return Fail(options, PINYIN_LOOKUP_BAD_WORDS, where + std::to_string(error->line) + ": " + error->what);
  }
  return PINYIN_LOOKUP_OK;
}

// A writer of stream output to the caller's function, which stops writing once it asks.
struct CallerWriter {
  // After the first nonzero return every later part is dropped, not sent, though the conversion
  // itself runs on to its end.
  pinyin_lookup_write_fn write;
  void* context;
  bool stopped = false;
  void operator()(std::string_view text) {
    if (!stopped) stopped = write(context, text.data(), text.size()) != 0;
  }
};

}  // namespace

extern "C" {

const char* pinyin_lookup_version(void) { return PINYIN_LOOKUP_VERSION; }

const char* pinyin_lookup_status_string(pinyin_lookup_status status) {
  switch (status) {
    case PINYIN_LOOKUP_OK:
      return "no error";
    case PINYIN_LOOKUP_INVALID_ARGUMENT:
      return "an argument is NULL or a value not taken";
    case PINYIN_LOOKUP_BUFFER_TOO_SMALL:
      return "the buffer is too small";
    case PINYIN_LOOKUP_BAD_WORDS:
      return "a line of user words is wrong";
    case PINYIN_LOOKUP_CANNOT_READ:
      return "a file cannot be read";
    case PINYIN_LOOKUP_OUT_OF_MEMORY:
      return "out of memory";
    case PINYIN_LOOKUP_WRITE_STOPPED:
      return "the write function asked to stop";
  }
  return "unknown status";
}

pinyin_lookup_status pinyin_lookup_options_new(pinyin_lookup_options** options) {
  // With a valid out pointer, *options is NULL unless creation succeeds; the same holds below for
  // converters, results and streams.
  if (!options) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  *options = nullptr;
  return Guarded([&] {
    *options = new pinyin_lookup_options;
    return PINYIN_LOOKUP_OK;
  });
}

void pinyin_lookup_options_free(pinyin_lookup_options* options) { delete options; }

pinyin_lookup_status pinyin_lookup_options_set(pinyin_lookup_options* options, pinyin_lookup_option option, int value) {
  if (!options) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    // Cleared at each call, so the message tells only of this call's refusal.
    options->message.clear();
    return Set(options, option, value);
  });
}

pinyin_lookup_status pinyin_lookup_options_set_separator(pinyin_lookup_options* options, const char* separator,
                                                         size_t length) {
  if (!options || !IsText(separator, length)) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    options->message.clear();
    // Under the written layout only a single space is accepted, in keeping with the layout case of
    // Set.
    if (options->settings.written && Text(separator, length) != " ") {
      return Fail(options, PINYIN_LOOKUP_INVALID_ARGUMENT, kWrittenNoSeparator);
    }
    options->settings.separator.assign(Text(separator, length));
    return PINYIN_LOOKUP_OK;
  });
}

pinyin_lookup_status pinyin_lookup_options_add_words(pinyin_lookup_options* options, const char* text, size_t length) {
  if (!options || !IsText(text, length)) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    options->message.clear();
    return AddWords(options, Text(text, length), "line ");
  });
}

pinyin_lookup_status pinyin_lookup_options_add_words_file(pinyin_lookup_options* options, const char* path) {
  if (!options || !path) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    options->message.clear();
    std::string text;
    // The path is read as UTF-8 bytes. A read failure reports the path with the system's message
    // for the errno ReadFileText returned.
    if (const int error = pinyin::ReadFileText(path, text)) {
      return Fail(options, PINYIN_LOOKUP_CANNOT_READ, std::string(path) + ": " + std::strerror(error));
    }
    return AddWords(options, text, std::string(path) + ":");
  });
}

const char* pinyin_lookup_options_message(const pinyin_lookup_options* options) {
  // Never NULL: an empty string for NULL options, otherwise the message, valid until the next call
  // on these options changes it.
  return options ? options->message.c_str() : "";
}

pinyin_lookup_status pinyin_lookup_converter_new(const pinyin_lookup_options* options,
                                                 pinyin_lookup_converter** converter) {
  if (!converter) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  *converter = nullptr;
  return Guarded([&] {
    *converter = options ? new pinyin_lookup_converter{options->settings} : new pinyin_lookup_converter;
    return PINYIN_LOOKUP_OK;
  });
}

void pinyin_lookup_converter_free(pinyin_lookup_converter* converter) { delete converter; }

size_t pinyin_lookup_convert_bound(const pinyin_lookup_converter* converter, size_t length) {
  if (!converter) return 0;
  // The bound plus one byte for the NUL. It is 0 when the converter is NULL, when the settings
  // give no bound, or when adding one would overflow SIZE_MAX.
  const std::size_t most = pinyin::TextConverter::MostOutput(converter->settings, length);
  return most == std::string_view::npos || most == SIZE_MAX ? 0 : most + 1;
}

pinyin_lookup_status pinyin_lookup_convert(const pinyin_lookup_converter* converter, const char* text, size_t length,
                                           char* output, size_t capacity, size_t* output_length) {
  if (!converter || !IsText(text, length) || (!output && capacity != 0) || !output_length) {
    return PINYIN_LOOKUP_INVALID_ARGUMENT;
  }
  return Guarded([&] {
    const std::string_view input = Text(text, length);
    pinyin::TextConverter conversion(converter->settings, false, length);
    // Straight into the caller's buffer where it has room for the converter's work.
    std::size_t written = capacity == 0 ? std::string_view::npos : conversion.ConvertWhole(input, output, capacity);
    // npos, from a zero capacity or from ConvertWhole, sends the text through Feed and Finish
    // instead.
    if (written == std::string_view::npos) {
      // Else each part copied in while it fits; the rest only counted.
      written = 0;
      // A part is copied only if it leaves a byte for the NUL. Once one does not fit, written
      // reaches capacity and no later part is copied. With capacity 10 and parts of 4, 4 and 3, 8
      // bytes are copied and written ends at 11.
      const pinyin::WriteOutput copy = [&](std::string_view part) {
        if (written + part.size() < capacity) std::memcpy(output + written, part.data(), part.size());
        written += part.size();
      };
      conversion.Feed(input, copy);
      conversion.Finish(copy);
    }
    *output_length = written;
    // The full length is reported either way, so after BUFFER_TOO_SMALL a capacity of
    // output_length + 1 fits. Capacity 0 always lands here, so a NULL output is never written.
    if (written >= capacity) return PINYIN_LOOKUP_BUFFER_TOO_SMALL;
    output[written] = '\0';
    return PINYIN_LOOKUP_OK;
  });
}

pinyin_lookup_status pinyin_lookup_convert_alloc(const pinyin_lookup_converter* converter, const char* text,
                                                 size_t length, char** output, size_t* output_length) {
  if (!converter || !IsText(text, length) || !output) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  *output = nullptr;
  // The output grows in a buffer of malloc's, which the caller frees.
  struct Buffer {
    // Buffer frees its bytes when it goes out of scope unless ownership has passed to the caller,
    // so a failed conversion leaks nothing.
    char* bytes = nullptr;
    std::size_t size = 0, room = 0;
    ~Buffer() { std::free(bytes); }
    void Append(std::string_view part) {
      // Grows whenever the part would leave no byte spare, to the largest of double the room, the
      // exact need plus one, and 64. An empty buffer taking 10 bytes grows to 64; room 64 holding
      // 60 and taking 10 grows to 128.
      if (room - size <= part.size()) {
        std::size_t grown = std::max<std::size_t>({2 * room, size + part.size() + 1, 64});
        char* moved = static_cast<char*>(std::realloc(bytes, grown));
        // On failure realloc leaves the old block, still owned by the buffer; the throw ends the
        // conversion and Guarded turns it into OUT_OF_MEMORY.
        if (!moved) throw std::bad_alloc();
        bytes = moved;
        room = grown;
      }
      std::memcpy(bytes + size, part.data(), part.size());
      size += part.size();
    }
  } buffer;
  const pinyin_lookup_status status = Guarded([&] {
    const std::string_view input = Text(text, length);
    pinyin::TextConverter conversion(converter->settings, false, length);
    const pinyin::WriteOutput append = [&buffer](std::string_view part) { buffer.Append(part); };
    conversion.Feed(input, append);
    conversion.Finish(append);
    // The NUL is appended as a one-byte part, so even empty input gets a buffer and output_length
    // is size minus one.
    buffer.Append(std::string_view("", 1));  // the NUL
    return PINYIN_LOOKUP_OK;
  });
  // On failure *output stays NULL and the buffer's destructor frees what was grown.
  if (status != PINYIN_LOOKUP_OK) return status;
  if (output_length) *output_length = buffer.size - 1;
  *output = buffer.bytes;
  // Ownership passes to the caller, who frees with pinyin_lookup_free; nulling here keeps the
  // destructor from freeing it.
  buffer.bytes = nullptr;
  return PINYIN_LOOKUP_OK;
}

void pinyin_lookup_free(void* output) { std::free(output); }

pinyin_lookup_status pinyin_lookup_read(const pinyin_lookup_converter* converter, const char* text, size_t length,
                                        pinyin_lookup_result** result) {
  if (!converter || !IsText(text, length) || !result) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  *result = nullptr;
  return Guarded([&] {
    const pinyin::ReadingList list(converter->settings, Text(text, length));
    auto made = std::make_unique<pinyin_lookup_result>();
    // The reading pointers below are taken from this copy, so they stay valid for as long as the
    // result lives.
    made->texts = list.texts();
    made->readings.reserve(list.readings().size());
    for (const auto& reading : list.readings()) {
      made->readings.push_back(
          {reading.offset, reading.length, made->texts.c_str() + reading.text_offset, reading.word});
    }
    made->words.reserve(list.words().size());
    for (const auto& word : list.words()) {
      made->words.push_back({word.offset, word.length, word.first_reading, word.reading_count});
    }
    *result = made.release();
    return PINYIN_LOOKUP_OK;
  });
}

// The out pointer is optional; a NULL or empty result gives 0 and a NULL array, so the count can
// be asked alone.
size_t pinyin_lookup_result_readings(const pinyin_lookup_result* result, const pinyin_lookup_reading** readings) {
  const bool any = result && !result->readings.empty();
  if (readings) *readings = any ? result->readings.data() : nullptr;
  return any ? result->readings.size() : 0;
}

size_t pinyin_lookup_result_words(const pinyin_lookup_result* result, const pinyin_lookup_word** words) {
  const bool any = result && !result->words.empty();
  if (words) *words = any ? result->words.data() : nullptr;
  return any ? result->words.size() : 0;
}

void pinyin_lookup_result_free(pinyin_lookup_result* result) { delete result; }

pinyin_lookup_status pinyin_lookup_stream_new(const pinyin_lookup_converter* converter, unsigned flags,
                                              pinyin_lookup_write_fn write, void* context,
                                              pinyin_lookup_stream** stream) {
  if (!converter || !write || !stream || (flags & ~unsigned{PINYIN_LOOKUP_STREAM_PROMPT}) != 0) {
    return PINYIN_LOOKUP_INVALID_ARGUMENT;
  }
  *stream = nullptr;
  return Guarded([&] {
    *stream = new pinyin_lookup_stream{
        pinyin::TextConverter(converter->settings, (flags & PINYIN_LOOKUP_STREAM_PROMPT) != 0), write, context};
    return PINYIN_LOOKUP_OK;
  });
}

pinyin_lookup_status pinyin_lookup_stream_feed(pinyin_lookup_stream* stream, const char* block, size_t length) {
  if (!stream || !IsText(block, length)) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    // A fresh writer at each call: a stop asked in one feed lasts only to that call's end, and the
    // next call sends output again.
    CallerWriter writer{stream->write, stream->context};
    stream->text.Feed(Text(block, length), std::ref(writer));
    return writer.stopped ? PINYIN_LOOKUP_WRITE_STOPPED : PINYIN_LOOKUP_OK;
  });
}

pinyin_lookup_status pinyin_lookup_stream_finish(pinyin_lookup_stream* stream) {
  if (!stream) return PINYIN_LOOKUP_INVALID_ARGUMENT;
  return Guarded([&] {
    // Finish gives the rest of the stream to a writer of its own, reporting a stop asked during it
    // as WRITE_STOPPED.
    CallerWriter writer{stream->write, stream->context};
    stream->text.Finish(std::ref(writer));
    return writer.stopped ? PINYIN_LOOKUP_WRITE_STOPPED : PINYIN_LOOKUP_OK;
  });
}

void pinyin_lookup_stream_free(pinyin_lookup_stream* stream) { delete stream; }

}  // extern "C"
