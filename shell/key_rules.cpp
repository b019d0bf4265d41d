// The rules MainWindow applies to input before it is dispatched: Tab, Shift+Tab and Esc,
// and the left mouse button pressed in the input box.

#include "commands.h"
#include "focus.h"
#include "main_window.h"

namespace pinyin::shell {

namespace {

// Modifier bits as the rules and the mouse event count them.
constexpr int kCtrl = 1, kShift = 2, kAlt = 4;

int HeldModifiers() {
  int held = 0;
  if (GetKeyState(VK_CONTROL) < 0) held |= kCtrl;
  if (GetKeyState(VK_SHIFT) < 0) held |= kShift;
  if (GetKeyState(VK_MENU) < 0) held |= kAlt;
  return held;
}

bool IsOurs(HWND main_window, HWND window) { return window == main_window || IsChild(main_window, window); }

// True when the key was one of the rules' and is consumed.
bool OnKeyDown(HWND main_window, WPARAM key) {
  const int modifiers = HeldModifiers();
  if (key == VK_TAB && (modifiers == 0 || modifiers == kShift)) {
    MoveFocus(main_window, modifiers == 0);
    return true;
  }
  if (key == VK_ESCAPE && modifiers == 0) {
    SendMessageA(main_window, WM_CLOSE, 0, 0);
    return true;
  }
  return false;  // Enter and every other key go on to the focused control
}

}  // namespace

bool PreDispatch(HWND main_window, const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return IsOurs(main_window, message.hwnd) && OnKeyDown(main_window, message.wParam);
    case WM_LBUTTONDOWN:
      if (message.hwnd == ControlWindow(main_window, kInputBox)) {
        OnInputLeftMouseDown(main_window, LOWORD(message.lParam), HIWORD(message.lParam), HeldModifiers());
        return !IsWindow(main_window);  // the press goes on to the box while the window exists
      }
      return false;
  }
  return false;
}

}  // namespace pinyin::shell
