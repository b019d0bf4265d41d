#pragma once

#include <windows.h>

namespace pinyin::shell {

// 按钮1 "查拼音": starts one lookup on a thread of its own and returns at once. The
// lookup reads 编辑框1, converts its text and writes the result into 编辑框2.
void OnLookupClicked(HWND main_window);

}  // namespace pinyin::shell
