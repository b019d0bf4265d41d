#include "convert_to_pinyin.h"

#include "host_text.h"
#include "pinyin_script.h"
#include "transliterate.h"

namespace pinyin {

// Every step runs even when an earlier one failed; the host (and with it, on Windows,
// the apartment) is gone on return.
std::optional<std::u16string> RunInScriptHost(const ScriptRoad& road, std::u16string_view text) {
  const std::unique_ptr<ScriptHost> host = road.create_host();
  if (!host) return std::nullopt;
  host->PutProperty(u"Language", u"JScript");
  host->CallMethod(u"ExecuteStatement", {ScriptTextToHost(road.script)});
  return host->CallMethod(u"Run", {road.function, text});
}

const ScriptRoad& PinyinScriptRoad() {
  static const ScriptRoad road{CreateScriptHost, {PinyinScript, PinyinScriptSize}, u"trans"};
  return road;
}

std::u16string TransliterateInScriptHost(std::u16string_view text, const ScriptRoad& road) {
  if (std::optional<std::u16string> converted = RunInScriptHost(road, text)) return *std::move(converted);
  return Transliterate(text);
}

std::string ConvertToPinyin(std::string_view text, const ScriptRoad& road) {
  return ProgramTextFromHost(TransliterateInScriptHost(ProgramTextToHost(text), road));
}

std::string ConvertUtf8ToPinyin(std::string_view text, const ScriptRoad& road) {
  return Utf8FromHost(TransliterateInScriptHost(Utf8ToHost(text), road));
}

}  // namespace pinyin
