/*
 * The POSIX side of the console functions, where arguments, file names and streams are already
 * bytes: each is passed through unchanged, and terminal lines are read one byte at a time.
 */
#include <unistd.h>

#include "console.h"

namespace pinyin::console {

std::vector<std::string> Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStreams() {}

std::FILE* OpenForReading(const std::string& name) { return std::fopen(name.c_str(), "rb"); }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

bool ReadTerminalLine(std::FILE* in, std::string& line) {
  line.clear();
  // A final line without a line break is still returned; false comes only when end of input
  // arrives before any byte.
  for (int c; (c = std::getc(in)) != EOF;) {
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

// `last` is unused because bytes are written as they come and nothing is held back between calls.
bool Write(std::FILE* stream, std::string_view text, bool) {
  return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace pinyin::console
