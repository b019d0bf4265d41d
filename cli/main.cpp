// pinyin-cli: converts Chinese text in UTF-8 to pinyin, file by file.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "console.h"
#include "convert_to_pinyin.h"
#include "options.h"
#include "parallel_word_converter.h"
#include "pinyin_script.h"
#include "user_words.h"
#include "utf8_transliterator.h"
#include "version.h"

namespace {

using pinyin::cli::Options;

constexpr char kProgram[] = "pinyin-cli";
constexpr std::size_t kBlockSize = 64 * 1024;
// The output a block read may become, at most: a long --separator makes blocks shorter.
constexpr std::size_t kBlockOutput = 4 << 20;
// Reading by words on two threads holds a batch's output twice: only where a head's output
// is short (at most 85 bytes with --all --bopomofo, so a separator of a few bytes too).
constexpr std::size_t kMostPerHeadOnTwoThreads = 96;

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

// A converter of the conversion asked for: Feed(block, out) and Finish(out) append the
// output of a stream's blocks and of its end.
class Converter {
 public:
  Converter(const Options& options, const pinyin::words::UserWords* user, bool interactive)
      : heads_(options.heads), user_(user) {
    heads_.separator = options.separator;
    // The table's own converter where it gives what is asked: it is the fastest. Two
    // threads only where there are two processors, and a short output for each head keeps
    // the batch's output they hold small.
    const std::size_t most_per_head = pinyin::Utf8WordTransliterator::MostOutputPerHead(heads_);
    block_size_ = std::clamp<std::size_t>(kBlockOutput / most_per_head * 3, 3, kBlockSize);
    const bool two_threads = std::thread::hardware_concurrency() > 1 && most_per_head <= kMostPerHeadOnTwoThreads;
    if (!options.by_words && heads_.form == pinyin::Form::kPinyin && heads_.separator == " ") {
      converter_.emplace<pinyin::Utf8Transliterator>(heads_);
    } else if (options.by_words && !interactive && two_threads) {
      converter_.emplace<pinyin::ParallelWordConverter>(heads_, user_);
    } else {
      converter_.emplace<pinyin::Utf8WordTransliterator>(heads_, user_, options.by_words);
    }
  }

  // Converts the next block and writes what is converted so far.
  void Feed(std::string_view block, Output& output) {
    std::visit([&](auto& converter) { FeedTo(converter, block, output); }, converter_);
  }
  // Ends the stream: writes the rest.
  void Finish(Output& output) {
    std::visit([&](auto& converter) { FinishTo(converter, output); }, converter_);
  }

  // The bytes to give Feed at a time: their output stays within about kBlockOutput.
  std::size_t block_size() const { return block_size_; }

 private:
  void FeedTo(pinyin::Utf8Transliterator& converter, std::string_view block, Output& output) {
    buffer_.resize(pinyin::Utf8Transliterator::MaxOutput(block.size()));
    output.Write(std::string_view(buffer_.data(), converter.Feed(block, buffer_.data())));
  }
  void FinishTo(pinyin::Utf8Transliterator& converter, Output& output) {
    buffer_.resize(pinyin::Utf8Transliterator::MaxOutput(0));
    output.Write(std::string_view(buffer_.data(), converter.Finish(buffer_.data())));
  }
  // Its output written as it comes, a piece at a time.
  static void FeedTo(pinyin::ParallelWordConverter& converter, std::string_view block, Output& output) {
    converter.Feed(block, [&output](std::string_view text) { output.Write(text); });
  }
  static void FinishTo(pinyin::ParallelWordConverter& converter, Output& output) {
    converter.Finish([&output](std::string_view text) { output.Write(text); });
  }
  void FeedTo(pinyin::Utf8WordTransliterator& converter, std::string_view block, Output& output) {
    converted_.clear();
    converter.Feed(block, converted_);
    output.Write(converted_);
  }
  void FinishTo(pinyin::Utf8WordTransliterator& converter, Output& output) {
    converted_.clear();
    converter.Finish(converted_);
    output.Write(converted_);
  }

  pinyin::HeadOutput heads_;
  const pinyin::words::UserWords* user_;
  std::variant<pinyin::Utf8Transliterator, pinyin::ParallelWordConverter, pinyin::Utf8WordTransliterator> converter_;
  std::vector<char> buffer_;
  std::string converted_;
  std::size_t block_size_;
};

// Converts one open stream whole in the script host. Returns false after a read error.
bool ConvertStreamInScriptHost(std::FILE* in, const std::string& name, Output& output) {
  std::string text;
  std::vector<char> block(kBlockSize);
  std::size_t read;
  while ((read = std::fread(block.data(), 1, block.size(), in)) != 0) text.append(block.data(), read);
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  output.Write(pinyin::ConvertUtf8ToPinyin(text));
  return read_failed ? ReadFailed(name, error) : true;
}

// Converts a terminal's input line by line, each as soon as it is entered.
void ConvertTerminal(std::FILE* in, const Options& options, const pinyin::words::UserWords* user, Output& output) {
  Converter converter(options, user, true);
  std::string line;
  while (!output.failed() && pinyin::console::ReadTerminalLine(in, line)) {
    if (options.script) {
      output.Write(pinyin::ConvertUtf8ToPinyin(line));
    } else {
      converter.Feed(line, output);
    }
    output.Flush();
  }
  if (!options.script) converter.Finish(output);
}

// Converts one open stream block by block. Returns false after a read error, which it reports.
bool ConvertStream(std::FILE* in, const std::string& name, const Options& options, const pinyin::words::UserWords* user,
                   Output& output) {
  if (options.script) return ConvertStreamInScriptHost(in, name, output);
  Converter converter(options, user, false);
  std::vector<char> block(converter.block_size());
  for (;;) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), in);
    if (read != 0) {
      converter.Feed(std::string_view(block.data(), read), output);
      if (output.failed()) return true;
    }
    if (read < block.size()) break;
  }
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  // What was read is written even when the read failed part-way.
  converter.Finish(output);
  return read_failed ? ReadFailed(name, error) : true;
}

bool ConvertFile(const std::string& name, const Options& options, const pinyin::words::UserWords* user,
                 Output& output) {
  if (name == "-") {
    if (pinyin::console::IsTerminal(stdin)) {
      ConvertTerminal(stdin, options, user, output);
      return true;
    }
    return ConvertStream(stdin, "standard input", options, user, output);
  }
  std::unique_ptr<std::FILE, FileCloser> file(pinyin::console::OpenForReading(name));
  if (!file) return ReadFailed(name, errno);
  return ConvertStream(file.get(), name, options, user, output);
}

// Converts a text given on the command line, then a line break.
void ConvertText(const std::string& text, const Options& options, const pinyin::words::UserWords* user,
                 Output& output) {
  if (options.script) {
    output.Write(pinyin::ConvertUtf8ToPinyin(text));
  } else {
    Converter converter(options, user, true);
    converter.Feed(text, output);
    converter.Finish(output);
  }
  output.Write("\n");
}

int UsageError(const std::string& message, const std::string& argument) {
  Complain(message + " '" + argument + "'\nTry '" + kProgram + " --help' for more information.");
  return 2;
}

// Adds the words of the dictionary `name`. Reports what is wrong and returns false.
bool ReadDictionary(const std::string& name, pinyin::words::UserWords& words) {
  std::unique_ptr<std::FILE, FileCloser> file(pinyin::console::OpenForReading(name));
  std::string text;
  if (file) {
    std::vector<char> block(kBlockSize);
    std::size_t read;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) != 0) text.append(block.data(), read);
  }
  if (!file || std::ferror(file.get())) return ReadFailed(name, errno);
  if (const auto error = words.Add(text)) {
    Complain(name + ":" + std::to_string(error->line) + ": " + error->what);
    return false;
  }
  return true;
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
  pinyin::words::UserWords user_words;
  for (const std::string& name : options.dictionaries) {
    if (!ReadDictionary(name, user_words)) return 2;
  }
  const pinyin::words::UserWords* user = user_words.empty() ? nullptr : &user_words;

  bool all_read = true;
  if (options.print_script) {
    output.Write(std::string_view(PinyinScript, PinyinScriptSize));
  } else if (!options.texts.empty()) {
    for (const std::string& text : options.texts) ConvertText(text, options, user, output);
  } else {
    const std::vector<std::string> standard_input{"-"};
    for (const std::string& name : options.files.empty() ? standard_input : options.files) {
      if (!ConvertFile(name, options, user, output)) all_read = false;
      if (output.failed()) break;
    }
  }
  return output.Close() && all_read ? 0 : 1;
}
