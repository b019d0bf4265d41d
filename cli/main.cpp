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
#include "pinyin_script.h"
#include "utf8_transliterator.h"
#include "version.h"

namespace {

constexpr char kProgram[] = "pinyin-cli";
constexpr std::size_t kBlockSize = 64 * 1024;

constexpr char kUsage[] =
    "usage: pinyin-cli [--tone=marks|numbers|none] [--all] [FILE...]\n"
    "       pinyin-cli --script [FILE...]\n"
    "       pinyin-cli --print-script\n"
    "\n"
    "Converts each FILE, or standard input when no FILE is given or for \"-\", from UTF-8\n"
    "Chinese text to pinyin on standard output: each character of the table becomes its\n"
    "reading and one space; everything else, invalid UTF-8 included, is copied unchanged.\n"
    "\n"
    "  --tone=marks    tone marks, as the window gives them: zhōng guó, lǜ (the default)\n"
    "  --tone=numbers  the tone's digit after the syllable, in plain ASCII: zhong1 guo2,\n"
    "                  lv4, lve4; none for a toneless reading (de, ma)\n"
    "  --tone=none     no tones, in plain ASCII: zhong guo, lv, lve\n"
    "  --all           every reading of a character with several, the usual one first,\n"
    "                  joined by \"/\": 行 gives \"háng/héng/xíng \"\n"
    "  --script        convert by running trans() in the system's script host, one\n"
    "                  conversion per file (tone marks, one reading: the same output as\n"
    "                  without options, much slower)\n"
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
  pinyin::HeadOutput heads;
};

// Converts one open stream. Returns false after a read error, which it reports.
bool ConvertStream(std::FILE* in, const char* name, const Conversion& conversion, Output& output) {
  if (conversion.road == Road::kScript) return ConvertStreamInScriptHost(in, name, output);
  std::vector<char> block(kBlockSize);
  std::vector<char> converted(pinyin::Utf8Transliterator::MaxOutput(kBlockSize));
  pinyin::Utf8Transliterator transliterator(conversion.heads);
  for (;;) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), in);
    if (read != 0) {
      const std::size_t size = transliterator.Feed({block.data(), read}, converted.data());
      if (!output.Write(converted.data(), size)) return true;
    }
    if (read < block.size()) break;
  }
  const bool read_failed = std::ferror(in) != 0;
  const int error = errno;
  // What was read is written even when the read failed part-way.
  output.Write(converted.data(), transliterator.Finish(converted.data()));
  return read_failed ? ReadFailed(name, error) : true;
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

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::vector<const char*> files;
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
