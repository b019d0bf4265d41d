// Starts pinyin-lookup.exe (beside this program), pastes a sample into its input box,
// presses "查拼音" and waits for the pinyin; the window is left open. For run.sh and
// tools/make_screenshot.sh. Prints MainWindow's place on the screen: "left top width height".
// usage: show-sample

#include <windows.h>

#include <cstdio>
#include <string>

#include "main_window.h"

namespace {

constexpr char kSample[] = "你好，世界！拼音字典查询工具把中文变成带声调的拼音。";

struct Search {
  DWORD process_id;
  HWND found;
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (owner == search.process_id && std::string(caption) == pinyin::shell::kCaption && IsWindowVisible(window)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

int Fail(const char* what) {
  std::fprintf(stderr, "show-sample: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  char path[MAX_PATH];
  std::string here(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  std::string program = "\"";
  program.append(here, 0, here.find_last_of("\\/") + 1);
  program.append("pinyin-lookup.exe\"");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, program.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return Fail("cannot start pinyin-lookup.exe");
  }
  Search search{started.dwProcessId, nullptr};
  for (int tries = 0; tries < 1000 && !search.found; ++tries) {
    Sleep(10);
    EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
  }
  if (!search.found) return Fail("the window did not appear");

  HWND group_box = GetDlgItem(search.found, pinyin::shell::kGroupBox);
  HWND input = GetDlgItem(group_box, pinyin::shell::kInputBox);
  HWND result = GetDlgItem(group_box, pinyin::shell::kResultBox);
  SendMessageA(input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kSample));
  SendMessageA(result, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  PostMessageA(GetDlgItem(group_box, pinyin::shell::kLookupButton), BM_CLICK, 0, 0);
  // The box belongs to another process: its text is asked for with a message.
  auto result_length = [&] { return SendMessageA(result, WM_GETTEXTLENGTH, 0, 0); };
  for (int tries = 0; tries < 1000 && result_length() == 0; ++tries) Sleep(10);
  SetForegroundWindow(search.found);
  RECT outer;
  GetWindowRect(search.found, &outer);
  std::printf("%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
  return result_length() > 0 ? 0 : Fail("no result");
}
