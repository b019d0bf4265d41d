// Throughput of the native routine and of pinyin-cli's byte stream conversion on a real
// Chinese text. Usage: pinyin-bench TEXT_FILE [benchmark flags]; run.sh fetches the text.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_text.h"
#include "transliterate.h"
#include "utf8_transliterator.h"

namespace {

std::string g_utf8;
std::u16string g_utf16;

// The baseline for the ratios: copying the text, unit for unit, into a new string.
void CopyBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::u16string(g_utf16));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * g_utf16.size()));
}
BENCHMARK(CopyBaseline)->Unit(benchmark::kMillisecond);

void NativeRoutine(benchmark::State& state) {
  std::u16string out;
  for (auto _ : state) {
    out.clear();
    pinyin::AppendTransliteration(g_utf16, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * g_utf16.size()));
}
BENCHMARK(NativeRoutine)->Unit(benchmark::kMillisecond);

void NativeRoutineNewString(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pinyin::Transliterate(g_utf16));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * g_utf16.size()));
}
BENCHMARK(NativeRoutineNewString)->Unit(benchmark::kMillisecond);

// pinyin-cli's converter, in each of its outputs: the tone style, one reading or all.
void Utf8Stream(benchmark::State& state, pinyin::HeadOutput heads) {
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<char> out(pinyin::Utf8Transliterator::MaxOutput(kBlock));
  for (auto _ : state) {
    pinyin::Utf8Transliterator transliterator(heads);
    for (std::size_t at = 0; at < g_utf8.size(); at += kBlock) {
      benchmark::DoNotOptimize(transliterator.Feed(std::string_view(g_utf8).substr(at, kBlock), out.data()));
    }
    benchmark::DoNotOptimize(transliterator.Finish(out.data()));
  }
  // Counted in characters, like the routine above.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * g_utf16.size()));
}
using pinyin::ToneStyle;
BENCHMARK_CAPTURE(Utf8Stream, Marks, {ToneStyle::kMarks, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Utf8Stream, Numbers, {ToneStyle::kNumbers, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Utf8Stream, None, {ToneStyle::kNone, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Utf8Stream, AllMarks, {ToneStyle::kMarks, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Utf8Stream, AllNumbers, {ToneStyle::kNumbers, true})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: pinyin-bench TEXT_FILE [benchmark flags]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  g_utf8 = content.str();
  g_utf16 = pinyin::Utf8ToHost(g_utf8);
  std::printf("input: %s, %zu bytes, %zu UTF-16 units\n", argv[1], g_utf8.size(), g_utf16.size());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
