// pinyin-lookup.exe on a Windows of another language. ctest runs these tests once under
// each of four locales (PINYIN_LC_ALL), which under Wine set the system's ANSI code page as
// a Windows of that language has it: Chinese (PRC) 936, English 1252, Japanese 932,
// Chinese (Taiwan) 950 (PINYIN_CODE_PAGE). In each, the window's own texts read right, and
// every character put in comes out converted or kept: typed in through the W calls,
// pasted from the clipboard, and copied back. The driver reads and writes with W calls.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app_driver.h"

namespace pinyin::e2e {
namespace {

using namespace shell;

// Chinese with full-width punctuation, pinyin with tone marks, and characters that no
// legacy code page holds all of: German, an emoji (a surrogate pair), a heart, Korean,
// Devanagari. Only the heads change.
constexpr std::u16string_view kMixedText = u"中国人民，你好！行\r\nnǐ hǎo Übung ß 😀 ♥ 한국어 आ";
constexpr std::u16string_view kMixedPinyin = u"zhōng guó rén mín ，nǐ hǎo ！háng \r\nnǐ hǎo Übung ß 😀 ♥ 한국어 आ";

TEST(AnyLanguage, RunsUnderTheSystemCodePageChosen) {
  const char* chosen = std::getenv("PINYIN_CODE_PAGE");
  EXPECT_EQ(GetACP(), chosen ? static_cast<UINT>(std::atoi(chosen)) : 936u);
}

TEST(AnyLanguage, TheWindowsOwnTextsReadRight) {
  App app;
  EXPECT_EQ(WindowUnicodeText(app.window()), u"拼音字典查询工具");
  const struct {
    ControlId id;
    std::u16string_view text;
  } rows[] = {
      {kGroupBox, u"拼音字典"},
      {kInputBox, u"请把你需要查询的内容粘贴在这里。"},
      {kResultBox, u"工具简介：\r\n根据你所输入的中文，输出相应的拼音。"},
      {kLookupButton, u"查拼音"},
      {kCopyButton, u"复制"},
      {kClearResultButton, u"清空结果"},
  };
  for (const auto& row : rows) EXPECT_EQ(app.UnicodeText(row.id), row.text) << "control " << row.id;
}

TEST(AnyLanguage, EveryCharacterPutInComesOutConvertedOrKept) {
  App app;
  app.SetUnicodeText(kInputBox, kMixedText);
  app.Click(kLookupButton);
  app.WaitForUnicodeText(kResultBox, kMixedPinyin);
  EXPECT_EQ(app.UnicodeText(kResultBox), kMixedPinyin);
  EXPECT_EQ(app.UnicodeText(kInputBox), kMixedText);
}

TEST(AnyLanguage, APressClearsThePromptAndAPasteIsConvertedAndCopiedBack) {
  App app;
  app.Activate();
  ASSERT_TRUE(PressInTheInputBox(app, 20, 10));
  ASSERT_EQ(app.UnicodeText(kInputBox), u"") << "the press left the prompt";
  ASSERT_TRUE(PlaceClipboardUnicode(kMixedText));
  PressKey('V', {VK_CONTROL});
  ASSERT_TRUE(app.WaitForUnicodeText(kInputBox, kMixedText));
  app.Click(kLookupButton);
  app.WaitForUnicodeText(kResultBox, kMixedPinyin);
  ASSERT_EQ(app.UnicodeText(kResultBox), kMixedPinyin);

  app.Click(kCopyButton);
  HWND box = app.WaitForMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowUnicodeText(box), u"提示");
  EXPECT_EQ(WindowUnicodeText(GetDlgItem(box, 0xFFFF)), u"复制成功!");
  std::u16string copied;
  EXPECT_TRUE(ReadClipboardUnicode(copied));
  EXPECT_EQ(copied, kMixedPinyin);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return app.MessageBoxWindow() == nullptr; }));
}

}  // namespace
}  // namespace pinyin::e2e
