/*
 * Shows the fatal error box, its prefixed message converted to the ANSI code page, then ends the
 * process.
 */
#include "fatal_error.h"

#include <windows.h>

#include <string>

#include "main_window.h"
#include "ui_text.h"

namespace pinyin::shell {

void ReportFatalError(const char* failure) {
  const std::string text = UiText(std::string("程序运行失败：") + failure);
  MessageBoxA(nullptr, text.c_str(), UiText(kCaption).c_str(), MB_OK | MB_ICONERROR);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace pinyin::shell
