#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "script_host.h"

namespace pinyin {

// What a conversion hands to a host. Tests replace it to reach the failure paths and to
// see that a conversion goes through the host.
struct ScriptRoad {
  std::unique_ptr<ScriptHost> (*create_host)();
  std::string_view script;       // code page 936 bytes
  std::u16string_view function;  // the function "Run" calls
};

// The road every conversion takes: the platform's host, the program's script, "trans".
const ScriptRoad& PinyinScriptRoad();

// Converts a program text (host_text.h) to tone-marked pinyin by running the script's
// `trans` in a new script host, on the calling thread, and returns the result. When the
// host gives no text back (it cannot be created, the script fails, the value is not
// text), the native routine converts instead: its output is the one `trans` gives.
std::string ConvertToPinyin(std::string_view text, const ScriptRoad& road = PinyinScriptRoad());

// The same for UTF-8 text on every platform.
std::string ConvertUtf8ToPinyin(std::string_view text, const ScriptRoad& road = PinyinScriptRoad());

// The host's road alone: create the host, set its language, execute the script, run the
// function on the text. What the host gives back as text, or nothing.
std::optional<std::u16string> RunInScriptHost(const ScriptRoad& road, std::u16string_view text);

// The whole conversion on host strings: the host's result, or the native routine's.
std::u16string TransliterateInScriptHost(std::u16string_view text, const ScriptRoad& road = PinyinScriptRoad());

}  // namespace pinyin
