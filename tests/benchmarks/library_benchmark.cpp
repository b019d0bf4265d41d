// The library as a program calls it, timed in one process:
//   library-bench sentences FILE   converts each line of FILE by words, one call a line, and
//                                  prints the calls made a second (best of five passes);
//   library-bench whole FILE       converts FILE in one call into a buffer of the bound and
//                                  prints the milliseconds it took (the best of three);
//   library-bench make             makes and frees a converter, and prints the median
//                                  microseconds of 1,001.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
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
  // The best of three calls into one buffer, as a program that converts text after text
  // has it; the first call's time, into a buffer new to the process (the first touch of
  // each page costs too), is given apart.
  const std::size_t room = pinyin_lookup_convert_bound(converter, text.size());
  const std::unique_ptr<char[]> output(new char[room]);
  std::size_t length = 0;
  double best = 1e9, first = 0;
  for (int pass = 0; pass < 3; ++pass) {
    const auto start = Clock::now();
    if (pinyin_lookup_convert(converter, text.data(), text.size(), output.get(), room, &length) != 0) {
      return 1;
    }
    const double seconds = Seconds(Clock::now() - start);
    if (pass == 0) first = seconds;
    best = std::min(best, seconds);
  }
  std::printf("%.1f ms for %zu bytes in one call (%zu out; the first call %.1f ms)\n", best * 1000, text.size(), length,
              first * 1000);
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
