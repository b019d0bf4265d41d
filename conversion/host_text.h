#pragma once

#include <string>
#include <string_view>

namespace pinyin {

// The texts at the script host's boundary. The host sees UTF-16; the program's texts are
// in the ANSI code page on Windows (UTF-8 for the window program where Windows honours its
// manifest, else the system's: 936 on a Chinese system) and UTF-8 elsewhere.

// A program text for the host. On Windows a byte the code page cannot map becomes the
// system's replacement; elsewhere each byte that is not part of valid UTF-8 becomes the
// lone surrogate U+DC80 + (byte - 0x80), which ProgramTextFromHost turns back into it.
std::u16string ProgramTextToHost(std::string_view text);

// A host string as a program text. On Windows a character the code page cannot hold
// becomes the code page's default character.
std::string ProgramTextFromHost(std::u16string_view text);

// The same pair for UTF-8 on every platform (what pinyin-cli reads and writes).
std::u16string Utf8ToHost(std::string_view text);
std::string Utf8FromHost(std::u16string_view text);

// The script text (code page 936 bytes) for the host, whatever the system's code page.
std::u16string ScriptTextToHost(std::string_view script);

// Appends a code point as one UTF-16 unit, or as a surrogate pair above U+FFFF.
inline void AppendUtf16(char32_t c, std::u16string& out) {
  if (c >= 0x10000) {
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

}  // namespace pinyin
