#pragma once

// The user commands bound to MainWindow's controls (the Look-up command is the lookup
// worker's). Each runs on the window's thread and keeps no state.

#include <windows.h>

#include <string>

namespace pinyin::shell {

// 按钮2 "复制": the result box's text onto the clipboard, confirmed by a message box when
// the result is longer than one byte.
void OnCopyClicked(HWND main_window);

// 按钮3 "清空结果": empties the result box.
void OnClearResultClicked(HWND main_window);

// The left mouse button pressed in 编辑框1, before the box sees the press: empties the box
// while it holds its initial prompt; the user's own text is left as it is.
void OnInputLeftMouseDown(HWND main_window, int x, int y, int key_state);

// Places `text` (in the ANSI code page) on the clipboard as CF_UNICODETEXT, replacing its
// content; the system makes CF_TEXT from it for programs that ask for that. (CF_TEXT
// itself would be misread: other programs read it in the keyboard language's code page,
// never in the UTF-8 this process may use.) False when the clipboard cannot be opened or
// the text not handed to it.
bool SetClipboardText(HWND owner, const std::string& text);

// MessageBoxA with no owner; task-modal unless `buttons` asks for system-modal.
int ShowMessageBox(const char* text, UINT buttons, const char* title);

}  // namespace pinyin::shell
