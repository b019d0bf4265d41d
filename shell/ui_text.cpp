/*
 * Converts UTF-8 to the ANSI code page by way of UTF-16.
 */
#include "ui_text.h"

#include <windows.h>

#include "code_page.h"

namespace pinyin::shell {

std::string UiText(std::string_view utf8) { return EncodeCodePage(CP_ACP, DecodeCodePage(CP_UTF8, utf8)); }

}  // namespace pinyin::shell
