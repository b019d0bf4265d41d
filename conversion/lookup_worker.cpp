#include "lookup_worker.h"

#include "control_text.h"
#include "convert_to_pinyin.h"

namespace pinyin::shell {

namespace {

// One lookup. The window's thread reads and writes the boxes at its request, so the
// window never waits for the conversion; after the window's end the write does nothing.
void RunLookup(HWND main_window) {
  std::string result = ConvertToPinyin(ReadControlText(main_window, kInputBox));
  WriteControlText(main_window, kResultBox, result);
}

DWORD WINAPI LookupThreadEntry(void* main_window) {
  // However many lookups run, the window's thread comes first: it keeps answering.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  RunLookup(static_cast<HWND>(main_window));
  return 0;
}

}  // namespace

void OnLookupClicked(HWND main_window) {
  // Nobody waits for the lookup: its handle is closed at once.
  if (HANDLE thread = CreateThread(nullptr, 0, LookupThreadEntry, main_window, 0, nullptr)) CloseHandle(thread);
}

}  // namespace pinyin::shell
