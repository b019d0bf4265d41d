// Figures of pinyin-lookup.exe at work, measured from outside as the end-to-end tests
// drive it: the time from a press of "查拼音" to the result for 1,000 and 10,000
// characters pasted, how long the window takes to answer a message while a lookup runs,
// and the process's handle count and private bytes after 1, 100 and 500 lookups.
// usage: window-figures TEXT_FILE   (UTF-8 Chinese text)

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app_driver.h"

namespace pinyin::e2e {
namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One lookup from the press to the result's arrival, in milliseconds.
double TimedLookup(const App& app) {
  app.SetText(shell::kResultBox, "");
  const double start = NowMs();
  app.Click(shell::kLookupButton);
  while (app.TextLength(shell::kResultBox) == 0) Sleep(1);
  return NowMs() - start;
}

// The first `units` UTF-16 units of `text`, as the program's text.
std::string Prefix(const std::u16string& text, std::size_t units) { return ToProgramText(text.substr(0, units)); }

void PressToResult(const std::u16string& text) {
  App app;
  for (std::size_t units : {1000, 10000}) {
    app.SetText(shell::kInputBox, Prefix(text, units));
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) times.push_back(TimedLookup(app));
    std::printf("press to result, %zu characters: median %.1f ms (min %.1f, max %.1f, 7 runs)\n", units, Median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
  }
}

void AnswerDuringALookup(const std::u16string& text) {
  App app;
  app.SetText(shell::kInputBox, Prefix(text, 10000));
  app.SetText(shell::kResultBox, "");
  app.Click(shell::kLookupButton);
  std::vector<double> answers;
  while (app.TextLength(shell::kResultBox) == 0) {
    answers.push_back(app.AnswerTime());
    Sleep(1);
  }
  std::printf(
      "window's answer to a message during a 10,000-character lookup: median %.3f ms, worst %.3f ms "
      "(%zu messages)\n",
      Median(answers), *std::max_element(answers.begin(), answers.end()), answers.size());
}

void ResourcesOverLookups(const std::u16string& text) {
  App app;
  app.SetText(shell::kInputBox, Prefix(text, 100));
  int done = 0;
  for (int mark : {1, 100, 500}) {
    while (done < mark) {
      TimedLookup(app);
      ++done;
    }
    Sleep(200);  // let the last lookup's thread end
    const ProcessFigures figures = Figures(app);
    std::printf("after %d lookups: %zu handles, %.2f MB private bytes, %.2f MB working set\n", done, figures.handles,
                figures.private_mb, figures.working_set_mb);
  }
}

}  // namespace
}  // namespace pinyin::e2e

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-figures TEXT_FILE\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) return 1;
  std::string bytes;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) != 0;) bytes.append(block, n);
  std::fclose(file);
  std::u16string text(bytes.size(), u'\0');
  text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                           reinterpret_cast<wchar_t*>(text.data()),
                                                           static_cast<int>(text.size()))));

  pinyin::e2e::PressToResult(text);
  pinyin::e2e::AnswerDuringALookup(text);
  pinyin::e2e::ResourcesOverLookups(text);
  return 0;
}
