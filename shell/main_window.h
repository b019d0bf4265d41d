#pragma once

// MainWindow: the program's one window, described as data, and its six controls. The
// texts here are UTF-8; the window is given them in the ANSI code page (ui_text.h).

#include <windows.h>

namespace pinyin::shell {

inline constexpr char kCaption[] = "拼音字典查询工具";
inline constexpr char kInputPrompt[] = "请把你需要查询的内容粘贴在这里。";
inline constexpr int kWindowWidth = 430;  // outer size, frame and caption bar included
inline constexpr int kWindowHeight = 272;
inline constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The controls' identifiers; nothing outside the shell and its tests depends on them.
enum ControlId : int {
  kGroupBox = 1001,   // 分组框1
  kInputBox,          // 编辑框1
  kResultBox,         // 编辑框2
  kLookupButton,      // 按钮1
  kCopyButton,        // 按钮2
  kClearResultButton  // 按钮3
};

struct ControlLayout {
  ControlId id;
  const char* class_name;
  DWORD style;
  DWORD ex_style;
  // In the parent: MainWindow for the group box, the group box for the other five.
  int left, top, width, height;
  const char* text;
  int tab_order;  // 0: takes no part in tab order
};

inline constexpr DWORD kEditStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS;
inline constexpr DWORD kButtonStyle =
    BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS;
inline constexpr DWORD kGroupBoxStyle = BS_GROUPBOX | BS_LEFT | WS_CHILD | WS_CLIPSIBLINGS;

// In creation order.
inline constexpr ControlLayout kControls[] = {
    {kGroupBox, "BUTTON", kGroupBoxStyle, 0, 8, 8, 408, 232, "拼音字典", 0},
    {kInputBox, "EDIT", kEditStyle, WS_EX_CLIENTEDGE, 9, 19, 384, 80, kInputPrompt, 1},
    {kResultBox, "EDIT", kEditStyle, WS_EX_CLIENTEDGE, 8, 141, 385, 80,
     "工具简介：\r\n根据你所输入的中文，输出相应的拼音。", 2},
    {kLookupButton, "BUTTON", kButtonStyle, 0, 9, 107, 80, 24, "查拼音", 3},
    {kCopyButton, "BUTTON", kButtonStyle, 0, 105, 107, 80, 24, "复制", 4},
    {kClearResultButton, "BUTTON", kButtonStyle, 0, 201, 107, 80, 24, "清空结果", 5},
};

// The icons MainWindow shows; the shell destroys them when the program ends.
struct WindowIcons {
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
};

// Creates MainWindow with its controls and shows it. Null when the window or any control
// cannot be created.
HWND CreateMainWindow(HINSTANCE instance, WindowIcons& icons);

// Called by the start-up as its message loop begins: from then on, MainWindow's end
// posts the quit message.
void BeginMessageLoop();

// The window of one of MainWindow's controls.
HWND ControlWindow(HWND main_window, ControlId id);

// The key and mouse rules MainWindow applies before a message is dispatched. True when
// the message was consumed and must not be dispatched.
bool PreDispatch(HWND main_window, const MSG& message);

}  // namespace pinyin::shell
