#include "text_decoder.h"

#include <algorithm>

namespace pinyin::cli {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kGbk:
      return "GBK";
    case Encoding::kGb18030:
      return "GB18030";
    case Encoding::kBig5:
      return "Big5";
    default:
      return "UTF-8";
  }
}

std::string_view TextDecoder::Decode(std::string_view block) {
  if (form_ == Form::kUtf8) return block;
  if (form_ == Form::kUnknown) {
    if (encoding_ != Encoding::kUtf8) {
      form_ = Form::kOlder;
    } else {
      // A byte-order mark says UTF-16: FF FE little-endian, FE FF big-endian (neither byte
      // begins anything in UTF-8). Without one, UTF-8.
      held_.append(block);
      if (held_.size() < 2 && (held_.empty() || held_ == "\xFF" || held_ == "\xFE")) return {};
      form_ = held_.starts_with("\xFF\xFE")   ? Form::kUtf16Le
              : held_.starts_with("\xFE\xFF") ? Form::kUtf16Be
                                              : Form::kUtf8;
      if (form_ == Form::kUtf8) {
        decoded_.swap(held_);
        held_.clear();
        return decoded_;
      }
      const std::string bytes = held_.substr(2);
      held_.clear();
      DecodeUtf16(bytes);
      return decoded_;
    }
  }
  if (form_ == Form::kOlder) {
    WatchUtf8(block);
    if (held_.empty()) {
      DecodeOlder(block);
    } else {
      const std::string bytes = held_ + std::string(block);
      held_.clear();
      DecodeOlder(bytes);
    }
  } else {
    const std::string bytes = held_ + std::string(block);
    held_.clear();
    DecodeUtf16(bytes);
  }
  return decoded_;
}

std::string_view TextDecoder::Finish() {
  decoded_.clear();
  if (form_ == Form::kUnknown || form_ == Form::kUtf8) {
    decoded_.swap(held_);  // a lone FF or FE: copied as any byte that is no UTF-8
  } else if (!held_.empty() || high_surrogate_ != 0) {
    AppendReplacement();
  }
  held_.clear();
  high_surrogate_ = 0;
  return decoded_;
}

void TextDecoder::AppendReplacement() {
  decoded_ += kReplacement;
  ++invalid_;
}

void TextDecoder::DecodeUtf16(std::string_view bytes) {
  decoded_.clear();
  const bool little = form_ == Form::kUtf16Le;
  std::size_t i = 0;
  for (; i + 2 <= bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    const unsigned unit = little ? (b << 8 | a) : (a << 8 | b);
    if (high_surrogate_ != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00), decoded_);
        high_surrogate_ = 0;
        continue;
      }
      AppendReplacement();  // a high surrogate alone
      high_surrogate_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_surrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendReplacement();  // a low surrogate alone
    } else {
      AppendUtf8(unit, decoded_);
    }
  }
  held_.assign(bytes.substr(i));
}

std::size_t TextDecoder::CharacterLength(std::string_view bytes, std::size_t at) const {
  // A byte below 0x80 alone; a lead byte 0x81..0xFE with one more, or in GB18030 with three
  // more where the second is a digit. Anything else is a character of one byte that the
  // system's decoder judges. A lead byte that ends `bytes` begins one of two bytes at least.
  const auto b = static_cast<unsigned char>(bytes[at]);
  if (b < 0x81 || b > 0xFE) return 1;
  if (at + 1 == bytes.size()) return 2;
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return encoding_ == Encoding::kGb18030 && second >= 0x30 && second <= 0x39 ? 4 : 2;
}

void TextDecoder::DecodeOlder(std::string_view bytes) {
  decoded_.clear();
  // The whole characters; a character cut by the end is held for the next block.
  std::size_t end = 0;
  for (std::size_t length; end < bytes.size() && (length = CharacterLength(bytes, end)) <= bytes.size() - end;) {
    end += length;
  }
  const std::string_view whole = bytes.substr(0, end);
  if (!older_.Append(whole, decoded_)) {
    // Somewhere a sequence is no character: each character decoded alone to find it, and
    // where one fails, its first byte replaced and the next byte tried (a line break after
    // a lone lead byte stays a line break).
    for (std::size_t i = 0; i < whole.size();) {
      const std::size_t length = std::min(CharacterLength(whole, i), whole.size() - i);
      if (older_.Append(whole.substr(i, length), decoded_)) {
        i += length;
      } else {
        AppendReplacement();
        ++i;
      }
    }
  }
  held_.assign(bytes.substr(end));
}

void TextDecoder::WatchUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && utf8_.valid; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (utf8_.continuation > 0) {
      utf8_.valid = (b & 0xC0) == 0x80;
      --utf8_.continuation;
    } else if (b >= 0x80) {
      utf8_.valid = b >= 0xC2 && b <= 0xF4;
      utf8_.continuation = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      utf8_.beyond_ascii = true;
    }
  }
}

}  // namespace pinyin::cli
