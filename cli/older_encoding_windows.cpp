// The older Chinese encodings decoded by Windows: code pages 936 (GBK), 54936 (GB18030) and
// 950 (Big5).

#include <windows.h>

#include <string>

#include "text_decoder.h"

namespace pinyin::cli {

namespace {

UINT CodePage(Encoding encoding) {
  switch (encoding) {
    case Encoding::kGbk:
      return 936;
    case Encoding::kGb18030:
      return 54936;
    case Encoding::kBig5:
      return 950;
    default:
      return CP_UTF8;
  }
}

// Appends `bytes` decoded in `code_page` (whole characters); false where one is no character.
bool AppendInCodePage(UINT code_page, std::string_view bytes, std::string& out) {
  if (bytes.empty()) return true;
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (units <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), units);
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, out.data() + at, size, nullptr, nullptr);
  return true;
}

// GB18030 where the system lacks its code page (Wine): characters of one and two bytes as
// GBK's, those of four bytes above U+FFFF by their number (GB18030's 0x90308130 is U+10000).
// Its characters of four bytes within U+FFFF need a table, and are not read.
bool AppendGb18030WithoutItsCodePage(std::string_view bytes, std::string& out) {
  std::string decoded;
  std::size_t from = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i + k])); };
    if (b(0) < 0x81 || b(0) > 0xFE || i + 1 == bytes.size()) {
      ++i;
      continue;
    }
    if (b(1) < 0x30 || b(1) > 0x39) {
      i += 2;
      continue;
    }
    if (i + 4 > bytes.size() || !AppendInCodePage(936, bytes.substr(from, i - from), decoded)) return false;
    const unsigned number = (((b(0) - 0x81) * 10 + (b(1) - 0x30)) * 126 + (b(2) - 0x81)) * 10 + (b(3) - 0x30);
    constexpr unsigned kFirstAboveBmp = ((0x90 - 0x81) * 10 * 126) * 10;  // 0x90308130
    if (b(2) < 0x81 || b(2) > 0xFE || b(3) < 0x30 || b(3) > 0x39 || number < kFirstAboveBmp ||
        number - kFirstAboveBmp > 0x10FFFF - 0x10000) {
      return false;
    }
    const unsigned c = 0x10000 + (number - kFirstAboveBmp);
    decoded += static_cast<char>(0xF0 | (c >> 18));
    decoded += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    decoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    decoded += static_cast<char>(0x80 | (c & 0x3F));
    i += 4;
    from = i;
  }
  if (!AppendInCodePage(936, bytes.substr(from), decoded)) return false;
  out += decoded;
  return true;
}

}  // namespace

OlderEncodingDecoder::OlderEncodingDecoder(Encoding encoding) : encoding_(encoding) {}

OlderEncodingDecoder::~OlderEncodingDecoder() = default;

bool OlderEncodingDecoder::Append(std::string_view bytes, std::string& out) {
  const UINT code_page = CodePage(encoding_);
  if (encoding_ == Encoding::kGb18030 && !IsValidCodePage(code_page))
    return AppendGb18030WithoutItsCodePage(bytes, out);
  return AppendInCodePage(code_page, bytes, out);
}

}  // namespace pinyin::cli
