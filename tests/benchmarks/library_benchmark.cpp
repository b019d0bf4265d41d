// The library as a program calls it, timed in one process:
//   library-bench sentences FILE   converts each line of FILE by words, one call a line, and
//                                  prints the calls made a second (best of five passes);
//   library-bench whole FILE       converts FILE in one call into a buffer of the bound and
//                                  prints the milliseconds it took;
//   library-bench make             makes and frees a converter, and prints the median
//                                  microseconds of 1,001.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pinyin_lookup.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Sentences(const pinyin_lookup_converter* converter, const char* path) {
  std::vector<std::string> lines;
  std::istringstream text(ReadAll(path));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::vector<char> output(4096);
  double best = 1e9;
  std::size_t bytes = 0;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = Clock::now();
    for (const std::string& line : lines) {
      std::size_t length = 0;
      if (pinyin_lookup_convert(converter, line.data(), line.size(), output.data(), output.size(), &length) != 0) {
        return 1;
      }
      bytes += length;
    }
    best = std::min(best, Seconds(Clock::now() - start));
  }
  std::printf("%zu sentences, %.0f calls a second (%zu bytes out)\n", lines.size(), lines.size() / best, bytes / 5);
  return 0;
}

int Whole(const pinyin_lookup_converter* converter, const char* path) {
  const std::string text = ReadAll(path);
  const auto start = Clock::now();
  std::vector<char> output(pinyin_lookup_convert_bound(converter, text.size()));
  std::size_t length = 0;
  if (pinyin_lookup_convert(converter, text.data(), text.size(), output.data(), output.size(), &length) != 0) return 1;
  std::printf("%.1f ms for %zu bytes in one call (%zu out)\n", Seconds(Clock::now() - start) * 1000, text.size(),
              length);
  return 0;
}

int Make() {
  std::vector<double> times;
  for (int k = 0; k < 1001; ++k) {
    const auto start = Clock::now();
    pinyin_lookup_converter* converter = nullptr;
    if (pinyin_lookup_converter_new(nullptr, &converter) != 0) return 1;
    pinyin_lookup_converter_free(converter);
    times.push_back(Seconds(Clock::now() - start) * 1e6);
  }
  std::nth_element(times.begin(), times.begin() + 500, times.end());
  std::printf("a converter made and freed in %.2f us (median of 1,001)\n", times[500]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make") return Make();
  if (argc != 3 || (mode != "sentences" && mode != "whole")) {
    std::fprintf(stderr, "usage: library-bench sentences|whole FILE | make\n");
    return 2;
  }
  pinyin_lookup_converter* converter = nullptr;
  if (pinyin_lookup_converter_new(nullptr, &converter) != 0) return 1;
  const int status = mode == "sentences" ? Sentences(converter, argv[2]) : Whole(converter, argv[2]);
  pinyin_lookup_converter_free(converter);
  return status;
}
