/*
 * Keeps MainWindow's focus. The tab order is rebuilt from kControls' tab_order numbers on every
 * call. The focused control is stored in MainWindow's GWLP_USERDATA across deactivation. Tab moves
 * cyclically to the next control that is visible, enabled and a tab stop.
 */
#include "focus.h"

#include <vector>

#include "main_window.h"

namespace pinyin::shell {

namespace {

// The controls that take part in tab order, in that order.
std::vector<HWND> TabStops(HWND main_window) {
  std::vector<const ControlLayout*> ordered;
  for (const ControlLayout& control : kControls) {
    if (control.tab_order != 0) ordered.push_back(&control);
  }
  std::vector<HWND> stops(ordered.size());
  // Each nonzero tab_order indexes the vector directly, so it must be unique and at most the
  // number of tab stops; here 1 to 5 fill slots 0 to 4.
  for (const ControlLayout* control : ordered) stops[control->tab_order - 1] = ControlWindow(main_window, control->id);
  return stops;
}

bool TakesFocus(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control) && (GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP);
}

void FocusFirstTabStop(HWND main_window) {
  for (HWND control : TabStops(main_window)) {
    if (TakesFocus(control)) {
      SetFocus(control);
      return;
    }
  }
}

}  // namespace

void RememberFocus(HWND main_window) {
  HWND focus = GetFocus();
  // MainWindow's user data holds it.
  if (focus && IsChild(main_window, focus))
    SetWindowLongPtrA(main_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(focus));
}

void RestoreFocus(HWND main_window) {
  HWND remembered = reinterpret_cast<HWND>(GetWindowLongPtrA(main_window, GWLP_USERDATA));
  // IsWindow and IsChild reject a stored handle whose control no longer exists or no longer
  // belongs to MainWindow.
  if (remembered && IsWindow(remembered) && IsChild(main_window, remembered)) {
    SetFocus(remembered);
  } else {
    FocusFirstTabStop(main_window);
  }
}

void MoveFocus(HWND main_window, bool forward) {
  const std::vector<HWND> stops = TabStops(main_window);
  const int count = static_cast<int>(stops.size());
  HWND focus = GetFocus();
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (stops[i] == focus) at = i;
  }
  if (at < 0) at = forward ? count - 1 : 0;  // from outside the order: the first or the last
  for (int step = 1; step <= count; ++step) {
    // The double modulo keeps the index in range when stepping back: from slot 0 with 5 stops, (0
    // - 1) % 5 is -1, and (-1 + 5) % 5 gives 4.
    HWND candidate = stops[((at + (forward ? step : -step)) % count + count) % count];
    if (TakesFocus(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

}  // namespace pinyin::shell
