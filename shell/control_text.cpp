/*
 * Window text of MainWindow's controls, found by identifier and moved through the ANSI window-text
 * calls.
 */
#include "control_text.h"

namespace pinyin::shell {

std::string ReadControlText(HWND main_window, ControlId control) {
  HWND window = ControlWindow(main_window, control);
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // The buffer leaves room for the terminating zero, and the string is cut to the count actually
  // copied, which can be shorter than the reported length.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int read = GetWindowTextA(window, text.data(), length + 1);
  text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return text;
}

void WriteControlText(HWND main_window, ControlId control, const std::string& text) {
  SetWindowTextA(ControlWindow(main_window, control), text.c_str());
}

}  // namespace pinyin::shell
