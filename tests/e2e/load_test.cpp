// pinyin-lookup.exe under load, driven from outside: many presses at once, long runs of
// lookups, a 1 MB paste, closing in the middle of many lookups, and the clipboard fought
// over. Each case checks that nothing is lost and prints its figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app_driver.h"
#include "host_text.h"
#include "transliterate.h"

namespace pinyin::e2e {
namespace {

using namespace shell;

// What the window must show for `input`: the native routine's result, which equals the
// script's (the converter tests hold them to each other).
std::string Expected(const std::string& input) { return ProgramTextFromHost(Transliterate(ProgramTextToHost(input))); }

// Real Chinese-looking text of `characters` heads and punctuation, as the program's text.
std::string ChineseText(std::size_t characters) {
  static const std::u16string kSample =
      u"中华人民共和国是工人阶级领导的、以工农联盟为基础的人民民主专政的社会主义国家。"
      u"拼音字典查询工具把中文变成带声调的拼音，方便学习和使用。\r\n";
  std::u16string text;
  while (text.size() < characters) text += kSample;
  text.resize(characters);
  return ToProgramText(text);
}

// The window must never stop answering: a window that answers nothing for 5 s is "not
// responding" to Windows. Under Wine the lookup threads' lower priority is not applied,
// so with 200 lookups on two cores the window's thread waits its turn among them for
// seconds; these bounds catch a window that does not answer at all.
constexpr double kLongestSilence = 10000;
constexpr double kLongestSilenceAmongAll = 30000;  // with 200 lookups running

TEST(Load, TwoHundredPressesInQuickSuccession) {
  App app;
  const std::string input = ChineseText(2000);
  app.SetText(kInputBox, input);
  // The count to come back to is taken after a first lookup: Wine may keep a helper
  // thread of its own from then on.
  app.Click(kLookupButton);
  ASSERT_TRUE(app.WaitForText(kResultBox, Expected(input), 60000));
  Sleep(500);
  const std::size_t threads_before = ThreadsOf(app);
  app.SetText(kResultBox, "");
  double worst = 0;
  for (int i = 0; i < 200; ++i) {
    app.Click(kLookupButton);
    worst = std::max(worst, app.AnswerTime());
  }
  // Until every lookup has ended, the window keeps answering. (A thread snapshot taken
  // while hundreds of threads come and go can miss some: the end is seen twice.)
  const double start = NowMs();
  auto all_ended = [&] {
    if (ThreadsOf(app) > threads_before) return false;
    Sleep(200);
    return ThreadsOf(app) <= threads_before;
  };
  while (!all_ended() && NowMs() - start < 300000) {
    worst = std::max(worst, app.AnswerTime());
    Sleep(20);
  }
  std::printf("200 presses on 2,000 characters: all ended after %.1f s; worst answer %.1f ms\n",
              (NowMs() - start) / 1000, worst);
  EXPECT_LT(worst, kLongestSilenceAmongAll);
  EXPECT_LE(ThreadsOf(app), threads_before);
  EXPECT_EQ(app.Text(kResultBox), Expected(input));
  EXPECT_EQ(app.MessageBoxWindow(), nullptr);
  PostMessageA(app.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.WaitForExit(), 0u);
}

TEST(Load, AThousandLookupsOneAfterAnother) {
  App app;
  const std::string input = ChineseText(20);
  const std::string expected = Expected(input);
  app.SetText(kInputBox, input);
  ProcessFigures first{}, last{};
  for (int i = 1; i <= 1000; ++i) {
    app.SetText(kResultBox, "");
    app.Click(kLookupButton);
    ASSERT_TRUE(app.WaitForText(kResultBox, expected)) << "lookup " << i;
    if (i == 10) first = Figures(app);
  }
  Sleep(200);
  last = Figures(app);
  std::printf("lookups 10 and 1,000: %zu and %zu handles; %.2f and %.2f MB private bytes\n", first.handles,
              last.handles, first.private_mb, last.private_mb);
  ASSERT_GT(first.handles, 0u) << "the program's handles could not be counted";
  EXPECT_LE(last.handles, first.handles + 4);
  // No lookup keeps the table (200 KB and more) alive: what remains per lookup is Wine's.
  EXPECT_LT((last.private_mb - first.private_mb) * 1024 / 990, 64.0) << "KB per lookup";
}

TEST(Load, AOneMegabytePasteIsConvertedWhileTheWindowAnswers) {
  App app;
  const std::string input = ChineseText(512 * 1024);  // 1 MB in code page 936
  app.SetText(kInputBox, input);
  ASSERT_EQ(app.Text(kInputBox).size(), input.size());
  app.SetText(kResultBox, "");
  const double start = NowMs();
  app.Click(kLookupButton);
  double worst = 0;
  // Its own limit ends before ctest's (900 s), so that it reports what it saw.
  while (app.TextLength(kResultBox) == 0 && NowMs() - start < 600000) {
    worst = std::max(worst, app.AnswerTime());
    Sleep(20);
  }
  std::printf("1 MB paste (%zu bytes): result after %.1f s; worst answer meanwhile %.1f ms\n", input.size(),
              (NowMs() - start) / 1000, worst);
  EXPECT_EQ(app.Text(kResultBox), Expected(input));
  EXPECT_LT(worst, kLongestSilence);
}

// Fifty lookups of 20,000 characters take a minute and more on two cores; the program
// must end within kEndsAtOnce of the close, so a program that waited for them cannot pass.
TEST(Load, ClosingWhileFiftyLookupsRun) {
  App app;
  const std::size_t threads_before = ThreadsOf(app);
  app.SetText(kInputBox, ChineseText(20000));
  for (int i = 0; i < 50; ++i) app.Click(kLookupButton);
  ASSERT_TRUE(WaitUntil([&] { return ThreadsOf(app) >= threads_before + 50; })) << "the lookups did not start";
  const double start = NowMs();
  bool box_seen = false;
  const bool ended = app.CloseAndWaitForTheEnd(box_seen);
  std::printf("closed with 50 lookups running: ended after %.0f ms\n", NowMs() - start);
  EXPECT_TRUE(ended) << "still running " << kEndsAtOnce << " ms after the close";
  EXPECT_FALSE(box_seen);
  EXPECT_EQ(app.WaitForExit(0), 0u);
}

TEST(Load, CopyAHundredTimesWhileTheClipboardIsFoughtOver) {
  App app;
  const std::string result = app.Text(kResultBox);
  int held = 0, copied = 0;
  for (int i = 0; i < 100; ++i) {
    const std::string before = "before " + std::to_string(i);
    ASSERT_TRUE(PlaceClipboardText(before));
    const bool hold = i % 3 != 2;  // two copies of three meet a held clipboard
    {
      std::optional<ClipboardHolder> holder;
      if (hold) {
        holder.emplace();
        app.ClickAndWait(kCopyButton);  // the copy has run, and failed, before the clipboard is let go
        EXPECT_EQ(app.MessageBoxWindow(), nullptr) << i;
      } else {
        app.Click(kCopyButton);
      }
    }
    if (!hold) {
      HWND box = app.WaitForMessageBox();
      ASSERT_NE(box, nullptr) << i;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      ASSERT_TRUE(WaitUntil([&] { return app.MessageBoxWindow() == nullptr; }));
    }
    std::string now;
    ASSERT_TRUE(ReadClipboardText(now)) << i;
    EXPECT_EQ(now, hold ? before : result) << i;
    (hold ? held : copied)++;
  }
  std::printf("100 copies: %d while the clipboard was held (content kept), %d copied\n", held, copied);
}

}  // namespace
}  // namespace pinyin::e2e
