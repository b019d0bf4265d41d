// MainWindow inside the test's own process: what another process cannot see under Wine
// (the icons it holds), the rules applied before a message is dispatched, and lookups
// whose every step the test controls: a lookup thread reaches the boxes only through the
// window's thread, so until the test lets messages flow, each lookup waits in its read.

#include <gtest/gtest.h>
#include <windows.h>
// tlhelp32.h needs windows.h before it.
#include <tlhelp32.h>

#include <functional>
#include <sstream>
#include <string>

#include "control_text.h"
#include "fatal_error.h"
#include "main_window.h"
#include "pinyin_index.h"

namespace pinyin::shell {
namespace {

class MainWindowInProcess : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateMainWindow(GetModuleHandleA(nullptr), icons_);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    DestroyIcon(icons_.big_icon);
    DestroyIcon(icons_.small_icon);
  }

  // Lets the window handle what is queued.
  void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!PreDispatch(window_, message)) DispatchMessageA(&message);
    }
  }

  // Lets messages flow until `done` holds, for at most 30 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 30000;
    while (!done()) {
      if (GetTickCount64() > end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
    return true;
  }

  // A click on a button, as the user makes it; returns once the command has run.
  void Click(ControlId button) { SendMessageA(ControlWindow(window_, button), BM_CLICK, 0, 0); }

  HWND window_ = nullptr;
  WindowIcons icons_;
};

std::size_t ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  std::size_t count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    count += entry.th32OwnerProcessID == GetCurrentProcessId();
  }
  CloseHandle(snapshot);
  return count;
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP colour{};
  GetObject(info.hbmColor, sizeof colour, &colour);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return colour.bmWidth;
}

TEST_F(MainWindowInProcess, HoldsTheProgramsIconAtBothSizes) {
  const auto big = reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_BIG, 0));
  const auto small_icon = reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_SMALL, 0));
  EXPECT_EQ(big, icons_.big_icon);
  EXPECT_EQ(small_icon, icons_.small_icon);
  EXPECT_EQ(IconWidth(big), 32);
  EXPECT_EQ(IconWidth(small_icon), 16);
}

TEST_F(MainWindowInProcess, ControlsUseTheDefaultGuiFont) {
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  for (const ControlLayout& control : kControls) {
    EXPECT_EQ(static_cast<WPARAM>(SendMessageA(ControlWindow(window_, control.id), WM_GETFONT, 0, 0)), font)
        << control.id;
  }
}

TEST_F(MainWindowInProcess, EditBoxesAreBlackOnWhiteAndTheGroupCaptionBlack) {
  HDC dc = GetDC(window_);
  for (ControlId id : {kInputBox, kResultBox}) {
    SetTextColor(dc, RGB(1, 2, 3));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(ControlWindow(window_, kGroupBox), WM_CTLCOLOREDIT,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(ControlWindow(window_, id))));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    LOGBRUSH fill{};
    GetObject(brush, sizeof fill, &fill);
    EXPECT_EQ(fill.lbColor, RGB(255, 255, 255));
  }
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageA(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(ControlWindow(window_, kGroupBox)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  ReleaseDC(window_, dc);
}

TEST_F(MainWindowInProcess, ALeftPressEmptiesTheInputOnlyWhileItHoldsThePrompt) {
  HWND input = ControlWindow(window_, kInputBox);
  struct Row {
    const char* before;
    const char* after;
  } rows[] = {
      {kInputPrompt, ""},
      {"中国", "中国"},
      {"", ""},
      {"请把你需要查询的内容粘贴在这里", "请把你需要查询的内容粘贴在这里"},
  };
  for (const Row& row : rows) {
    WriteControlText(window_, kInputBox, row.before);
    const MSG press{input, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
    EXPECT_FALSE(PreDispatch(window_, press));  // the press still reaches the box
    EXPECT_EQ(ReadControlText(window_, kInputBox), row.after);
  }
}

// The press starts the lookup; the text is changed before any message flows, so the
// lookup can only read the new one. A click handler that read the box itself would
// convert the old.
TEST_F(MainWindowInProcess, ALookupConvertsWhatTheInputHoldsWhenItsThreadReadsIt) {
  const std::string initial = ReadControlText(window_, kResultBox);
  WriteControlText(window_, kInputBox, "中国");
  Click(kLookupButton);
  WriteControlText(window_, kInputBox, "你好");
  EXPECT_TRUE(PumpUntil([&] { return ReadControlText(window_, kResultBox) != initial; }));
  EXPECT_EQ(ReadControlText(window_, kResultBox), "nǐ hǎo ");
}

// Five presses, and five lookup threads at once: none can have ended, each waits for this
// thread to answer its read. A busy flag that dropped presses would show one.
TEST_F(MainWindowInProcess, EveryPressStartsALookupOfItsOwn) {
  WriteControlText(window_, kInputBox, "拼音");
  const std::size_t before = ThreadsOfThisProcess();
  for (int i = 0; i < 5; ++i) Click(kLookupButton);
  EXPECT_GE(ThreadsOfThisProcess(), before + 5);
  EXPECT_TRUE(PumpUntil([&] { return ReadControlText(window_, kResultBox) == "pīn yīn "; }));
  EXPECT_TRUE(PumpUntil([&] { return ThreadsOfThisProcess() <= before; })) << "lookups still running";
}

TEST_F(MainWindowInProcess, WritesAfterTheWindowsEndDoNothing) {
  DestroyWindow(window_);
  HWND gone = window_;
  window_ = nullptr;
  WriteControlText(gone, kResultBox, "x");
  EXPECT_EQ(ReadControlText(gone, kInputBox), "");
}

// The window's font must draw every character a result can hold. A font that has a glyph
// without an outline draws a blank, and font linking does not step in for it: under Wine
// the first font that claims code page 936 did so for ǎ ǐ ǒ ǔ ǚ ǜ.
TEST(WindowFont, DrawsEveryToneMarkedVowelAndEveryHead) {
  std::u16string characters = u"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜ";
  for (char32_t c = kFirstHead; c <= kLastHead; ++c) {
    if (ReadingNumber(c) != 0) characters += static_cast<char16_t>(c);
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  std::u16string blank;
  for (char16_t c : characters) {
    GLYPHMETRICS metrics{};
    const DWORD bytes = GetGlyphOutlineW(dc, c, GGO_BITMAP, &metrics, 0, nullptr, &identity);
    if (bytes == 0 || bytes == GDI_ERROR) blank += c;
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  std::ostringstream first;
  for (std::size_t i = 0; i < blank.size() && i < 8; ++i) first << " U+" << std::hex << static_cast<int>(blank[i]);
  EXPECT_TRUE(blank.empty()) << blank.size() << " of " << characters.size() << " drawn empty:" << first.str();
}

// Answers the error box of ReportFatalError from inside the dying process: ends the process
// with exit code 2 when the box is not as it should be, else presses its OK button.
DWORD WINAPI AnswerErrorBox(void*) {
  for (int tries = 0; tries < 1000; ++tries) {
    HWND box = FindWindowA("#32770", kCaption);
    if (box) {
      char text[256] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      HWND icon = GetDlgItem(box, 1088);
      const bool as_it_should_be = std::string_view(text).find("启动窗口") != std::string_view::npos &&
                                   GetWindow(box, GW_OWNER) == nullptr && GetDlgItem(box, IDOK) != nullptr &&
                                   GetDlgItem(box, IDCANCEL) == nullptr && icon != nullptr && IsWindowVisible(icon) &&
                                   SendMessageA(icon, STM_GETICON, 0, 0) != 0;
      if (!as_it_should_be) ExitProcess(2);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(10);
  }
  ExitProcess(3);
}

TEST(ReportFatalErrorDeathTest, ShowsAnErrorBoxThenEndsWithExitCodeMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CloseHandle(CreateThread(nullptr, 0, AnswerErrorBox, nullptr, 0, nullptr));
        ReportFatalError("无法创建启动窗口“拼音字典查询工具”。");
      },
      testing::ExitedWithCode(-1), "");
}

}  // namespace
}  // namespace pinyin::shell
