// pinyin-lookup.exe end to end: each test starts the program, drives it as a user would
// (keys, mouse, clicks, the clipboard) and checks what the window shows.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app_driver.h"
#include "version.h"

namespace pinyin::e2e {
namespace {

using namespace shell;

// A long input, `times` copies of `text`, and what the window must show for it.
struct Sample {
  // The input and the text the window must show for it, both in the program's text as App's Text
  // and SetText use it.
  std::string input, expected;
};
// Each copy's pinyin is simply appended, so a copy must convert the same whatever stands before
// it; for example, Repeated("中国", "zhōng guó ", 2) gives the input "中国中国" and expects "zhōng guó
// zhōng guó ".
Sample Repeated(std::string_view text, std::string_view pinyin, int times) {
  Sample sample;
  for (int i = 0; i < times; ++i) {
    sample.input += text;
    sample.expected += pinyin;
  }
  return sample;
}

// ---- MainWindow as it starts ----

TEST(MainWindow, IconGroupHoldsItsThreeSizes) {
  // Loaded as a data file, so only its resources are read and none of its code runs.
  HMODULE program = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(LoadImageA(program, "DEFAULT_ICON", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    // GetIconInfo hands back two bitmaps the caller must delete, which is why both are deleted
    // below along with the icon.
    GetIconInfo(icon, &info);
    BITMAP colour{};
    GetObject(info.hbmColor, sizeof colour, &colour);
    // Only the colour bitmap's width is held to the size asked for.
    EXPECT_EQ(colour.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(program);
}

// A version string of a program's version resource, from its Chinese or English block.
std::wstring VersionString(const std::wstring& program, const wchar_t* block, const wchar_t* name) {
  // Every failure, whether there is no resource, it cannot be read, or the string is missing,
  // yields an empty string, which the checks that follow then reject.
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  if (info.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(info.size()), info.data())) return {};
  const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  // The length is not used; the value is read up to its terminator.
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return {};
  // The std::wstring is built here, while `info`, into which `value` points, is still alive.
  return value;
}

TEST(Programs, CarryTheirVersion) {
  // Each byte of PINYIN_VERSION becomes one wide character, which matches for a version string in
  // ASCII.
  const std::wstring version(PINYIN_VERSION, PINYIN_VERSION + std::strlen(PINYIN_VERSION));
  // Keeps the trailing separator, so a file name can be appended directly; a path with no
  // separator gives find_last_of npos, npos + 1 is 0, and the directory is empty.
  const std::wstring directory = ProgramPath().substr(0, ProgramPath().find_last_of(L"\\/") + 1);
  for (const wchar_t* file : {L"pinyin-lookup.exe", L"pinyin-cli.exe"}) {
    for (const wchar_t* block : {L"080404B0", L"040904B0"}) {
      SCOPED_TRACE(testing::Message() << file << " " << block);
      const std::wstring program = directory + file;
      EXPECT_EQ(VersionString(program, block, L"ProductVersion"), version);
      EXPECT_EQ(VersionString(program, block, L"FileVersion"), version);
      EXPECT_EQ(VersionString(program, block, L"OriginalFilename"), file);
      // InternalName is stored without the ".exe" that OriginalFilename carries.
      EXPECT_EQ(VersionString(program, block, L"InternalName") + L".exe", file);
      EXPECT_NE(VersionString(program, block, L"ProductName"), L"");
      EXPECT_NE(VersionString(program, block, L"FileDescription"), L"");
      EXPECT_NE(VersionString(program, block, L"LegalCopyright").find(L"pinyin-lookup authors"), std::wstring::npos);
    }
  }
}

TEST(MainWindow, ManifestRunsAsInvokerOnWindows7To11WithClassicControls) {
  HMODULE program = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  // The manifest of an executable is resource 1 of that type.
  HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr);
  // The resource has no terminator, so its size is passed explicitly; the copy is made before
  // FreeLibrary releases the module that holds it.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, resource))),
                             SizeofResource(program, resource));
  FreeLibrary(program);
  EXPECT_NE(manifest.find(R"(requestedExecutionLevel level="asInvoker")"), std::string::npos);
  for (const char* windows : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                              "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(manifest.find(windows), std::string::npos) << windows;
  }
  // Neither a dependency naming Common-Controls nor any dpiAware setting may appear.
  EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
  EXPECT_EQ(manifest.find("dpiAware"), std::string::npos);
}

TEST(MainWindow, HasItsCaptionSizePositionAndStyles) {
  App app;
  char caption[64] = {};
  GetWindowTextA(app.window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "拼音字典查询工具");

  RECT outer;
  GetWindowRect(app.window(), &outer);
  // The outer size, including frame and caption, is 430 by 272.
  EXPECT_EQ(outer.right - outer.left, 430);
  EXPECT_EQ(outer.bottom - outer.top, 272);
  // Centred with integer halving: on a screen 1024 wide, (1024 - 430) / 2 = 297.
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 430) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 272) / 2);

  const LONG style = GetWindowLongA(app.window(), GWL_STYLE);
  const LONG wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE;
  // Each wanted bit must be set; other bits may be present too.
  EXPECT_EQ(style & wanted, wanted);
  // No resizing frame, no maximize box, and the window is neither disabled nor minimized or
  // maximized at start.
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE), 0);
  EXPECT_EQ(GetWindowLongA(app.window(), GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
  EXPECT_EQ(GetWindow(app.window(), GW_OWNER), nullptr);
  EXPECT_EQ(GetMenu(app.window()), nullptr);

  // Wine passes no WM_GETICON between processes: shell_test checks the icons set.
}

// One row of the expected layout, read by HasItsSixControls.
struct ControlRow {
  ControlId id;
  const char* class_name;
  LONG style;  // the bits it must have; the system may add others
  LONG ex_style;
  RECT in_window;  // left, top, right, bottom in MainWindow's client area
  const char* text;
};

// The style bits shared by both edit boxes.
constexpr LONG kEdit =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;
constexpr LONG kButton = BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;

// The buttons are checked for push-button style as every id from kLookupButton up, so these three
// rows must hold the highest ids.
const ControlRow kControlRows[] = {
    {kGroupBox, "Button", BS_GROUPBOX | WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0, {8, 8, 416, 240}, "拼音字典"},
    {kInputBox, "Edit", kEdit, WS_EX_CLIENTEDGE, {17, 27, 401, 107}, "请把你需要查询的内容粘贴在这里。"},
    {kResultBox,
     "Edit",
     kEdit,
     WS_EX_CLIENTEDGE,
     {16, 149, 401, 229},
     "工具简介：\r\n根据你所输入的中文，输出相应的拼音。"},
    {kLookupButton, "Button", kButton, 0, {17, 115, 97, 139}, "查拼音"},
    {kCopyButton, "Button", kButton, 0, {113, 115, 193, 139}, "复制"},
    {kClearResultButton, "Button", kButton, 0, {209, 115, 289, 139}, "清空结果"},
};

TEST(MainWindow, HasItsSixControls) {
  App app;
  for (const ControlRow& row : kControlRows) {
    SCOPED_TRACE(row.text);
    HWND control = app.control(row.id);
    ASSERT_NE(control, nullptr);
    char class_name[32] = {};
    GetClassNameA(control, class_name, sizeof class_name);
    EXPECT_STRCASEEQ(class_name, row.class_name);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    EXPECT_EQ(style & row.style, row.style);
    // For edit boxes the mask keeps these bits, which must all be clear; for the others it is 0,
    // because on a button or group box the same bit values mean button styles.
    EXPECT_EQ(style & (ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_AUTOHSCROLL | WS_HSCROLL) &
                  (row.id == kInputBox || row.id == kResultBox ? ~0L : 0L),
              0);
    if (row.id >= kLookupButton) {
      // The low four bits hold the button type: BS_PUSHBUTTON and not BS_DEFPUSHBUTTON.
      EXPECT_EQ(style & 0x0F, BS_PUSHBUTTON);  // no default button
    }
    if (row.id == kGroupBox) {
      EXPECT_EQ(style & WS_TABSTOP, 0);
    }
    EXPECT_EQ(GetWindowLongA(control, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), row.ex_style);
    // The group box is a child of the main window, and the other five controls are children of the
    // group box.
    EXPECT_EQ(GetParent(control), row.id == kGroupBox ? app.window() : app.control(kGroupBox));

    RECT rect;
    GetWindowRect(control, &rect);
    // Converts the two screen points of the RECT into the main window's client coordinates, which
    // is how in_window is given.
    MapWindowPoints(nullptr, app.window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, row.in_window.left);
    EXPECT_EQ(rect.top, row.in_window.top);
    EXPECT_EQ(rect.right, row.in_window.right);
    EXPECT_EQ(rect.bottom, row.in_window.bottom);
    EXPECT_EQ(app.Text(row.id), row.text);
    EXPECT_TRUE(IsWindowEnabled(control));
    if (row.id == kInputBox || row.id == kResultBox) {
      // The system's maximum, not the 30,000 characters an edit box takes by default.
      EXPECT_GE(static_cast<DWORD>(SendMessageA(control, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
    }
  }
}

TEST(MainWindow, StartsWithTheFocusAndCaretAtTheStartOfTheInputBox) {
  App app;
  EXPECT_TRUE(app.WaitForFocus(kInputBox));
  // Starts at 1 so that a message left unanswered cannot pass as a caret at 0.
  DWORD start = 1, end = 1;
  SendMessageA(app.control(kInputBox), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
}

// ---- A start that fails ----

TEST(Start, AWindowThatCannotBeCreatedEndsInTheErrorBoxAndExitCodeMinusOne) {
  for (const char* refused : {"RefuseMainWindow", "RefuseResultBox"}) {
    SCOPED_TRACE(refused);
    // A fresh App is started for each hook, told that no main window is to be expected.
    App app({.refusing_hook = refused, .expect_window = false});
    HWND box = app.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_NE(WindowUnicodeText(GetDlgItem(box, 0xFFFF)).find(u"启动窗口"), std::u16string::npos);
    // The box's item 1088 is read with STM_GETICON, and an error box must carry an icon there.
    HWND icon = GetDlgItem(box, 1088);
    EXPECT_TRUE(icon && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0) != 0) << "no error icon";
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    // After 300 ms it must still be running: the program waits for the box to be answered before
    // it ends.
    EXPECT_EQ(app.WaitForExit(300), STILL_ACTIVE) << "ended before the box was answered";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // The exit code -1, seen as an unsigned DWORD.
    EXPECT_EQ(app.WaitForExit(), 0xFFFFFFFFu);
  }
}

// ---- Keys ----

TEST(Keys, TabAndShiftTabMoveTheFocusInTabOrderAndTypeNothing) {
  App app;
  app.Activate();
  ASSERT_TRUE(app.WaitForFocus(kInputBox));
  // Taken before the Tab presses, to show afterwards that they typed nothing into either box.
  const std::string input = app.Text(kInputBox), result = app.Text(kResultBox);
  // The group box has no WS_TABSTOP and is skipped, and after the last button the focus wraps back
  // to the input box.
  for (ControlId next : {kResultBox, kLookupButton, kCopyButton, kClearResultButton, kInputBox}) {
    PressKey(VK_TAB);
    EXPECT_TRUE(app.WaitForFocus(next)) << "Tab to control " << next;
  }
  for (ControlId previous : {kClearResultButton, kCopyButton, kLookupButton, kResultBox, kInputBox}) {
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(app.WaitForFocus(previous)) << "Shift+Tab to control " << previous;
  }
  EXPECT_EQ(app.Text(kInputBox), input);
  EXPECT_EQ(app.Text(kResultBox), result);
}

TEST(Keys, EnterInAnEditBoxStartsANewLine) {
  App app;
  app.Activate();
  ASSERT_TRUE(app.WaitForFocus(kInputBox));
  PressKey(VK_RETURN);
  // The caret starts at 0, so the new line goes in front of the prompt.
  EXPECT_TRUE(app.WaitForText(kInputBox, "\r\n请把你需要查询的内容粘贴在这里。"));
  EXPECT_TRUE(app.WaitForFocus(kInputBox));
}

TEST(Keys, EscClosesTheWindowWithExitCodeZeroButShiftEscDoesNot) {
  App app;
  app.Activate();
  ASSERT_TRUE(app.WaitForFocus(kInputBox));
  PressKey(VK_ESCAPE, {VK_SHIFT});
  // A key typed after it lands in the box: Shift+Esc has been handled, and did not close.
  PressKey('A');
  // 'A' is pressed without Shift, so the box receives a lowercase "a".
  EXPECT_TRUE(app.WaitForText(kInputBox, "a请把你需要查询的内容粘贴在这里。"));
  EXPECT_TRUE(app.Running());
  PressKey(VK_ESCAPE);
  EXPECT_EQ(app.WaitForExit(), 0u);
}

TEST(Keys, FocusComesBackToTheControlThatHadItAfterSwitchingAway) {
  App app;
  app.Activate();
  ASSERT_TRUE(app.WaitForFocus(kInputBox));
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  // Two Tabs from the input box pass the result box and land on the Look-up button.
  ASSERT_TRUE(app.WaitForFocus(kLookupButton));
  // Another program comes to the front, then MainWindow again.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }, 2000));
  app.Activate();
  EXPECT_TRUE(app.WaitForFocus(kLookupButton));
  DestroyWindow(other);
}

// ---- Look-up ----

TEST(LookUp, ConvertsTheInputIntoTheResultBox) {
  App app;
  app.SetText(kInputBox, "中国");
  app.Click(kLookupButton);
  EXPECT_TRUE(app.WaitForText(kResultBox, "zhōng guó "));
  app.SetText(kInputBox, "你好，世界！\r\n第3章。");
  app.Click(kLookupButton);
  // Each head is followed by a space, while punctuation, the line break and the digit are kept as
  // they are: "第3章。" becomes "dì 3zhāng 。", with no space inserted after the 3.
  EXPECT_TRUE(app.WaitForText(kResultBox, "nǐ hǎo ，shì jiè ！\r\ndì 3zhāng 。"));
}

// The window converts through the Script Control and its JScript engine, which the
// program loads for a lookup and not before (the engine only while it runs): the same
// output from the program's own routine would not show that.
TEST(LookUp, GoesThroughTheScriptControlsJScript) {
  App app;
  // Before any lookup, neither module is loaded.
  EXPECT_FALSE(HasModuleLoaded(app, L"msscript.ocx"));
  EXPECT_FALSE(HasModuleLoaded(app, L"jscript.dll"));
  // A thousand copies, 2,000 characters, make the lookup last long enough for jscript.dll to be
  // seen while it runs.
  const auto [input, expected] = Repeated("中国", "zhōng guó ", 1000);
  app.SetText(kInputBox, input);
  app.SetText(kResultBox, "");
  app.Click(kLookupButton);
  bool engine_seen = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        // The check runs on every round of the wait and a sighting is kept, since the engine need
        // not remain loaded once the lookup is over.
        engine_seen = engine_seen || HasModuleLoaded(app, L"jscript.dll");
        // The result box was emptied above, so any length at all means the lookup's result has
        // been set.
        return app.TextLength(kResultBox) != 0;
      },
      30000));
  EXPECT_EQ(app.Text(kResultBox), expected);
  EXPECT_TRUE(engine_seen) << "no JScript engine during the lookup";
  // The Script Control is still loaded after the lookup.
  EXPECT_TRUE(HasModuleLoaded(app, L"msscript.ocx"));
}

TEST(LookUp, AnEmptyInputEmptiesTheResult) {
  App app;
  app.SetText(kInputBox, "");
  app.Click(kLookupButton);
  EXPECT_TRUE(app.WaitForText(kResultBox, ""));
}

// (Which text a lookup reads, and that every press starts one, shell_test shows in-process,
// where the test decides when the lookup's read is answered.)
TEST(LookUp, SeveralPressesAtOnceEndWithTheResult) {
  App app;
  app.SetText(kInputBox, "拼音字典");
  // Counted before the presses: the lookups have all ended once the count falls back to this.
  const std::size_t threads_before = ThreadsOf(app);
  for (int i = 0; i < 8; ++i) app.Click(kLookupButton);
  EXPECT_TRUE(app.WaitForText(kResultBox, "pīn yīn zì diǎn "));
  EXPECT_TRUE(WaitUntil([&] { return ThreadsOf(app) <= threads_before; })) << "lookups still running";
  EXPECT_EQ(app.Text(kResultBox), "pīn yīn zì diǎn ");
}

TEST(LookUp, ClearResultWhileALookupRunsIsFollowedByTheLookupsResult) {
  App app;
  // Two thousand copies keep the lookup running when Clear result is clicked, so the result
  // arrives after the clearing.
  const auto [input, expected] = Repeated("中国", "zhōng guó ", 2000);
  app.SetText(kInputBox, input);
  app.Click(kLookupButton);
  app.Click(kClearResultButton);
  EXPECT_TRUE(app.WaitForText(kResultBox, expected, 20000));
}

// Three lookups of 100,000 characters take many seconds (one alone: 20 s under Wine);
// the program must end within kEndsAtOnce of the close. (The text has line breaks: an
// edit box under Wine takes a long single line slowly.)
TEST(LookUp, ClosingWhileALookupRunsEndsAtOnceWithExitCodeZeroAndNoBox) {
  App app;
  std::string input;
  // 50,000 rounds give 100,000 characters, with a line break after every 40th round (i = 39, 79,
  // …), that is, 1,250 lines of 80 characters.
  for (int i = 0; i < 50000; ++i) input += i % 40 == 39 ? "拼音\r\n" : "拼音";
  app.SetText(kInputBox, input);
  const std::size_t threads_before = ThreadsOf(app);
  for (int i = 0; i < 3; ++i) app.Click(kLookupButton);
  // Closing only once three extra threads exist makes sure the close falls in the middle of the
  // lookups.
  ASSERT_TRUE(WaitUntil([&] { return ThreadsOf(app) >= threads_before + 3; })) << "the lookups did not start";
  bool box_seen = false;
  const bool ended = app.CloseAndWaitForTheEnd(box_seen);
  EXPECT_TRUE(ended) << "still running " << kEndsAtOnce << " ms after the close";
  EXPECT_FALSE(box_seen);
  // The program has already ended, so its exit code is read without waiting.
  EXPECT_EQ(app.WaitForExit(0), 0u);
}

// ---- Copy and Clear result ----

TEST(Copy, PutsTheResultOnTheClipboardAndConfirmsInATaskModalBox) {
  App app;
  app.SetText(kInputBox, "中国");
  app.Click(kLookupButton);
  ASSERT_TRUE(app.WaitForText(kResultBox, "zhōng guó "));
  app.Click(kCopyButton);
  HWND box = app.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  std::string copied;
  // Read while the box is still open: the clipboard has already been set by then.
  EXPECT_TRUE(ReadClipboardText(copied));
  EXPECT_EQ(copied, "zhōng guó ");

  char title[32] = {}, text[64] = {};
  GetWindowTextA(box, title, sizeof title);
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  EXPECT_STREQ(title, "提示");
  EXPECT_STREQ(text, "复制成功!");
  HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(IsWindowVisible(ok));
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
  HWND icon = GetDlgItem(box, 1088);
  // Unlike the error box, the confirmation shows no icon, whether the item is absent, hidden or
  // empty.
  EXPECT_TRUE(icon == nullptr || !IsWindowVisible(icon) || SendMessageA(icon, STM_GETICON, 0, 0) == 0);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  // Task modal: the main window is disabled for as long as the box is open.
  EXPECT_FALSE(IsWindowEnabled(app.window()));

  PostMessageA(ok, BM_CLICK, 0, 0);
  // Answering the box must close it and also enable the main window again.
  EXPECT_TRUE(WaitUntil([&] { return app.MessageBoxWindow() == nullptr && IsWindowEnabled(app.window()); }));
}

TEST(Copy, CopiesTheInitialDescriptionWithItsLineBreak) {
  App app;
  app.Click(kCopyButton);
  HWND box = app.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  std::string copied;
  EXPECT_TRUE(ReadClipboardText(copied));
  // The line break is copied as "\r\n".
  EXPECT_EQ(copied, "工具简介：\r\n根据你所输入的中文，输出相应的拼音。");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(Copy, ShowsNoBoxForAResultOfNoneOrOneByte) {
  App app;
  for (const char* result : {"", "a", "中"}) {
    SCOPED_TRACE(result);
    PlaceClipboardText("before");
    app.SetText(kResultBox, result);
    // Only a result longer than one byte brings the box: "" and "a" do not, while "中" takes more
    // than one byte.
    const bool confirmed = std::strlen(result) > 1;
    if (confirmed) {
      app.Click(kCopyButton);
    } else {
      // ClickAndWait is used only where no box opens, so the absence of a box is checked after the
      // click has been handled.
      app.ClickAndWait(kCopyButton);
    }
    HWND box = confirmed ? app.WaitForMessageBox() : app.MessageBoxWindow();
    EXPECT_EQ(box != nullptr, confirmed);
    std::string copied;
    EXPECT_TRUE(ReadClipboardText(copied));
    // The clipboard takes the result even when no box follows, so "" leaves it empty and replaces
    // "before".
    EXPECT_EQ(copied, result);
    if (box) {
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      ASSERT_TRUE(WaitUntil([&] { return app.MessageBoxWindow() == nullptr; }));
    }
  }
}

// While the confirmation is open, the window's thread runs the box's loop: a lookup that
// ends then still sets its result, and the box stays open.
TEST(Copy, ALookupEndingWhileTheConfirmationIsOpenStillSetsItsResult) {
  App app;
  const auto [input, expected] = Repeated("中国\r\n", "zhōng guó \r\n", 2000);
  app.SetText(kInputBox, input);
  const std::string before = app.Text(kResultBox);
  app.Click(kLookupButton);
  app.Click(kCopyButton);
  HWND box = app.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  // If the lookup had already finished, the test would show nothing, so it stops here.
  ASSERT_EQ(app.Text(kResultBox), before) << "the lookup ended before the box opened";
  EXPECT_TRUE(app.WaitForText(kResultBox, expected, 60000));
  // The same box is still open after the result has been set.
  EXPECT_EQ(app.MessageBoxWindow(), box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return app.MessageBoxWindow() == nullptr; }));
}

TEST(Copy, ChangesNothingWhileAnotherProgramHoldsTheClipboard) {
  App app;
  ASSERT_TRUE(PlaceClipboardText("before"));
  {
    // The clipboard stays held for the whole block, so the copy meets it taken.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.holding());
    app.ClickAndWait(kCopyButton);
    EXPECT_EQ(app.MessageBoxWindow(), nullptr);
  }
  std::string copied;
  EXPECT_TRUE(ReadClipboardText(copied));
  // The failed copy left the clipboard's earlier content in place.
  EXPECT_EQ(copied, "before");
  // The result box was not touched by the failed copy.
  EXPECT_NE(app.Text(kResultBox), "");
}

TEST(ClearResult, EmptiesTheResultBox) {
  App app;
  app.Click(kClearResultButton);
  EXPECT_TRUE(app.WaitForText(kResultBox, ""));
  // A second press on an already empty box keeps it empty and opens no box.
  app.ClickAndWait(kClearResultButton);
  EXPECT_EQ(app.Text(kResultBox), "");
  EXPECT_EQ(app.MessageBoxWindow(), nullptr);
}

// ---- The left mouse button in the input box ----

TEST(InputPress, EmptiesTheBoxWhileItHoldsItsPrompt) {
  App app;
  app.Activate();
  // The prompt is still in the box, so this press empties it.
  ASSERT_TRUE(PressInTheInputBox(app, 20, 10));
  EXPECT_EQ(app.Text(kInputBox), "");
  EXPECT_TRUE(app.WaitForFocus(kInputBox));
}

// Selects the whole input, then presses in it: once the selection is gone, the box has
// taken the press, and the program's rule has run before it.
template <class Press>
bool PressAndWaitForTheBox(const App& app, Press press) {
  // Positions are packed into 16-bit words below, which is enough for the short texts used here.
  HWND input = app.control(kInputBox);
  SendMessageA(input, EM_SETSEL, 0, -1);
  press();
  return WaitUntil([&] {
    const DWORD selection = static_cast<DWORD>(SendMessageA(input, EM_GETSEL, 0, 0));
    // Start equal to end means the selection has collapsed into a caret.
    return LOWORD(selection) == HIWORD(selection);
  });
}

TEST(InputPress, KeepsTheUsersOwnText) {
  App app;
  app.Activate();
  const char* text = "我把一篇很长的文章粘贴在这里。";
  app.SetText(kInputBox, text);
  ASSERT_TRUE(PressInTheInputBox(app, 20, 10));
  EXPECT_EQ(app.Text(kInputBox), text);
  ASSERT_TRUE(PressAndWaitForTheBox(app, [&] {
    // Posted at 30,10, away from the first press, on the user's own text.
    PostMessageA(app.control(kInputBox), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    PostMessageA(app.control(kInputBox), WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
  }));
  EXPECT_EQ(app.Text(kInputBox), text);
  // A prompt with anything added is the user's text too.
  app.SetText(kInputBox, "请把你需要查询的内容粘贴在这里。中");
  // Elsewhere than the first click, which a second one there would make a double click.
  ASSERT_TRUE(PressInTheInputBox(app, 100, 10));
  EXPECT_EQ(app.Text(kInputBox), "请把你需要查询的内容粘贴在这里。中");
}

TEST(InputPress, APasteRightAfterThePressLeavesExactlyThePastedText) {
  App app;
  app.Activate();
  ASSERT_TRUE(PlaceClipboardText("粘贴的内容"));
  ASSERT_TRUE(PressInTheInputBox(app, 20, 10));
  ASSERT_EQ(app.Text(kInputBox), "");
  PressKey('V', {VK_CONTROL});
  EXPECT_TRUE(app.WaitForText(kInputBox, "粘贴的内容"));
}

TEST(InputPress, ARightPressOrFocusByKeyboardLeavesThePrompt) {
  App app;
  app.Activate();
  // A right press is posted onto the prompt.
  PostMessageA(app.control(kInputBox), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
  PostMessageA(app.control(kInputBox), WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
  PressKey(VK_ESCAPE, {VK_SHIFT});  // closes the context menu, if one opened
  PressKey(VK_TAB);
  // Tab and then Shift+Tab bring the focus back to the input box by keyboard alone.
  PressKey(VK_TAB, {VK_SHIFT});
  // The keys come after the posted presses: with the focus back, all have been handled.
  ASSERT_TRUE(app.WaitForFocus(kInputBox));
  // The prompt stays, because neither a right press nor focus by keyboard clears it.
  EXPECT_EQ(app.Text(kInputBox), "请把你需要查询的内容粘贴在这里。");
}

}  // namespace
}  // namespace pinyin::e2e
