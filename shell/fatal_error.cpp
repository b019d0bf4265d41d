#include "fatal_error.h"

#include <windows.h>

#include <string>

#include "main_window.h"

namespace pinyin::shell {

void ReportFatalError(const char* failure) {
  const std::string text = std::string("程序运行失败：") + failure;
  MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace pinyin::shell
