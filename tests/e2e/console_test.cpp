// pinyin-cli.exe in a console of its own, as a user at a Command Prompt meets it, under the
// code page a test is given (PINYIN_CODE_PAGE, set through the wrapper's PINYIN_LC_ALL):
// the screen shows the pinyin, a file name in Chinese and an error message as they are; a
// typed line is converted while the program still waits for more.
// Usage: console_tests PINYIN_CLI_EXE

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "process_start.h"

namespace {

std::wstring g_cli;

// A handle closed when it goes out of scope.
struct Handle {
  HANDLE value = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE && value != nullptr) CloseHandle(value);
  }
};

// A started program, ended if it still runs when it goes out of scope (a failed test).
struct Program {
  PROCESS_INFORMATION info{};
  ~Program() {
    if (info.hProcess) {
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
};

class ConsoleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
  }

  void SetUp() override {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    output_.value = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr);
    input_.value = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(output_.value, INVALID_HANDLE_VALUE);
    ASSERT_NE(input_.value, INVALID_HANDLE_VALUE);
    FlushConsoleInputBuffer(input_.value);
    // A clean screen, the cursor at the top.
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(output_.value, &info));
    DWORD written;
    FillConsoleOutputCharacterW(output_.value, L' ', info.dwSize.X * info.dwSize.Y, {0, 0}, &written);
    SetConsoleCursorPosition(output_.value, {0, 0});
  }

  // Starts pinyin-cli with `arguments`, the console as its standard handles.
  void Start(const std::wstring& arguments, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_.value;
    startup.hStdOutput = output_.value;
    startup.hStdError = output_.value;
    std::wstring command = L"\"" + g_cli + L"\" " + arguments;
    ASSERT_TRUE(StartProcess(command.data(), TRUE, 0, &startup, &process));
  }

  // What the screen shows, its lines joined by "\n", trailing blanks cut.
  std::wstring Screen() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(output_.value, &info);
    std::wstring screen;
    for (SHORT row = 0; row < info.dwSize.Y && row < 60; ++row) {
      std::wstring line(info.dwSize.X, L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(output_.value, line.data(), info.dwSize.X, {0, row}, &read);
      line.resize(read);
      line.erase(line.find_last_not_of(L' ') + 1);
      screen += line + L"\n";
    }
    return screen;
  }

  // Waits up to 20 s for the screen to show `text`.
  bool ScreenShows(const std::wstring& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::wstring::npos) return true;
      Sleep(100);
    }
    return false;
  }

  void Type(const std::wstring& keys) {
    for (wchar_t key : keys) {
      INPUT_RECORD records[2] = {};
      for (int k = 0; k < 2; ++k) {
        records[k].EventType = KEY_EVENT;
        records[k].Event.KeyEvent.bKeyDown = k == 0;
        records[k].Event.KeyEvent.wRepeatCount = 1;
        records[k].Event.KeyEvent.uChar.UnicodeChar = key;
        records[k].Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
      }
      DWORD written;
      ASSERT_TRUE(WriteConsoleInputW(input_.value, records, 2, &written));
    }
  }

  Handle output_, input_;
};

TEST_F(ConsoleTest, RunsUnderTheCodePageAsked) {
  const char* asked = std::getenv("PINYIN_CODE_PAGE");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(asked)));
}

// A file named in Chinese converts and its pinyin shows; a missing one is named right.
TEST_F(ConsoleTest, ShowsThePinyinAFileNameAndAnErrorAsTheyAre) {
  CreateDirectoryW(L"console files", nullptr);
  const wchar_t* name = L"console files\\文章.txt";
  {
    Handle file;
    file.value = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file.value, INVALID_HANDLE_VALUE) << "a file named in Chinese cannot be made: is the locale generated?";
    const char text[] = "行走在银行，Pokémon\n";
    DWORD written;
    ASSERT_TRUE(WriteFile(file.value, text, sizeof text - 1, &written, nullptr));
  }
  Program program;
  Start(L"\"console files\\文章.txt\" \"console files\\缺少的.txt\"", program.info);
  ASSERT_EQ(WaitForSingleObject(program.info.hProcess, 30000), WAIT_OBJECT_0);
  DWORD status = 0;
  GetExitCodeProcess(program.info.hProcess, &status);
  EXPECT_EQ(status, 1u) << "a missing file";
  const std::wstring screen = Screen();
  EXPECT_NE(screen.find(L"xíng zǒu zài yín háng ，Pokémon"), std::wstring::npos) << screen.c_str();
  EXPECT_NE(screen.find(L"pinyin-cli: console files\\缺少的.txt: No such file or directory"), std::wstring::npos);
  DeleteFileW(name);
}

// A typed line is converted at once; Ctrl+Z and Enter end the input.
TEST_F(ConsoleTest, ConvertsATypedLineWhileWaitingForMore) {
  Program program;
  Start(L"--tone=marks", program.info);
  Type(L"重新开始，绿色\r");
  EXPECT_TRUE(ScreenShows(L"chóng xīn kāi shǐ ，lǜ sè")) << Screen().c_str();
  EXPECT_EQ(WaitForSingleObject(program.info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "still waiting for more";
  Type(L"\x1A\r");
  ASSERT_EQ(WaitForSingleObject(program.info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD status = 1;
  GetExitCodeProcess(program.info.hProcess, &status);
  EXPECT_EQ(status, 0u);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count > 1) g_cli = arguments[count - 1];
  LocalFree(arguments);
  return RUN_ALL_TESTS();
}
