/*
 * Starts pinyin-lookup.exe suspended inside a job that kills it when the job handle closes, can
 * set a CBT hook from refuse_window_hook.dll on its main thread, then resumes it and polls for its
 * visible main window. App reaches the program's controls through the group box that parents them;
 * its reads use SendMessageTimeout with kAnswerTimeout, so a busy window thread delays the driver
 * without hanging it forever. Free functions synthesise keyboard and mouse input, read and place
 * clipboard data, and measure the process from outside: handles from the system handle table,
 * memory counters, and threads and modules from toolhelp snapshots. Text crosses between UTF-16
 * and code page 936 through ToProgramText.
 */
#include "app_driver.h"

#include <gtest/gtest.h>
// psapi.h and tlhelp32.h need windows.h (from app_driver.h) before them.
#include <psapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <vector>

#include "process_start.h"

namespace pinyin::e2e {

// GetModuleFileNameW(nullptr) gives the driver's own path, which is cut after its last slash or
// backslash: "C:\t\driver.exe" becomes "C:\t\pinyin-lookup.exe". With no separator, npos + 1 is 0
// and only the bare name is returned.
std::wstring ProgramPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1) + L"pinyin-lookup.exe";
}

namespace {

// How long a message to the program may wait for its answer: long, as under load the
// window's thread may wait its turn for seconds.
constexpr UINT kAnswerTimeout = 60000;

// Carries the criteria into the EnumWindows callback and the match out through `found`, which
// stays null when nothing matches.
struct WindowSearch {
  DWORD process_id;
  const char* class_name;
  HWND found;
};

// Returning FALSE stops the enumeration at the first window that matches. The visibility check
// skips hidden windows of the same class and process.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char class_name[64] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  if (owner == search.process_id && std::string_view(class_name) == search.class_name && IsWindowVisible(window)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindTopLevelWindow(DWORD process_id, const char* class_name) {
  WindowSearch search{process_id, class_name, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

// Counter ticks are scaled by the ticks per second: at a frequency of 10,000,000 and a counter of
// 25,000,000 this gives 2500 ms. Only differences between two calls mean anything.
double NowMs() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// `done` is checked before the deadline, so it is always called at least once and a condition that
// already holds returns true even with a zero timeout.
bool WaitUntil(const std::function<bool()>& done, Duration timeout) {
  const ULONGLONG end = GetTickCount64() + timeout;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    Sleep(5);
  }
  return true;
}

// The kill-on-close job is set up before the process starts, and the process starts suspended. It
// is therefore inside the job, and carries any hook, before any of its own code runs. If the start
// fails, process_ stays null and the destructor skips the wait.
App::App(const Start& start) {
  job_ = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);

  std::wstring command = L"\"" + ProgramPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!StartProcess(command.data(), FALSE, CREATE_SUSPENDED, &startup, &started)) {
    ADD_FAILURE() << "cannot start pinyin-lookup.exe: error " << GetLastError();
    return;
  }
  AssignProcessToJobObject(job_, started.hProcess);
  // The hook DLL is looked for beside the program. The hook is set only on the program's main
  // thread, through its thread id.
  if (start.refusing_hook) {
    const std::wstring path =
        ProgramPath().substr(0, ProgramPath().find_last_of(L"\\/") + 1) + L"refuse_window_hook.dll";
    hook_module_ = LoadLibraryW(path.c_str());
    const auto procedure =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hook_module_, start.refusing_hook)));
    hook_ = procedure ? SetWindowsHookExW(WH_CBT, procedure, hook_module_, started.dwThreadId) : nullptr;
    if (!hook_) ADD_FAILURE() << "cannot set the hook " << start.refusing_hook << ": error " << GetLastError();
  }
  // The thread is resumed only once the job and the optional hook are in place.
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  process_ = started.hProcess;
  process_id_ = started.dwProcessId;
  if (!start.expect_window) return;
  // WaitUntil's default gives the window 10 s to appear.
  WaitUntil([&] { return (window_ = FindTopLevelWindow(process_id_, "PinyinLookupMainWindow")) != nullptr; });
  if (!window_) ADD_FAILURE() << "MainWindow did not appear";
}

// WM_CLOSE lets the program end on its own. After 5 s without an end, the whole job is terminated
// with code 1. The hook and its module are released only after that.
App::~App() {
  if (process_) {
    if (IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_, 5000) != WAIT_OBJECT_0) TerminateJobObject(job_, 1);
    CloseHandle(process_);
  }
  if (hook_) UnhookWindowsHookEx(hook_);
  if (hook_module_) FreeLibrary(hook_module_);
  if (job_) CloseHandle(job_);
}

// Every control except the group box is a child of the group box, not of the main window.
HWND App::control(ControlId id) const {
  HWND group_box = GetDlgItem(window_, shell::kGroupBox);
  return id == shell::kGroupBox ? group_box : GetDlgItem(group_box, id);
}

// If the message times out or fails, `length` stays 0, so a window that does not answer reads as
// empty.
std::size_t App::TextLength(ControlId id) const {
  DWORD_PTR length = 0;
  SendMessageTimeoutA(control(id), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerTimeout, &length);
  return length;
}

// Read through the W calls: across processes Wine answers WM_GETTEXTLENGTH in UTF-16
// units, too short for an ANSI text of a program whose code page differs.
std::string App::Text(ControlId id) const { return ToProgramText(UnicodeText(id)); }

// The copy gives the A call the terminating zero that a string_view may lack. Plain SendMessageA
// waits as long as the window thread takes.
void App::SetText(ControlId id, std::string_view text) const {
  const std::string terminated(text);
  SendMessageA(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

bool App::WaitForText(ControlId id, std::string_view expected, Duration timeout) const {
  return WaitUntil([&] { return Text(id) == expected; }, timeout);
}

// One unit more than the reported length leaves room for the terminator. The result is then cut to
// the units actually copied, so a timeout yields an empty string.
std::u16string App::UnicodeText(ControlId id) const {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control(id), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerTimeout, &length);
  std::u16string text(length + 1, u'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control(id), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                      kAnswerTimeout, &copied);
  text.resize(copied);
  return text;
}

void App::SetUnicodeText(ControlId id, std::u16string_view text) const {
  const std::u16string terminated(text);
  SendMessageW(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

bool App::WaitForUnicodeText(ControlId id, std::u16string_view expected, Duration timeout) const {
  return WaitUntil([&] { return UnicodeText(id) == expected; }, timeout);
}

// WM_NULL does nothing, so the elapsed time is only how long the window thread takes to reach the
// message, capped at 60 s.
double App::AnswerTime() const {
  const double start = NowMs();
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeout, &ignored);
  return NowMs() - start;
}

// Posted, so this returns before the command runs.
void App::Click(ControlId id) const { PostMessageA(control(id), BM_CLICK, 0, 0); }

// Waits up to 30 s for the button's command to finish.
void App::ClickAndWait(ControlId id) const {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(control(id), BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &ignored);
}

// GetGUIThreadInfo reads the focus of the window's own thread. hwndFocus is null when nothing in
// that thread has the focus.
HWND App::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
  return info.hwndFocus;
}

bool App::WaitForFocus(ControlId id, Duration timeout) const {
  return WaitUntil([&] { return Focus() == control(id); }, timeout);
}

// Waits up to 2 s for the window to reach the front; whether it does is not reported.
void App::Activate() const {
  SetForegroundWindow(window_);
  WaitUntil([&] { return GetForegroundWindow() == window_; }, 2000);
}

// "#32770" is the system dialog class that message boxes use, so any visible dialog of the process
// counts.
HWND App::MessageBoxWindow() const { return FindTopLevelWindow(process_id_, "#32770"); }

HWND App::WaitForMessageBox(Duration timeout) const {
  HWND box = nullptr;
  WaitUntil([&] { return (box = MessageBoxWindow()) != nullptr; }, timeout);
  return box;
}

DWORD App::WaitForExit(Duration timeout) const {
  if (WaitForSingleObject(process_, timeout) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

// The close is posted so that a box it opens cannot block the driver. `box_seen` stays true once
// any poll has seen a box.
bool App::CloseAndWaitForTheEnd(bool& box_seen) const {
  PostMessageA(window_, WM_CLOSE, 0, 0);
  box_seen = false;
  return WaitUntil(
      [&] {
        box_seen = box_seen || MessageBoxWindow() != nullptr;
        return !Running();
      },
      kEndsAtOnce);
}

bool App::Running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// Modifiers go down in the given order and come up in reverse: {VK_CONTROL, VK_SHIFT} with 'V'
// sends Ctrl down, Shift down, V down, V up, Shift up, Ctrl up.
void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
    inputs.push_back(KeyInput(*modifier, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Sleep(50);  // let the program take the keys before the next ones come
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen. On a screen 1024
// pixels wide, x = 512 becomes 512 * 65536 / 1024 + 1 = 32769.
void ClickAt(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  inputs[0].mi.dx = point.x * 65536 / width + 1;
  inputs[0].mi.dy = point.y * 65536 / height + 1;
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, inputs, sizeof(INPUT));
  Sleep(50);
}

// EM_GETSEL's low word is the selection's start, which is the caret here. A position of 0x7FFF is
// clamped to the text's end. There are three attempts, each allowed 2 s.
bool PressInTheInputBox(const App& app, int x, int y) {
  HWND input = app.control(shell::kInputBox);
  auto caret = [&] { return LOWORD(static_cast<DWORD>(SendMessageA(input, EM_GETSEL, 0, 0))); };
  for (int attempt = 0; attempt < 3; ++attempt) {
    SendMessageA(input, EM_SETSEL, 0x7FFF, 0x7FFF);  // past the end: at the end
    const WORD end = caret();
    ClickAt(input, x + 10 * attempt, y);
    if (WaitUntil([&] { return app.Text(shell::kInputBox).empty() || caret() != end; }, 2000)) return true;
  }
  return false;
}

// Returns false when the clipboard cannot be opened or holds no CF_UNICODETEXT. Otherwise the
// units are copied up to their terminating zero.
bool ReadClipboardUnicode(std::u16string& text) {
  if (!OpenClipboard(nullptr)) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      text = units;
      found = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return found;
}

bool ReadClipboardText(std::string& text) {
  std::u16string units;
  if (!ReadClipboardUnicode(units)) return false;
  text = ToProgramText(units);
  return true;
}

namespace {

// Replaces the clipboard's content with `size` bytes of `format`, a zero after them.
bool PlaceClipboardData(UINT format, const void* data, std::size_t size) {
  // A message-only window owns the clipboard while it is open. GMEM_ZEROINIT plus two extra bytes
  // ends the data with a zero that serves both CF_TEXT and CF_UNICODETEXT. After a successful
  // SetClipboardData the system owns the block, so it is freed only on failure. The clipboard is
  // emptied even when the allocation then fails.
  HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  bool placed = false;
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + sizeof(char16_t));
    if (block) {
      std::memcpy(GlobalLock(block), data, size);
      GlobalUnlock(block);
      placed = SetClipboardData(format, block) != nullptr;
      if (!placed) GlobalFree(block);
    }
    CloseClipboard();
  }
  DestroyWindow(owner);
  return placed;
}

}  // namespace

bool PlaceClipboardText(std::string_view text) { return PlaceClipboardData(CF_TEXT, text.data(), text.size()); }

bool PlaceClipboardUnicode(std::u16string_view text) {
  return PlaceClipboardData(CF_UNICODETEXT, text.data(), text.size() * sizeof(char16_t));
}

// One extra unit leaves room for the terminator, and the result is cut to what GetWindowTextW
// copied.
std::u16string WindowUnicodeText(HWND window) {
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
  return text;
}

// holding_ is false when another window already has the clipboard open.
ClipboardHolder::ClipboardHolder()
    : owner_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)),
      holding_(OpenClipboard(owner_) != FALSE) {}

ClipboardHolder::~ClipboardHolder() {
  if (holding_) CloseClipboard();
  DestroyWindow(owner_);
}

namespace {

// Asks ntdll for system information class 16 into a buffer that starts at 1 MiB and doubles on
// each failed call. It gives up with 0 once the buffer passes 256 MiB. The count is read from the
// buffer's start, and the entries begin one pointer's width in. Each entry whose owner equals the
// process id is counted.
std::size_t HandlesOf(DWORD process_id) {
  struct Entry {
    ULONG owner;
    BYTE type, flags;
    USHORT value;
    PVOID object;
    ULONG access;
  };
  using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  constexpr ULONG kSystemHandleInformation = 16;
  std::vector<char> buffer(1 << 20);
  ULONG needed = 0;
  while (query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) != 0) {
    if (buffer.size() > (1u << 28)) return 0;
    buffer.resize(buffer.size() * 2);
  }
  const ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
  const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(void*));
  std::size_t owned = 0;
  for (ULONG i = 0; i < count; ++i) owned += entries[i].owner == process_id;
  return owned;
}

}  // namespace

// The header notes that Wine leaves PrivateUsage zero, so a zero there falls back to
// PagefileUsage. Bytes are divided by 1,048,576: 5,242,880 bytes become 5.00 MB.
ProcessFigures Figures(const App& app) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  GetProcessMemoryInfo(app.process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  const SIZE_T private_bytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
  constexpr double kMegabyte = 1024.0 * 1024.0;
  return {HandlesOf(app.process_id()), static_cast<double>(private_bytes) / kMegabyte,
          static_cast<double>(memory.WorkingSetSize) / kMegabyte};
}

// The thread snapshot covers every process in the system, so the threads are counted by their
// owner id.
std::size_t ThreadsOf(const App& app) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  std::size_t count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    count += entry.th32OwnerProcessID == app.process_id();
  }
  CloseHandle(snapshot);
  return count;
}

// Compares base module names ordinally and without regard to case. Returns false if the snapshot
// cannot be taken.
bool HasModuleLoaded(const App& app, std::wstring_view name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, app.process_id());
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry)) {
    found = CompareStringOrdinal(entry.szModule, -1, name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
  }
  CloseHandle(snapshot);
  return found;
}

// Two passes: the first asks for the byte count, the second converts into a string of that size.
// Characters with no code page 936 form become that code page's default character.
std::string ToProgramText(std::u16string_view text) {
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(936, 0, units, size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(936, 0, units, size, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace pinyin::e2e
