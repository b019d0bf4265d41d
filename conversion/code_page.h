#pragma once

#include <string>
#include <string_view>

namespace pinyin {

// Code page 936, the encoding of the script text (and of the program's texts on a Chinese
// Windows that ignores the manifest's UTF-8). A character the code page cannot hold becomes
// its default character '?'; bytes that are not code page 936 decode to U+FFFD on Linux
// and to the system's replacement on Windows.
std::u16string DecodeCp936(std::string_view bytes);
std::string EncodeCp936(std::u16string_view text);

#ifdef _WIN32
// The same for any Windows code page (CP_ACP for the system's ANSI code page).
std::u16string DecodeCodePage(unsigned code_page, std::string_view bytes);
std::string EncodeCodePage(unsigned code_page, std::u16string_view text);
#endif

}  // namespace pinyin
