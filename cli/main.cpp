// pinyin-cli: converts Chinese text in UTF-8 to tone-marked pinyin, file by file.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "convert_to_pinyin.h"
#include "parallel_word_converter.h"
#include "pinyin_script.h"
#include "user_words.h"
#include "utf8_transliterator.h"
#include "version.h"

namespace {

constexpr char kProgram[] = "pinyin-cli";
constexpr std::size_t kBlockSize = 64 * 1024;

constexpr char kUsage[] =
    "usage: pinyin-cli [--tone=marks|numbers|none] [--all] [--dict=FILE]... [FILE...]\n"
    "       pinyin-cli --per-character [--tone=marks|numbers|none] [--all] [FILE...]\n"
    "       pinyin-cli --script [FILE...]\n"
    "       pinyin-cli --print-script\n"
    "\n"
    "Converts each FILE, or standard input when no FILE is given or for \"-\", from UTF-8\n"
    "Chinese text to pinyin on standard output: each Chinese character becomes its reading\n"
    "and one space; everything else, invalid UTF-8 included, is copied unchanged. Characters\n"
    "are read by words, as a reader reads them: 行走 gives \"xíng zǒu \", 银行 \"yín háng \".\n"
    "\n"
    "  --tone=marks    tone marks: zhōng guó, lǜ (the default)\n"
    "  --tone=numbers  the tone's digit after the syllable, in plain ASCII: zhong1 guo2,\n"
    "                  lv4, lve4; none for a toneless reading (de, ma)\n"
    "  --tone=none     no tones, in plain ASCII: zhong guo, lv, lve\n"
    "  --all           every reading of a character with several, joined by \"/\": the one\n"
    "                  read in context first, then the others: 行走 gives \"xíng/háng/héng zǒu \"\n"
    "  --dict=FILE     your own words, read before the built-in ones: UTF-8, one a line, the\n"
    "                  word, a tab and its readings separated by spaces, in tone marks or\n"
    "                  numbers (\"重庆\\tchóng qìng\" or \"重庆\\tchong2 qing4\"); \"#\" starts a\n"
    "                  comment line. May be given more than once\n"
    "  --per-character one reading per character, the table's, as the window program gives\n"
    "                  it: 行走 gives \"háng zǒu \"\n"
    "  --script        convert by running trans() in the system's script host, one\n"
    "                  conversion per file (tone marks, one reading per character: the same\n"
    "                  output as --per-character, much slower)\n"
    "  --print-script  write the JScript text (code page 936) that defines trans()\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "  --              treat the remaining arguments as file names\n";

// The tone styles by the names --tone takes.
struct ToneName {
  std::string_view name;
  pinyin::ToneStyle style;
};
constexpr ToneName kToneNames[] = {
    {"marks", pinyin::ToneStyle::kMarks},
    {"numbers", pinyin::ToneStyle::kNumbers},
    {"none", pinyin::ToneStyle::kNone},
};

// True when the last write failed because the reader of the output went away.
bool ReaderWentAway() {
#ifdef _WIN32
  // The C runtime reports a pipe whose reader has gone as EINVAL, which a write to a
  // pipe has no other cause for.
  if (errno == EINVAL && GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE) return true;
#endif
  return errno == EPIPE;
}

// Standard output, with the first write error remembered.
class Output {
 public:
  bool Write(const char* data, std::size_t size) {
    if (!failed_ && size != 0 && std::fwrite(data, 1, size, stdout) != size) Fail();
    return !failed_;
  }
  bool Close() {
    if (!failed_ && std::fflush(stdout) != 0) Fail();
    return !failed_;
  }
  bool failed() const { return failed_; }

 private:
  // A reader that went away (`| head`) ends the output quietly; any other error is named.
  void Fail() {
    failed_ = true;
    if (!ReaderWentAway()) std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
  }
  bool failed_ = false;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// How a stream is converted: block by block by the native routine, or whole by the script host.
enum class Road { kNative, kScript };

// Reports a read error of `name`.
bool ReadFailed(const char* name, int error) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, name, std::strerror(error));
  return false;
}

// Converts one open stream whole in the script host. Returns false after a read error.
bool ConvertStreamInScriptHost(std::FILE* in, const char* name, Output& output) {
  std::string text;
  std::vector<char> block(kBlockSize);
  std::size_t read;
  while ((read = std::fread(block.data(), 1, block.size(), in)) != 0) text.append(block.data(), read);
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  const std::string converted = pinyin::ConvertUtf8ToPinyin(text);
  output.Write(converted.data(), converted.size());
  return read_failed ? ReadFailed(name, error) : true;
}

// What to do with each file.
struct Conversion {
  Road road = Road::kNative;
  bool by_words = true;
  pinyin::HeadOutput heads;
  pinyin::words::UserWords user_words;
};

// Converts one open stream block by block: convert(block, false) gives the output of each
// block, convert({}, true) what is left at the end. Returns false after a read error, which
// it reports.
template <class Convert>
bool ConvertBlocks(std::FILE* in, const char* name, Output& output, Convert&& convert) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), in);
    if (read != 0) {
      const std::string_view converted = convert(std::string_view(block.data(), read), false);
      if (!output.Write(converted.data(), converted.size())) return true;
    }
    if (read < block.size()) break;
  }
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  // What was read is written even when the read failed part-way.
  const std::string_view rest = convert(std::string_view(), true);
  output.Write(rest.data(), rest.size());
  return read_failed ? ReadFailed(name, error) : true;
}

// Converts one open stream. Returns false after a read error, which it reports.
bool ConvertStream(std::FILE* in, const char* name, const Conversion& conversion, Output& output) {
  if (conversion.road == Road::kScript) return ConvertStreamInScriptHost(in, name, output);
  if (conversion.by_words) {
    pinyin::ParallelWordConverter transliterator(conversion.heads,
                                                 conversion.user_words.empty() ? nullptr : &conversion.user_words);
    std::string converted;
    return ConvertBlocks(in, name, output, [&](std::string_view block, bool end) {
      converted.clear();
      end ? transliterator.Finish(converted) : transliterator.Feed(block, converted);
      return std::string_view(converted);
    });
  }
  pinyin::Utf8Transliterator transliterator(conversion.heads);
  std::vector<char> converted(pinyin::Utf8Transliterator::MaxOutput(kBlockSize));
  return ConvertBlocks(in, name, output, [&](std::string_view block, bool end) {
    const std::size_t size =
        end ? transliterator.Finish(converted.data()) : transliterator.Feed(block, converted.data());
    return std::string_view(converted.data(), size);
  });
}

bool ConvertFile(const char* name, const Conversion& conversion, Output& output) {
  if (std::strcmp(name, "-") == 0) return ConvertStream(stdin, "standard input", conversion, output);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "rb"));
  if (!file) return ReadFailed(name, errno);
  return ConvertStream(file.get(), name, conversion, output);
}

int UsageError(const char* message, const char* argument) {
  std::fprintf(stderr, "%s: %s '%s'\nTry '%s --help' for more information.\n", kProgram, message, argument, kProgram);
  return 2;
}

// Adds the words of the dictionary `name`. Reports what is wrong and returns false.
bool ReadDictionary(const char* name, pinyin::words::UserWords& words) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "rb"));
  std::string text;
  if (file) {
    std::vector<char> block(kBlockSize);
    std::size_t read;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) != 0) text.append(block.data(), read);
  }
  if (!file || std::ferror(file.get())) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, name, std::strerror(errno));
    return false;
  }
  if (const auto error = words.Add(text)) {
    std::fprintf(stderr, "%s: %s:%zu: %s\n", kProgram, name, error->line, error->what.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::vector<const char*> files;
  std::vector<const char*> dictionaries;
  bool print_script = false;
  Conversion conversion;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument == "-" || argument.empty() || argument[0] != '-') {
      files.push_back(argv[i]);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (argument == "--version") {
      std::printf("%s %s\n", kProgram, PINYIN_VERSION);
      return 0;
    } else if (argument == "--print-script") {
      print_script = true;
    } else if (argument == "--script") {
      conversion.road = Road::kScript;
    } else if (argument == "--all") {
      conversion.heads.every_reading = true;
    } else if (argument == "--per-character") {
      conversion.by_words = false;
    } else if (argument.starts_with("--dict=") || argument == "--dict") {
      const char* value = argument == "--dict" ? (i + 1 < argc ? argv[++i] : "") : argv[i] + 7;
      if (*value == '\0') return UsageError("--dict takes a file:", argv[i]);
      dictionaries.push_back(value);
    } else if (argument.starts_with("--tone=") || argument == "--tone") {
      const char* value = argument == "--tone" ? (i + 1 < argc ? argv[++i] : "") : argv[i] + 7;
      const auto* found = std::find_if(std::begin(kToneNames), std::end(kToneNames),
                                       [&](const ToneName& tone) { return tone.name == value; });
      if (found == std::end(kToneNames)) return UsageError("--tone takes marks, numbers or none, not", value);
      conversion.heads.style = found->style;
    } else {
      return UsageError("unknown option", argv[i]);
    }
  }
  if (print_script && !files.empty()) return UsageError("--print-script takes no file:", files.front());
  if (conversion.road == Road::kScript &&
      (conversion.heads.every_reading || conversion.heads.style != pinyin::ToneStyle::kMarks)) {
    return UsageError("--script gives tone marks and one reading only; it takes no", "--tone/--all");
  }
  if (!dictionaries.empty() && (conversion.road == Road::kScript || !conversion.by_words)) {
    return UsageError("--dict adds words to reading by words; it cannot go with",
                      conversion.road == Road::kScript ? "--script" : "--per-character");
  }
  for (const char* name : dictionaries) {
    if (!ReadDictionary(name, conversion.user_words)) return 2;
  }
  if (files.empty() && !print_script) files.push_back("-");

  Output output;
  bool all_read = true;
  if (print_script) output.Write(PinyinScript, PinyinScriptSize);
  for (const char* name : files) {
    if (!ConvertFile(name, conversion, output)) all_read = false;
    if (output.failed()) break;
  }
  return output.Close() && all_read ? 0 : 1;
}
