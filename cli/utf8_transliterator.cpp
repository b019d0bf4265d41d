#include "utf8_transliterator.h"

#include <algorithm>
#include <cstring>

namespace pinyin {

namespace {

// Heads U+4E00..U+9FA5 are encoded as E4..E9 followed by two continuation bytes.
bool IsLead(unsigned char b) { return static_cast<unsigned char>(b - 0xE4) <= 0xE9 - 0xE4; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Converts data[0, size) into out, each head by its record in `records` (numbered by
// `index`), copied whole. Unless `final`, stops before a tail of one or two bytes that may
// be the start of a head, and reports in `consumed` how far it got.
template <class Record>
char* ConvertHeads(const unsigned char* data, std::size_t size, bool final, char* out, std::size_t& consumed,
                   const std::uint16_t* index, const Record* records) {
  std::size_t i = 0;
  while (i < size) {
    if (!IsLead(data[i])) {
      const unsigned char* run_end = std::find_if(data + i + 1, data + size, IsLead);
      const std::size_t run = static_cast<std::size_t>(run_end - (data + i));
      std::memcpy(out, data + i, run);
      out += run;
      i += run;
      continue;
    }
    if (size - i < 3) {
      const bool may_continue = size - i == 1 || IsContinuation(data[i + 1]);
      if (!final && may_continue) break;
      *out++ = static_cast<char>(data[i++]);
      continue;
    }
    const unsigned char b1 = data[i + 1], b2 = data[i + 2];
    std::uint16_t number = 0;
    if (IsContinuation(b1) && IsContinuation(b2)) {
      const char32_t c = static_cast<char32_t>((data[i] & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
      if (c - kFirstHead < kHeadRange) number = index[c - kFirstHead];
    }
    if (number == 0) {
      *out++ = static_cast<char>(data[i++]);
      continue;
    }
    const Record& reading = records[number];
    std::memcpy(out, &reading, sizeof reading);
    out += reading.length;
    i += 3;
  }
  consumed = i;
  return out;
}

}  // namespace

char* Utf8Transliterator::Convert(const unsigned char* data, std::size_t size, bool final, char* out,
                                  std::size_t& consumed) const {
  const auto style = static_cast<std::size_t>(output_.style);
  if (output_.every_reading) {
    return ConvertHeads(data, size, final, out, consumed, kReadingListIndex, kUtf8ReadingLists[style]);
  }
  return ConvertHeads(data, size, final, out, consumed, kReadingIndex, kUtf8Readings[style]);
}

std::size_t Utf8Transliterator::Feed(std::string_view block, char* out) {
  const auto* data = reinterpret_cast<const unsigned char*>(block.data());
  char* end = out;
  std::size_t offset = 0;
  if (held_size_ != 0) {
    // Join the held bytes with the block's first two, enough to finish any head.
    const std::size_t borrowed = std::min<std::size_t>(2, block.size());
    unsigned char joined[4];
    std::memcpy(joined, held_, held_size_);
    std::memcpy(joined + held_size_, data, borrowed);
    std::size_t consumed = 0;
    end = Convert(joined, held_size_ + borrowed, false, end, consumed);
    if (consumed < held_size_) {
      // Still undecided: the block was too short. Hold what is left.
      held_size_ = held_size_ + borrowed - consumed;
      std::memmove(held_, joined + consumed, held_size_);
      return static_cast<std::size_t>(end - out);
    }
    offset = consumed - held_size_;
    held_size_ = 0;
  }
  std::size_t consumed = 0;
  end = Convert(data + offset, block.size() - offset, false, end, consumed);
  held_size_ = block.size() - offset - consumed;
  std::memcpy(held_, data + offset + consumed, held_size_);
  return static_cast<std::size_t>(end - out);
}

std::size_t Utf8Transliterator::Finish(char* out) {
  std::size_t consumed = 0;
  char* end = Convert(held_, held_size_, true, out, consumed);
  held_size_ = 0;
  return static_cast<std::size_t>(end - out);
}

}  // namespace pinyin
