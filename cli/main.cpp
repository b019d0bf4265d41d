// pinyin-cli: converts Chinese text in UTF-8 to pinyin, file by file.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "console.h"
#include "convert_to_pinyin.h"
#include "mapped_file.h"
#include "options.h"
#include "pinyin_lookup.h"
#include "pinyin_script.h"
#include "text_decoder.h"
#include "version.h"

namespace {

using pinyin::cli::Options;

constexpr char kProgram[] = "pinyin-cli";
constexpr std::size_t kBlockSize = 64 * 1024;

// A message on standard error, "pinyin-cli: " first.
void Complain(const std::string& message) {
  pinyin::console::Write(stderr, std::string(kProgram) + ": " + message + "\n", true);
}

// True when the last write failed because the reader of the output went away.
bool ReaderWentAway() {
#ifdef _WIN32
  // The C runtime reports a pipe whose reader has gone as EINVAL, or, where the pipe took
  // part of the write before, with an error left from an earlier call. A write to a pipe
  // has no other likely cause to fail.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE) return true;
#endif
  return errno == EPIPE;
}

// Standard output, with the first write error remembered.
class Output {
 public:
  bool Write(std::string_view text) {
    if (!failed_ && !text.empty() && !pinyin::console::Write(stdout, text)) Fail();
    return !failed_;
  }
  // Makes what was written so far appear (at a terminal, after each line).
  bool Flush() {
    if (!failed_ && std::fflush(stdout) != 0) Fail();
    return !failed_;
  }
  bool Close() {
    if (!failed_ && !pinyin::console::Write(stdout, "", true)) Fail();
    return Flush();
  }
  bool failed() const { return failed_; }

 private:
  // A reader that went away (`| head`) ends the output quietly; any other error is named.
  void Fail() {
    failed_ = true;
    if (!ReaderWentAway()) Complain(std::string("cannot write the output: ") + std::strerror(errno));
  }
  bool failed_ = false;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reports a read error of `name`.
bool ReadFailed(const std::string& name, int error) {
  Complain(name + ": " + std::strerror(error));
  return false;
}

struct ConverterFree {
  void operator()(pinyin_lookup_converter* converter) const { pinyin_lookup_converter_free(converter); }
};
using Converter = std::unique_ptr<pinyin_lookup_converter, ConverterFree>;

// A text converted by a stream of the library's, its output written as it comes.
class Conversion {
 public:
  // `prompt`: each block's output is written as soon as it is known (at a terminal).
  Conversion(const pinyin_lookup_converter* converter, bool prompt, Output& output) : output_(output) {
    if (pinyin_lookup_stream_new(converter, prompt ? PINYIN_LOOKUP_STREAM_PROMPT : 0, Write, &output_, &stream_) !=
        PINYIN_LOOKUP_OK) {
      Failed(PINYIN_LOOKUP_OUT_OF_MEMORY);
    }
  }
  ~Conversion() { pinyin_lookup_stream_free(stream_); }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // Converts the next block and writes what is converted so far.
  void Feed(std::string_view block) {
    if (stream_) Failed(pinyin_lookup_stream_feed(stream_, block.data(), block.size()));
  }
  // Ends the text: writes the rest.
  void Finish() {
    if (stream_) Failed(pinyin_lookup_stream_finish(stream_));
  }
  // Whether the conversion could not go on (out of memory); a failed write is the output's.
  bool failed() const { return failed_; }

 private:
  static int Write(void* output, const char* bytes, std::size_t length) {
    return static_cast<Output*>(output)->Write(std::string_view(bytes, length)) ? 0 : 1;
  }
  void Failed(pinyin_lookup_status status) {
    if (status == PINYIN_LOOKUP_OK || status == PINYIN_LOOKUP_WRITE_STOPPED || failed_) return;
    Complain(pinyin_lookup_status_string(status));
    failed_ = true;
  }

  Output& output_;
  pinyin_lookup_stream* stream_ = nullptr;
  bool failed_ = false;
};

// Says what was wrong with the text's encoding, if anything: sequences that were no
// character (each read as U+FFFD), or text that reads as UTF-8 though --encoding said
// otherwise. Returns false where sequences were lost.
bool ReportDecoding(const std::string& name, const pinyin::cli::TextDecoder& decoder, const Options& options) {
  const char* encoding =
      options.encoding == pinyin::cli::Encoding::kUtf8 ? "UTF-16" : pinyin::cli::EncodingName(options.encoding);
  const std::size_t invalid = decoder.invalid();
  if (invalid != 0) {
    Complain(name + ": " + std::to_string(invalid) + " byte sequence" + (invalid == 1 ? " is" : "s are") + " not " +
             encoding + "; each was read as U+FFFD");
  }
  if (decoder.looks_like_utf8()) {
    Complain(name + ": the text reads as UTF-8, not as " + encoding + "; without --encoding it is read as UTF-8");
  }
  return invalid == 0;
}

// Converts one open stream whole in the script host. Returns false after a read error.
bool ConvertStreamInScriptHost(std::FILE* in, const std::string& name, const Options& options, Output& output) {
  pinyin::cli::TextDecoder decoder(options.encoding);
  std::string text;
  std::vector<char> block(kBlockSize);
  std::size_t read;
  while ((read = std::fread(block.data(), 1, block.size(), in)) != 0) {
    text.append(decoder.Decode(std::string_view(block.data(), read)));
  }
  text.append(decoder.Finish());
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  output.Write(pinyin::ConvertUtf8ToPinyin(text));
  const bool decoded = ReportDecoding(name, decoder, options);
  return read_failed ? ReadFailed(name, error) : decoded;
}

// Ends the conversion of a stream read to its end or to an error: what was read is written
// even when the read failed part-way. Returns false after a read error, which it reports,
// after sequences that were no character, or when the conversion could not go on.
bool FinishStream(std::FILE* in, const std::string& name, const Options& options, pinyin::cli::TextDecoder& decoder,
                  Conversion& conversion) {
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  conversion.Feed(decoder.Finish());
  conversion.Finish();
  const bool decoded = ReportDecoding(name, decoder, options);
  if (read_failed) return ReadFailed(name, error);
  return !conversion.failed() && decoded;
}

// Converts a terminal's input line by line, each as soon as it is entered. Returns false
// when the conversion could not go on.
bool ConvertTerminal(std::FILE* in, const Options& options, const pinyin_lookup_converter* converter, Output& output) {
  if (options.script) {
    std::string line;
    while (!output.failed() && pinyin::console::ReadTerminalLine(in, line)) {
      output.Write(pinyin::ConvertUtf8ToPinyin(line));
      output.Flush();
    }
    return true;
  }
  Conversion conversion(converter, true, output);
  std::string line;
  while (!output.failed() && !conversion.failed() && pinyin::console::ReadTerminalLine(in, line)) {
    conversion.Feed(line);
    output.Flush();
  }
  conversion.Finish();
  return !conversion.failed();
}

// Converts one open stream line by line, each line's output written as soon as the line is
// read (--line-buffered). Returns false after a read error, which it reports, or when the
// conversion could not go on.
bool ConvertLines(std::FILE* in, const std::string& name, const Options& options,
                  const pinyin_lookup_converter* converter, Output& output) {
  Conversion conversion(converter, true, output);
  pinyin::cli::TextDecoder decoder(options.encoding);
  std::string line;
  for (int c = 0; c != EOF && !output.failed() && !conversion.failed();) {
    line.clear();
    while ((c = std::getc(in)) != EOF && (line += static_cast<char>(c), c != '\n')) {
    }
    conversion.Feed(decoder.Decode(line));
    output.Flush();
  }
  return FinishStream(in, name, options, decoder, conversion);
}

// Converts one open stream block by block. Returns false after a read error, which it
// reports, or when the conversion could not go on.
bool ConvertStream(std::FILE* in, const std::string& name, const Options& options,
                   const pinyin_lookup_converter* converter, Output& output) {
  if (options.script) return ConvertStreamInScriptHost(in, name, options, output);
  if (options.line_buffered) return ConvertLines(in, name, options, converter, output);
  Conversion conversion(converter, false, output);
  pinyin::cli::TextDecoder decoder(options.encoding);
  // A large file is converted where it lies in memory, UTF-8 a window at a time, other
  // encodings decoded block by block; reading takes what follows, if anything.
  pinyin::console::MappedFile mapped(in);
  for (std::string_view window; !(window = mapped.Next()).empty();) {
    while (!window.empty()) {
      const std::size_t size = decoder.passes_through() ? window.size() : std::min(window.size(), kBlockSize);
      conversion.Feed(decoder.Decode(window.substr(0, size)));
      window.remove_prefix(size);
      if (output.failed()) return true;
      if (conversion.failed()) return false;
    }
  }
  std::vector<char> block(kBlockSize);
  for (;;) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), in);
    if (read != 0) {
      conversion.Feed(decoder.Decode(std::string_view(block.data(), read)));
      if (output.failed()) return true;
      if (conversion.failed()) return false;
    }
    if (read < block.size()) break;
  }
  const bool finished = FinishStream(in, name, options, decoder, conversion);
  if (!mapped.cut_short()) return finished;
  Complain(name + ": part of the file could not be read (cut short while it was read?); zero bytes stand for it");
  return false;
}

bool ConvertFile(const std::string& name, const Options& options, const pinyin_lookup_converter* converter,
                 Output& output) {
  if (name == "-") {
    if (pinyin::console::IsTerminal(stdin)) return ConvertTerminal(stdin, options, converter, output);
    return ConvertStream(stdin, "standard input", options, converter, output);
  }
  std::unique_ptr<std::FILE, FileCloser> file(pinyin::console::OpenForReading(name));
  if (!file) return ReadFailed(name, errno);
  return ConvertStream(file.get(), name, options, converter, output);
}

// Converts a text given on the command line, then a line break.
bool ConvertText(const std::string& text, const Options& options, const pinyin_lookup_converter* converter,
                 Output& output) {
  bool converted = true;
  if (options.script) {
    output.Write(pinyin::ConvertUtf8ToPinyin(text));
  } else {
    Conversion conversion(converter, true, output);
    conversion.Feed(text);
    conversion.Finish();
    converted = !conversion.failed();
  }
  output.Write("\n");
  return converted;
}

int UsageError(const std::string& message, const std::string& argument) {
  Complain(message + " '" + argument + "'\nTry '" + kProgram + " --help' for more information.");
  return 2;
}

// The converter the options ask for, with the user's dictionaries; none after saying what
// is wrong.
Converter MakeConverter(const Options& options) {
  pinyin_lookup_options* made = nullptr;
  if (pinyin_lookup_options_new(&made) != PINYIN_LOOKUP_OK) {
    Complain(pinyin_lookup_status_string(PINYIN_LOOKUP_OUT_OF_MEMORY));
    return nullptr;
  }
  const std::unique_ptr<pinyin_lookup_options, void (*)(pinyin_lookup_options*)> settings(made,
                                                                                          pinyin_lookup_options_free);
  const struct {
    pinyin_lookup_option option;
    int value;
  } chosen[] = {
      {PINYIN_LOOKUP_READING, options.by_words ? PINYIN_LOOKUP_BY_WORDS : PINYIN_LOOKUP_PER_CHARACTER},
      {PINYIN_LOOKUP_TONE, options.tone},
      {PINYIN_LOOKUP_FORM, options.form},
      {PINYIN_LOOKUP_EVERY_READING, options.every_reading ? 1 : 0},
      {PINYIN_LOOKUP_LAYOUT, options.layout},
      {PINYIN_LOOKUP_SURNAMES, options.surnames ? 1 : 0},
  };
  bool made_all =
      pinyin_lookup_options_set_separator(made, options.separator.data(), options.separator.size()) == PINYIN_LOOKUP_OK;
  for (const auto& option : chosen) {
    made_all = made_all && pinyin_lookup_options_set(made, option.option, option.value) == PINYIN_LOOKUP_OK;
  }
  for (const std::string& name : options.dictionaries) {
    made_all = made_all && pinyin_lookup_options_add_words_file(made, name.c_str()) == PINYIN_LOOKUP_OK;
  }
  pinyin_lookup_converter* converter = nullptr;
  if (made_all && pinyin_lookup_converter_new(made, &converter) == PINYIN_LOOKUP_OK) return Converter(converter);
  Complain(*pinyin_lookup_options_message(made) ? pinyin_lookup_options_message(made)
                                                : pinyin_lookup_status_string(PINYIN_LOOKUP_OUT_OF_MEMORY));
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  pinyin::console::UseBinaryStreams();
  std::vector<std::string> arguments = pinyin::console::Arguments(argc, argv);
  if (!arguments.empty()) arguments.erase(arguments.begin());
  const auto parsed = pinyin::cli::ParseOptions(arguments);
  if (const auto* error = std::get_if<pinyin::cli::UsageError>(&parsed))
    return UsageError(error->message, error->argument);
  const Options& options = std::get<Options>(parsed);

  Output output;
  if (options.help || options.version) {
    output.Write(options.help ? std::string(pinyin::cli::kUsage) : std::string(kProgram) + " " + PINYIN_VERSION + "\n");
    return output.Close() ? 0 : 1;
  }
  if (options.print_script) {
    output.Write(std::string_view(PinyinScript, PinyinScriptSize));
    return output.Close() ? 0 : 1;
  }
  const Converter converter = MakeConverter(options);
  if (!converter) return 2;

  bool all_converted = true;
  if (!options.texts.empty()) {
    for (const std::string& text : options.texts) {
      if (!ConvertText(text, options, converter.get(), output)) all_converted = false;
    }
  } else {
    const std::vector<std::string> standard_input{"-"};
    for (const std::string& name : options.files.empty() ? standard_input : options.files) {
      if (!ConvertFile(name, options, converter.get(), output)) all_converted = false;
      if (output.failed()) break;
    }
  }
  return output.Close() && all_converted ? 0 : 1;
}
