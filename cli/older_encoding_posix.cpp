// The older Chinese encodings decoded by iconv.

#include <iconv.h>

#include "text_decoder.h"

namespace pinyin::cli {

OlderEncodingDecoder::OlderEncodingDecoder(Encoding encoding) : encoding_(encoding) {
  if (encoding == Encoding::kUtf8) return;
  // iconv takes the names in any case.
  const iconv_t cd = iconv_open("UTF-8", EncodingName(encoding));
  if (cd != reinterpret_cast<iconv_t>(-1)) state_ = cd;
}

OlderEncodingDecoder::~OlderEncodingDecoder() {
  if (state_) iconv_close(static_cast<iconv_t>(state_));
}

bool OlderEncodingDecoder::Append(std::string_view bytes, std::string& out) {
  if (!state_) return false;
  const auto cd = static_cast<iconv_t>(state_);
  const std::size_t size = out.size();
  // Four bytes of UTF-8 at most for each byte read: a character of one byte is ASCII.
  out.resize(size + 4 * bytes.size());
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* to = out.data() + size;
  std::size_t to_left = out.size() - size;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const bool whole = iconv(cd, &in, &in_left, &to, &to_left) != static_cast<std::size_t>(-1) && in_left == 0;
  out.resize(whole ? out.size() - to_left : size);
  return whole;
}

}  // namespace pinyin::cli
