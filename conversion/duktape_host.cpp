// The script host on platforms without the Windows Script Control: a Duktape heap, an
// ECMAScript 5.1 engine that runs the program's script as JScript does.

#include <duktape.h>

#include <string>

#include "host_text.h"
#include "script_host.h"

namespace pinyin {

namespace {

// Duktape keeps strings as CESU-8: each UTF-16 unit, a surrogate half too, on its own.
// Handing it each unit that way keeps lone halves and pairs exactly as they were.
std::string ToCesu8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | unit >> 6);
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | unit >> 12);
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

// Duktape's string bytes back to UTF-16; a code point above U+FFFF becomes a pair.
std::u16string FromCesu8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char lead = data[i];
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF8 || i + length > bytes.size()) {
      out += u'\xFFFD';  // Duktape never holds such bytes in a string it made
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (data[i + k] & 0x3F);
    AppendUtf16(c, out);
    i += length;
  }
  return out;
}

class DuktapeHost final : public ScriptHost {
 public:
  DuktapeHost() : heap_(duk_create_heap_default()) {}
  ~DuktapeHost() override {
    if (heap_) duk_destroy_heap(heap_);
  }
  DuktapeHost(const DuktapeHost&) = delete;
  DuktapeHost& operator=(const DuktapeHost&) = delete;

  bool created() const { return heap_ != nullptr; }

  // Duktape speaks one language, which runs the program's JScript.
  bool PutProperty(std::u16string_view name, std::u16string_view value) override {
    if (name != u"Language") return false;
    language_set_ = value == u"JScript";
    return language_set_;
  }

  std::optional<std::u16string> CallMethod(std::u16string_view name,
                                           std::initializer_list<std::u16string_view> arguments) override {
    if (!language_set_) return std::nullopt;
    if (name == u"ExecuteStatement" && arguments.size() == 1) {
      ExecuteStatement(*arguments.begin());
      return std::nullopt;  // statements give no value
    }
    if (name == u"Run" && arguments.size() >= 1) return Run(arguments);
    return std::nullopt;
  }

 private:
  bool ExecuteStatement(std::u16string_view statements) {
    const std::string source = ToCesu8(statements);
    const bool done = duk_peval_lstring(heap_, source.data(), source.size()) == 0;
    duk_pop(heap_);  // the value or the error
    return done;
  }

  // Calls the global function named by the first argument with the others.
  std::optional<std::u16string> Run(std::initializer_list<std::u16string_view> arguments) {
    const std::string function = ToCesu8(*arguments.begin());
    duk_get_global_lstring(heap_, function.data(), function.size());
    if (!duk_is_function(heap_, -1)) {
      duk_pop(heap_);
      return std::nullopt;
    }
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument) {
      const std::string text = ToCesu8(*argument);
      duk_push_lstring(heap_, text.data(), text.size());
    }
    std::optional<std::u16string> value;
    if (duk_pcall(heap_, static_cast<duk_idx_t>(arguments.size() - 1)) == DUK_EXEC_SUCCESS) value = ValueText();
    duk_pop(heap_);
    return value;
  }

  // The value on the stack's top: a string as it is, no text for undefined, null or an
  // object, anything else in its text form.
  std::optional<std::u16string> ValueText() {
    if (duk_is_undefined(heap_, -1) || duk_is_null(heap_, -1) || duk_is_object(heap_, -1)) return std::nullopt;
    duk_size_t size = 0;
    const char* bytes =
        duk_is_string(heap_, -1) ? duk_get_lstring(heap_, -1, &size) : duk_safe_to_lstring(heap_, -1, &size);
    return FromCesu8({bytes, size});
  }

  duk_context* heap_;
  bool language_set_ = false;
};

}  // namespace

std::unique_ptr<ScriptHost> CreateScriptHost() {
  auto host = std::make_unique<DuktapeHost>();
  if (!host->created()) return nullptr;
  return host;
}

}  // namespace pinyin
