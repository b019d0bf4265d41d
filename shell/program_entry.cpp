// The start and the end of pinyin-lookup: MainWindow is created and shown, the message
// loop runs until the window's end, the icons are destroyed and the process exits.

#include <windows.h>

#include "fatal_error.h"
#include "main_window.h"

namespace pinyin::shell {

namespace {

int ProgramEntry(HINSTANCE instance) {
  WindowIcons icons;
  HWND main_window = CreateMainWindow(instance, icons);
  if (!main_window) ReportFatalError("无法创建启动窗口“拼音字典查询工具”。");

  BeginMessageLoop();
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (PreDispatch(main_window, message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  // Lookups still running are not waited for: they end with the process. It is ended
  // without the libraries' detach notifications that ExitProcess would send, which wait for
  // locks a lookup ended mid-way may hold, for ever (Wine's wake-up lock, seen 1 close in 12
  // with 50 lookups running).
  if (icons.big_icon) DestroyIcon(icons.big_icon);
  if (icons.small_icon) DestroyIcon(icons.small_icon);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(message.wParam));
  return static_cast<int>(message.wParam);
}

}  // namespace

}  // namespace pinyin::shell

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return pinyin::shell::ProgramEntry(instance); }
