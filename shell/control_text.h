#pragma once

// The texts of MainWindow's controls, read and written through the controls' window text.
// Any thread may call these: for a thread other than the window's, the system sends the
// request to the window's thread and waits for the answer, so a read never sees a write
// half done. After the window's end a read gives "" and a write does nothing.

#include <windows.h>

#include <string>
#include <string_view>

#include "main_window.h"

namespace pinyin::shell {

// The control's text as it is now; "" for an empty control.
std::string ReadControlText(HWND main_window, ControlId control);

// Replaces the control's whole text, even with an equal one.
void WriteControlText(HWND main_window, ControlId control, const std::string& text);

}  // namespace pinyin::shell
