#pragma once

// Drives a running pinyin-lookup.exe from another process, through window messages and
// Win32 calls, as a test or a person at the keyboard would. The driver's texts are code
// page 936 bytes, like the program's.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "main_window.h"

namespace pinyin::e2e {

// Milliseconds. (<chrono> cannot be compiled for code page 936: it spells "µs".)
using Duration = DWORD;
using shell::ControlId;

// The path of pinyin-lookup.exe: beside the driver.
std::wstring ProgramPath();

// A steady clock in milliseconds.
double NowMs();

// How soon the program must end after its window is closed, whatever runs: "at once",
// with room for Wine's slowest start of the end.
constexpr Duration kEndsAtOnce = 3000;

// Polls `done` every few milliseconds until it holds or `timeout` has passed.
bool WaitUntil(const std::function<bool()>& done, Duration timeout = 10000);

// How App starts the program.
struct Start {
  // A hook of refuse_window_hook.dll, set on the program's main thread before it runs.
  const char* refusing_hook = nullptr;
  // Whether MainWindow must come (the test fails if it does not).
  bool expect_window = true;
};

// pinyin-lookup.exe, started in a job that kills it when the driver ends, however it ends.
class App {
 public:
  // Starts the program and, unless told otherwise, waits for MainWindow.
  explicit App(const Start& start = {});
  ~App();  // closes the window if it is still there, then ends the process
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  HWND window() const { return window_; }
  HWND control(ControlId id) const;
  DWORD process_id() const { return process_id_; }

  // A control's text in the driver's code page (936), whether it is empty (its length),
  // and its replacement (WM_SETTEXT).
  std::string Text(ControlId id) const;
  std::size_t TextLength(ControlId id) const;
  void SetText(ControlId id, std::string_view text) const;
  bool WaitForText(ControlId id, std::string_view expected, Duration timeout = 10000) const;

  // The same through the W calls: every character, whatever either side's code page.
  std::u16string UnicodeText(ControlId id) const;
  void SetUnicodeText(ControlId id, std::u16string_view text) const;
  bool WaitForUnicodeText(ControlId id, std::u16string_view expected, Duration timeout = 10000) const;

  // Clicks a button the way its click notification comes (posted: a command that opens a
  // message box would keep a sent one waiting).
  void Click(ControlId id) const;

  // Clicks a button and returns once its command has run: for commands that open no box.
  void ClickAndWait(ControlId id) const;

  // How long MainWindow takes to answer one message, in milliseconds.
  double AnswerTime() const;

  // The control that has the keyboard focus in the program's window thread.
  HWND Focus() const;
  bool WaitForFocus(ControlId id, Duration timeout = 5000) const;

  // Brings MainWindow to the front, so that synthesised input reaches it.
  void Activate() const;

  // A message box of the program's, or null when none is open.
  HWND MessageBoxWindow() const;
  HWND WaitForMessageBox(Duration timeout = 5000) const;

  // Closes MainWindow (WM_CLOSE) and waits up to kEndsAtOnce for the process to end: true
  // when it did; `box_seen` tells whether a message box of the program's showed meanwhile.
  bool CloseAndWaitForTheEnd(bool& box_seen) const;

  // The process's exit code once it has ended within `timeout`; STILL_ACTIVE otherwise.
  DWORD WaitForExit(Duration timeout = 10000) const;
  bool Running() const;

  HANDLE process() const { return process_; }

 private:
  HANDLE job_ = nullptr;
  HMODULE hook_module_ = nullptr;
  HHOOK hook_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD process_id_ = 0;
  HWND window_ = nullptr;
};

// Synthesised keyboard input: each key pressed with the modifiers held, then released.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});

// A left click at a point in a window's client area, through the real mouse input.
void ClickAt(HWND window, int x, int y);

// Presses the left button at (x, y) in the input box until the box has taken a press: under
// Wine a press synthesised right after the window comes to the front is now and then never
// delivered. The caret is put at the end first (away from x, y); a press the box took moves
// it, or the box was emptied before it. A press again goes 10 pixels further, never a
// double click. Returns whether the box took one.
bool PressInTheInputBox(const App& app, int x, int y);

// The clipboard's text in the driver's code page, or nothing when it holds none; and its
// replacement by CF_TEXT.
bool ReadClipboardText(std::string& text);
bool PlaceClipboardText(std::string_view text);

// The clipboard's CF_UNICODETEXT, or nothing; and its replacement by CF_UNICODETEXT.
bool ReadClipboardUnicode(std::u16string& text);
bool PlaceClipboardUnicode(std::u16string_view text);

// A window's text and a dialog item's, through the W calls.
std::u16string WindowUnicodeText(HWND window);

// Holds the clipboard open with a window of the driver's own, as another program would.
class ClipboardHolder {
 public:
  ClipboardHolder();
  ~ClipboardHolder();
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  bool holding() const { return holding_; }

 private:
  HWND owner_;
  bool holding_;
};

// What a process holds: its handles (from the system's handle table: Wine gives no
// count for another process through GetProcessHandleCount) and its private bytes (Wine
// fills the commit charge, not PrivateUsage; on Windows the two are the same).
struct ProcessFigures {
  std::size_t handles = 0;
  double private_mb = 0;
  double working_set_mb = 0;
};
ProcessFigures Figures(const App& app);

// The number of the program's threads.
std::size_t ThreadsOf(const App& app);

// Whether the program has the module `name` (such as L"jscript.dll") loaded.
bool HasModuleLoaded(const App& app, std::wstring_view name);

// The program's text for a UTF-16 string (code page 936).
std::string ToProgramText(std::u16string_view text);

}  // namespace pinyin::e2e
