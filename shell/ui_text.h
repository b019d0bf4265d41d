#pragma once

// The program's own texts (captions, initial texts, messages) are written in UTF-8 in the
// sources. The ANSI entry points want texts in the process's ANSI code page: UTF-8 where
// Windows honours the manifest's activeCodePage (Windows 10 version 1903 and later), the
// system's code page (936 on a Chinese system) where it does not. So each is converted at
// run time, and reads right either way.

#include <string>
#include <string_view>

namespace pinyin::shell {

// A text of the program's (UTF-8) in the ANSI code page.
std::string UiText(std::string_view utf8);

}  // namespace pinyin::shell
