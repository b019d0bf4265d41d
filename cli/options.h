#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pinyin_lookup.h"
#include "text_decoder.h"

namespace pinyin::cli {

// What pinyin-cli is asked to do.
struct Options {
  bool help = false;
  bool version = false;
  bool print_script = false;
  bool script = false;                  // convert through the system's script host
  bool line_buffered = false;           // each line's output written as soon as the line is read
  Encoding encoding = Encoding::kUtf8;  // of the files and standard input
  bool by_words = true;                 // else one reading per character, the table's
  int tone = PINYIN_LOOKUP_TONE_MARKS;
  int form = PINYIN_LOOKUP_FORM_PINYIN;
  bool every_reading = false;
  int layout = PINYIN_LOOKUP_LAYOUT_READINGS;  // --written, --sandhi
  bool surnames = false;                       // each line a name: its surname read as one
  std::string separator = " ";
  std::vector<std::string> dictionaries;
  std::vector<std::string> texts;  // -t: convert these instead of files
  std::vector<std::string> files;  // none: standard input; "-" is standard input too
};

// A usage error: what is wrong, and the argument it is about.
struct UsageError {
  std::string message;
  std::string argument;
};

// Reads the arguments (the program's name not among them).
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& arguments);

// The text --help prints.
extern const char kUsage[];

}  // namespace pinyin::cli
