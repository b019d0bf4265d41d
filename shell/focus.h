#pragma once

#include <windows.h>

namespace pinyin::shell {

// MainWindow remembers the control that has the focus when it is deactivated, and gives
// the focus back to it when it receives the focus again; else to the first tab stop.
void RememberFocus(HWND main_window);
void RestoreFocus(HWND main_window);

// Tab and Shift+Tab: the next or previous control in tab order, with wrap-around.
void MoveFocus(HWND main_window, bool forward);

}  // namespace pinyin::shell
