// Throughput of the native routine and of pinyin-cli's byte stream conversion on a real
// Chinese text. Usage: pinyin-bench TEXT_FILE [benchmark flags]; run.sh fetches the text.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "transliterate.h"
#include "utf8_transliterator.h"

namespace {

std::string g_utf8;
std::u16string g_utf16;

std::u16string DecodeUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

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

void Utf8Stream(benchmark::State& state) {
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<char> out(pinyin::Utf8Transliterator::MaxOutput(kBlock));
  for (auto _ : state) {
    pinyin::Utf8Transliterator transliterator;
    for (std::size_t at = 0; at < g_utf8.size(); at += kBlock) {
      benchmark::DoNotOptimize(transliterator.Feed(std::string_view(g_utf8).substr(at, kBlock), out.data()));
    }
    benchmark::DoNotOptimize(transliterator.Finish(out.data()));
  }
  // Counted in characters, like the routine above.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * g_utf16.size()));
}
BENCHMARK(Utf8Stream)->Unit(benchmark::kMillisecond);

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
  g_utf16 = DecodeUtf8(g_utf8);
  std::printf("input: %s, %zu bytes, %zu UTF-16 units\n", argv[1], g_utf8.size(), g_utf16.size());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
