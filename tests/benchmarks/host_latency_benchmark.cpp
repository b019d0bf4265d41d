// One conversion's latency through the platform's script host (the Script Control's
// JScript on Windows, Duktape elsewhere), split into host creation, script load and
// `trans`, against the native routine on the same text; and the same with a routine
// that repeats the table search before every comparison and copy, for the ratio.
// Usage: host-bench TEXT_FILE [REPETITIONS]   (TEXT_FILE: UTF-8 Chinese text)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_text.h"
#include "pinyin_script.h"
#include "script_host.h"
#include "transliterate.h"

namespace {

using Clock = std::chrono::steady_clock;

// `trans` searching `pydic` anew before every comparison and every copy: 2k + 2
// searches for a reading of k characters.
constexpr char kRepeatingRoutine[] =
    "function trans(content){\r\n"
    "\tvar con=content;\r\n"
    "\tvar str='';\r\n"
    "\tvar s;\r\n"
    "\tfor(var i=0;i<con.length;i++){\r\n"
    "\t\tif(con.charCodeAt(i)>=19968&&con.charCodeAt(i)<=40869&&pydic.indexOf(con.substr(i,1))!=-1){\r\n"
    "\t\t\ts=1;\r\n"
    "\t\t\twhile(pydic.substr(pydic.indexOf(con.substr(i,1))+s,1)!=\",\"){\r\n"
    "\t\t\t\tstr+=pydic.substr(pydic.indexOf(con.substr(i,1))+s,1);\r\n"
    "\t\t\t\ts++;\r\n"
    "\t\t\t}\r\n"
    "\t\t\tstr+=\" \";\r\n"
    "\t\t}\r\n"
    "\t\telse{\r\n"
    "\t\t\tstr+=con.substr(i,1);\r\n"
    "\t\t}\r\n"
    "\t}\r\n"
    "\treturn str;\r\n"
    "}";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Steps {
  std::vector<double> create, load, run, native;
};

// One conversion, step by step, as the converter takes it.
bool MeasureOnce(std::string_view script, std::u16string_view text, Steps& steps) {
  const auto start = Clock::now();
  std::unique_ptr<pinyin::ScriptHost> host = pinyin::CreateScriptHost();
  if (!host) return false;
  const auto created = Clock::now();
  host->PutProperty(u"Language", u"JScript");
  host->CallMethod(u"ExecuteStatement", {pinyin::ScriptTextToHost(script)});
  const auto loaded = Clock::now();
  const std::optional<std::u16string> result = host->CallMethod(u"Run", {u"trans", text});
  const auto ran = Clock::now();
  host.reset();  // releasing the host is part of the conversion
  const auto released = Clock::now();
  const std::u16string native = pinyin::Transliterate(text);
  const auto native_done = Clock::now();
  if (!result || *result != native) {
    std::fprintf(stderr, "the host's result differs from the native routine's\n");
    return false;
  }
  steps.create.push_back(Milliseconds(created - start));
  steps.load.push_back(Milliseconds(loaded - created));
  steps.run.push_back(Milliseconds(ran - loaded + (released - ran)));
  steps.native.push_back(Milliseconds(native_done - released));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: host-bench TEXT_FILE [REPETITIONS]\n");
    return 2;
  }
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 15;
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  std::string bytes;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) != 0;) bytes.append(block, n);
  std::fclose(file);
  const std::u16string text = pinyin::Utf8ToHost(bytes);

  const std::string_view script(PinyinScript, PinyinScriptSize);
  const std::string repeating = std::string(script.substr(0, script.find("\r\n") + 2)) + kRepeatingRoutine;
  struct Variant {
    const char* name;
    std::string_view script;
  } variants[] = {{"one search", script}, {"repeated search", repeating}};

  std::printf("%-16s %6s %10s %10s %10s %10s %10s\n", "routine", "chars", "create", "load", "trans", "total", "native");
  for (const Variant& variant : variants) {
    for (std::size_t length : {100, 1000, 10000}) {
      const std::u16string_view sample = std::u16string_view(text).substr(0, length);
      Steps steps;
      for (int i = 0; i < repetitions; ++i) {
        if (!MeasureOnce(variant.script, sample, steps)) return 1;
      }
      const double create = Median(steps.create), load = Median(steps.load), run = Median(steps.run);
      std::printf("%-16s %6zu %8.2fms %8.2fms %8.2fms %8.2fms %8.4fms\n", variant.name, sample.size(), create, load,
                  run, create + load + run, Median(steps.native));
    }
  }
  return 0;
}
