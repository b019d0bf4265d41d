#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What pinyin-cli reads, in UTF-8 for the library: UTF-8 as it is; UTF-16 with a byte-order
// mark (Windows Notepad's "Unicode"), found by its mark; and, when asked, the older Chinese
// encodings GBK, GB18030 and Big5.
namespace pinyin::cli {

enum class Encoding {
  kUtf8,  // the default: UTF-8, or UTF-16 where the text begins with a byte-order mark
  kGbk,
  kGb18030,
  kBig5,
};

// The encoding's name, as messages give it.
const char* EncodingName(Encoding encoding);

// The system's decoder of an older encoding: iconv on Linux, MultiByteToWideChar on Windows.
class OlderEncodingDecoder {
 public:
  explicit OlderEncodingDecoder(Encoding encoding);
  ~OlderEncodingDecoder();
  OlderEncodingDecoder(const OlderEncodingDecoder&) = delete;
  OlderEncodingDecoder& operator=(const OlderEncodingDecoder&) = delete;

  // Appends to `out` in UTF-8 the characters `bytes` holds, whole characters only; returns
  // false, appending nothing, when one of them is not a character of the encoding.
  bool Append(std::string_view bytes, std::string& out);

 private:
  Encoding encoding_;
  void* state_ = nullptr;  // iconv's, where it is used
};

// Decodes a text given block by block. A character cut by the end of a block is held for the
// next; a byte sequence that is no character becomes U+FFFD and is counted.
class TextDecoder {
 public:
  explicit TextDecoder(Encoding encoding) : encoding_(encoding), older_(encoding) {}

  // The UTF-8 of `block` and of what was held before it: `block` itself for UTF-8 text,
  // else a decoded copy, valid until the next call.
  std::string_view Decode(std::string_view block);
  // What is still held at the end of the text: a cut character, as U+FFFD.
  std::string_view Finish();
  // Whether Decode() now gives each block back as it is (the text's start seen: UTF-8).
  bool passes_through() const { return form_ == Form::kUtf8; }

  // The byte sequences that were no character.
  std::size_t invalid() const { return invalid_; }
  // Whether text read as an older encoding was all valid UTF-8 with a character beyond
  // ASCII: most likely UTF-8, not what --encoding said.
  bool looks_like_utf8() const { return encoding_ != Encoding::kUtf8 && utf8_.valid && utf8_.beyond_ascii; }

 private:
  enum class Form { kUnknown, kUtf8, kUtf16Le, kUtf16Be, kOlder };

  void DecodeUtf16(std::string_view bytes);
  void DecodeOlder(std::string_view bytes);
  // The bytes the character of an older encoding at bytes[at] takes, which may pass the end.
  std::size_t CharacterLength(std::string_view bytes, std::size_t at) const;
  void AppendReplacement();
  void WatchUtf8(std::string_view bytes);

  Encoding encoding_;
  OlderEncodingDecoder older_;
  Form form_ = Form::kUnknown;
  std::string held_;     // bytes of a character not yet whole, or of a mark not yet known
  std::string decoded_;  // the last call's output, where it is a copy
  std::size_t invalid_ = 0;
  unsigned high_surrogate_ = 0;  // a UTF-16 high surrogate waiting for its low one
  struct {
    bool valid = true;
    bool beyond_ascii = false;
    int continuation = 0;  // continuation bytes still due
  } utf8_;
};

}  // namespace pinyin::cli
