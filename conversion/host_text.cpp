#include "host_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "code_page.h"

namespace pinyin {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + a byte from 0x80 to 0xFF

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at data[0, size), or 0 when there is none.
std::size_t ValidSequence(const unsigned char* data, std::size_t size) {
  const unsigned char lead = data[0];
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (size < length || data[1] < low || data[1] > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(data[k])) return 0;
  }
  return length;
}

}  // namespace

std::u16string Utf8ToHost(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ValidSequence(data + i, text.size() - i);
    if (length == 0) {
      out += static_cast<char16_t>(kEscapeBase + data[i++]);
      continue;
    }
    char32_t c = length == 1 ? data[i] : data[i] & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (data[i + k] & 0x3F);
    AppendUtf16(c, out);
    i += length;
  }
  return out;
}

std::string Utf8FromHost(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xDC80 && c <= 0xDCFF) {  // an escaped byte
      out += static_cast<char>(c - kEscapeBase);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {  // a lone surrogate too, as three bytes
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

#ifdef _WIN32

std::u16string ProgramTextToHost(std::string_view text) { return DecodeCodePage(CP_ACP, text); }

std::string ProgramTextFromHost(std::u16string_view text) { return EncodeCodePage(CP_ACP, text); }

#else

std::u16string ProgramTextToHost(std::string_view text) { return Utf8ToHost(text); }

std::string ProgramTextFromHost(std::u16string_view text) { return Utf8FromHost(text); }

#endif

// Stored as code page 936, the script is read as such even where the ANSI code page is
// another: decoding it as CP_ACP there would corrupt the table.
std::u16string ScriptTextToHost(std::string_view script) { return DecodeCp936(script); }

}  // namespace pinyin
