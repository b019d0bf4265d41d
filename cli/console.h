#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// What pinyin-cli needs of the system around it, the same on every platform: the command
// line and file names in UTF-8, terminals, and text written to a terminal or a file.
namespace pinyin::console {

// The program's arguments in UTF-8 (on Windows taken from the UTF-16 command line, so that
// any file name arrives whole, whatever the system's code page).
std::vector<std::string> Arguments(int argc, char** argv);

// Sets standard input and output to bytes, unchanged.
void UseBinaryStreams();

// Opens a file named in UTF-8 for reading bytes.
std::FILE* OpenForReading(const std::string& name);

// Whether a standard stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

// Reads one line from a terminal, its line break included, into `line` (emptied first).
// Returns false at the end of the input (Ctrl+D; Ctrl+Z and Enter on Windows). On a Windows
// console the line is read as UTF-16 and given in UTF-8.
bool ReadTerminalLine(std::FILE* in, std::string& line);

// Writes UTF-8 text to standard output or standard error: to a Windows console as UTF-16, so
// that every character shows whatever the console's code page (a sequence cut by the end of
// one call is completed by the next, unless `last`); elsewhere the bytes as they are.
// Returns false when the write fails.
bool Write(std::FILE* stream, std::string_view text, bool last = false);

}  // namespace pinyin::console
