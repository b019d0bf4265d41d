/*
 * Builds MainWindow from kControls and routes its messages. The window procedure sends button
 * clicks to the commands, colours the edit boxes and the group box caption, and saves and restores
 * focus around activation. The five other controls are reparented into a subclassed group box,
 * which forwards their notifications up, so MainWindowProc handles them as its own. The window
 * posts the quit message on destruction only after BeginMessageLoop has run.
 */
#include "main_window.h"

#include <iterator>
#include <string_view>

#include "commands.h"
#include "focus.h"
#include "lookup_worker.h"
#include "ui_text.h"

namespace pinyin::shell {

namespace {

constexpr char kWindowClass[] = "PinyinLookupMainWindow";
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Set once the message loop has begun: a window destroyed before then (a start that
// failed) posts no quit message, which would end the error box at once.
bool g_message_loop_begun = false;

// Edit boxes: black on white whatever the colour scheme.
LRESULT OnCtlColorEdit(HDC dc) {
  SetTextColor(dc, kBlack);
  SetBkColor(dc, kWhite);
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

// The group box's caption: black on the window's face colour.
LRESULT OnCtlColorGroupBox(HDC dc) {
  SetTextColor(dc, kBlack);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void OnCommand(HWND window, int id, int code) {
  // Only clicks are acted on; any other notification, such as a change in an edit box, is ignored.
  if (code != BN_CLICKED) return;
  switch (id) {
    case kLookupButton:
      OnLookupClicked(window);
      break;
    case kCopyButton:
      OnCopyClicked(window);
      break;
    case kClearResultButton:
      OnClearResultClicked(window);
      break;
  }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(window, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLOREDIT:
      return OnCtlColorEdit(reinterpret_cast<HDC>(wparam));
    case WM_CTLCOLORSTATIC:
      // Only the group box gets these colours; any other control asking here falls through to the
      // default handling.
      if (reinterpret_cast<HWND>(lparam) == ControlWindow(window, kGroupBox)) {
        return OnCtlColorGroupBox(reinterpret_cast<HDC>(wparam));
      }
      break;
    case WM_ACTIVATE:
      // The message still goes on to DefWindowProcA, which on activation sets the focus to
      // MainWindow itself, and the WM_SETFOCUS that follows moves it on to the remembered control.
      if (LOWORD(wparam) == WA_INACTIVE) RememberFocus(window);
      break;
    case WM_SETFOCUS:
      RestoreFocus(window);
      return 0;
    case WM_DESTROY:
      if (g_message_loop_begun) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// The group box is the parent of the other five controls. What they send their parent
// goes on to MainWindow, as if they lay on it; and since MainWindow clips its children,
// the group box paints its own inside.
LRESULT CALLBACK GroupBoxProc(HWND group_box, UINT message, WPARAM wparam, LPARAM lparam) {
  // The group box's own procedure, saved in its user data by CreateControls before this one was
  // installed.
  const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(group_box, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      // The group box's parent is MainWindow; its answer, such as a colour brush, is returned
      // unchanged to the child that asked.
      return SendMessageA(GetParent(group_box), message, wparam, lparam);
    case WM_ERASEBKGND: {
      RECT inside;
      GetClientRect(group_box, &inside);
      FillRect(reinterpret_cast<HDC>(wparam), &inside, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
  }
  return CallWindowProcA(original, group_box, message, wparam, lparam);
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  // A class already registered in this process counts as success, so creating the window again
  // does not fail here.
  return RegisterClassExA(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateControl(HWND main_window, const ControlLayout& control, HINSTANCE instance) {
  // The identifier is passed as the menu handle, which is what GetDlgItem finds the control by;
  // the text is converted from UTF-8 first.
  HWND window = CreateWindowExA(control.ex_style, control.class_name, UiText(control.text).c_str(), control.style,
                                control.left, control.top, control.width, control.height, main_window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
  if (!window) return nullptr;
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  if (control.class_name == std::string_view("EDIT")) {
    SendMessageA(window, EM_LIMITTEXT, 0, 0);
    SendMessageA(window, EM_SETSEL, 0, 0);
    SendMessageA(window, EM_SCROLLCARET, 0, 0);
  }
  return window;
}

// Creates the six controls hidden, makes the group box the parent of the other five
// (their numbers then count from its corner) and shows them without activating them.
bool CreateControls(HWND main_window, HINSTANCE instance) {
  HWND windows[std::size(kControls)];
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    windows[i] = CreateControl(main_window, kControls[i], instance);
    // Controls made so far are not freed here: they are destroyed with MainWindow when the caller
    // calls DestroyWindow.
    if (!windows[i]) return false;
  }
  HWND group_box = windows[0];
  // The original procedure must be stored before the subclass is installed, since GroupBoxProc
  // reads it on every message it passes on.
  SetWindowLongPtrA(group_box, GWLP_USERDATA, GetWindowLongPtrA(group_box, GWLP_WNDPROC));
  SetWindowLongPtrA(group_box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupBoxProc));
  // Reparenting keeps each child's identifier, so ControlWindow finds it through the group box;
  // these five layouts already give left and top relative to the group box.
  for (std::size_t i = 1; i < std::size(kControls); ++i) SetParent(windows[i], group_box);
  for (HWND window : windows) ShowWindow(window, SW_SHOWNA);
  return true;
}

}  // namespace

void BeginMessageLoop() { g_message_loop_begun = true; }

HWND ControlWindow(HWND main_window, ControlId id) {
  HWND group_box = GetDlgItem(main_window, kGroupBox);
  return id == kGroupBox ? group_box : GetDlgItem(group_box, id);
}

HWND CreateMainWindow(HINSTANCE instance, WindowIcons& icons) {
  if (!RegisterMainWindowClass(instance)) return nullptr;
  // Centred on the primary screen: on a screen 1920 pixels wide, left is (1920 - 430) / 2 = 745.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
  HWND window = CreateWindowExA(0, kWindowClass, UiText(kCaption).c_str(), kWindowStyle, left, top, kWindowWidth,
                                kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;

  RECT outer;
  GetWindowRect(window, &outer);
  // If the system gave another outer size, it is set back to the layout's size without repainting.
  if (outer.right - outer.left != kWindowWidth || outer.bottom - outer.top != kWindowHeight) {
    MoveWindow(window, outer.left, outer.top, kWindowWidth, kWindowHeight, FALSE);
  }
  // A failed load leaves a null handle, which the end of ProgramEntry skips when it destroys the
  // icons.
  icons.big_icon = static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0));
  icons.small_icon = static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big_icon));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small_icon));
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

  if (!CreateControls(window, instance)) {
    // This also destroys the controls already made; the loop flag is not yet set, so no quit
    // message is posted ahead of the error box.
    DestroyWindow(window);
    return nullptr;
  }
  ShowWindow(window, SW_SHOW);
  return window;
}

}  // namespace pinyin::shell
