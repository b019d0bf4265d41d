#include "utf8_transliterator.h"

#include <algorithm>
#include <cstring>

#include "utf8_heads.h"

namespace pinyin {

namespace {

// Converts data[0, size) into out, each head by its record in `records` (numbered by
// `index`), copied whole. Unless `final`, stops before a tail of one or two bytes that may
// be the start of a head, and reports in `consumed` how far it got.
template <class Record>
char* ConvertHeads(const unsigned char* data, std::size_t size, bool final, char* out, std::size_t& consumed,
                   const std::uint16_t* index, const Record* records) {
  std::size_t i = 0;
  while (i < size) {
    if (!IsHeadLead(data[i])) {
      const unsigned char* run_end = FindHeadLead(data + i + 1, data + size);
      const std::size_t run = static_cast<std::size_t>(run_end - (data + i));
      CopyBetweenHeads(out, data + i, run, size - i);
      out += run;
      i += run;
      continue;
    }
    if (size - i < 3) {
      if (!final && MayBeginHead(data + i, size - i)) break;
      *out++ = static_cast<char>(data[i++]);
      continue;
    }
    const std::uint32_t head = HeadOffsetAt(data + i);
    const std::uint16_t number = head < kHeadRange ? index[head] : 0;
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
  char* end = out;
  tail_.Feed(block, [&](const unsigned char* data, std::size_t size, bool final) {
    std::size_t consumed = 0;
    end = Convert(data, size, final, end, consumed);
    return consumed;
  });
  return static_cast<std::size_t>(end - out);
}

std::size_t Utf8Transliterator::Finish(char* out) {
  char* end = out;
  tail_.Finish([&](const unsigned char* data, std::size_t size, bool final) {
    std::size_t consumed = 0;
    end = Convert(data, size, final, end, consumed);
    return consumed;
  });
  return static_cast<std::size_t>(end - out);
}

}  // namespace pinyin
