// A hook the driver sets on pinyin-lookup.exe's main thread before it runs: it makes the
// creation of one of the program's windows fail, as a system short of resources would,
// so that the program's own start-up meets a window that cannot be created.

#include <windows.h>

#include <string_view>

#include "main_window.h"

namespace {

bool HasClass(HWND window, std::wstring_view name) {
  wchar_t class_name[64] = {};
  GetClassNameW(window, class_name, 64);
  return CompareStringOrdinal(class_name, -1, name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// A nonzero answer to HCBT_CREATEWND makes CreateWindowEx fail.
LRESULT Answer(bool refuse, int code, WPARAM wparam, LPARAM lparam) {
  return refuse ? 1 : CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

// MainWindow itself.
extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseMainWindow(int code, WPARAM wparam, LPARAM lparam) {
  return Answer(code == HCBT_CREATEWND && HasClass(reinterpret_cast<HWND>(wparam), L"PinyinLookupMainWindow"), code,
                wparam, lparam);
}

// One of its controls, the result box.
extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseResultBox(int code, WPARAM wparam, LPARAM lparam) {
  const bool result_box =
      code == HCBT_CREATEWND && HasClass(reinterpret_cast<HWND>(wparam), L"Edit") &&
      reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs->hMenu == reinterpret_cast<HMENU>(pinyin::shell::kResultBox);
  return Answer(result_box, code, wparam, lparam);
}
