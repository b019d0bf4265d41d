#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pinyin {

// One script host, alive for one conversion: the converter writes its "Language", calls
// "ExecuteStatement" with the script and "Run" with the function's name and the text.
// Members are found by name at each call; nothing carries over from one call to the next.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Writes the property `name`; false when the host refuses it.
  virtual bool PutProperty(std::u16string_view name, std::u16string_view value) = 0;

  // Calls the method `name` with text arguments. Its value as text, or nothing when the
  // call fails or gives no value that is text.
  virtual std::optional<std::u16string> CallMethod(std::u16string_view name,
                                                   std::initializer_list<std::u16string_view> arguments) = 0;
};

// The platform's script host: the Windows Script Control with JScript on Windows, a
// Duktape heap elsewhere. Null when it cannot be created.
std::unique_ptr<ScriptHost> CreateScriptHost();

}  // namespace pinyin
