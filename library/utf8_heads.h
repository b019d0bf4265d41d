#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pinyin_index.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pinyin {

// Heads U+4E00..U+9FA5 are encoded as E4..E9 followed by two continuation bytes.
inline bool IsHeadLead(unsigned char b) { return static_cast<unsigned char>(b - 0xE4) <= 0xE9 - 0xE4; }
inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Reading by words reads more characters than the table's: 〇 and Extension A (lead bytes E3,
// E4), U+9FA6..U+9FFF (E9), the compatibility ideographs (EF) and Extensions B to H (F0). Its
// scan stops at any lead byte from E3 to F0 (a few other scripts' among them, as Hangul's)
// and looks closer.
inline bool IsWordHeadLead(unsigned char b) { return static_cast<unsigned char>(b - 0xE3) <= 0xF0 - 0xE3; }
inline std::size_t WordHeadLength(unsigned char lead) { return lead == 0xF0 ? 4 : 3; }

// Whether the character whose first three bytes are at `data`, its lead one of
// IsWordHeadLead() but no head of the table's, may be one of those others, as its first two
// bytes tell (three for 〇): not the CJK punctuation, fullwidth forms, Hangul or emoji that
// are met far more often.
inline bool MayBeOtherWordHead(const unsigned char* data) {
  switch (data[0]) {
    case 0xE3:
      return data[1] >= 0x90 || (data[1] == 0x80 && data[2] == 0x87);  // U+3400.., 〇
    case 0xE4:
      return true;  // U+4000..U+4DBF
    case 0xE9:
      return data[1] >= 0xBE;  // U+9F80..
    case 0xEF:
      return data[1] - 0xA4u <= 0xABu - 0xA4u;  // U+F900..U+FAFF
    case 0xF0:
      return data[1] >= 0xA0;  // U+20000..U+3FFFF
    default:
      return false;
  }
}

// The first byte from kFirst to kLast (lead bytes, 80 or above, FF not among them) in
// [begin, end), or end. Text between heads (Latin, digits, punctuation, spaces) is long in
// much Chinese text: it is looked through sixteen bytes at a time with SSE2, else eight, each
// byte tested without a branch.
template <unsigned char kFirst, unsigned char kLast>
[[gnu::always_inline]] inline const unsigned char* FindLead(const unsigned char* begin, const unsigned char* end) {
  static_assert(kFirst > 0x80 && kFirst <= kLast && kLast < 0xFF);
#if defined(__SSE2__)
  // With the top bit of each byte flipped, the bytes sought are, as signed bytes, those
  // above kFirst - 81 and below kLast - 7F.
  {
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i above = _mm_set1_epi8(static_cast<char>(kFirst - 0x81));
    const __m128i below = _mm_set1_epi8(static_cast<char>(kLast - 0x7F));
    for (; end - begin >= 16; begin += 16) {
      const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin)), flip);
      const auto found =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(x, above), _mm_cmplt_epi8(x, below))));
      if (found != 0) return begin + std::countr_zero(found);
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEach = 0x0101010101010101;  // a byte's value in every byte
    // With the top bit of each byte flipped, the bytes sought are kFirst - 80 .. kLast - 80:
    // the top bit of a byte of `found` is set where the byte is below 80, not below the first
    // and not above the last (no sum or difference of a byte's low seven bits passes into the
    // next).
    constexpr std::uint64_t kBelowLast = 0x7F + (kLast - 0x80 + 1);
    constexpr std::uint64_t kFromFirst = 0x7F - (kFirst - 0x80 - 1);
    for (; end - begin >= 8; begin += 8) {
      std::uint64_t x;
      std::memcpy(&x, begin, 8);
      x ^= 0x80 * kEach;
      const std::uint64_t low = x & 0x7F * kEach;
      const std::uint64_t found = (kBelowLast * kEach - low) & ~x & (low + kFromFirst * kEach) & 0x80 * kEach;
      if (found != 0) return begin + std::countr_zero(found) / 8;
    }
  }
  return std::find_if(begin, end, [](unsigned char b) { return b >= kFirst && b <= kLast; });
}

// The first lead byte of a head in [begin, end), or end; of a head reading by words reads.
inline const unsigned char* FindHeadLead(const unsigned char* begin, const unsigned char* end) {
  return FindLead<0xE4, 0xE9>(begin, end);
}
inline const unsigned char* FindWordHeadLead(const unsigned char* begin, const unsigned char* end) {
  return FindLead<0xE3, 0xF0>(begin, end);
}

// Copies the `length` bytes at `from`, which has `available` bytes to read, to `to`, which
// has room for at least 16. Most text between heads is short (a punctuation mark, a line
// break): it is copied in one 16-byte move, which may write up to 15 bytes past it, as a
// call to copy each would cost more than the copy.
inline void CopyBetweenHeads(char* to, const unsigned char* from, std::size_t length, std::size_t available) {
  if (length <= 16 && available >= 16) {
    std::memcpy(to, from, 16);
  } else {
    std::memcpy(to, from, length);
  }
}

// The offset from kFirstHead of the code point that the three bytes at `data` encode, when
// they encode one of the range; else kHeadRange. data[0] is a head's lead byte.
inline std::uint32_t HeadOffsetAt(const unsigned char* data) {
  // A continuation byte with its top bit flipped is its six bits, below 40: both tested at once.
  const std::uint32_t second = data[1] ^ 0x80u, third = data[2] ^ 0x80u;
  if ((second | third) >= 0x40) return kHeadRange;
  const std::uint32_t offset = ((data[0] - 0xE0u) << 12 | second << 6 | third) - kFirstHead;
  return offset < kHeadRange ? offset : kHeadRange;
}

// Whether the last bytes of a block, a head's lead byte and fewer than two more, may be
// completed by the next block into a head.
inline bool MayBeginHead(const unsigned char* data, std::size_t size) { return size == 1 || IsContinuation(data[1]); }

// The code point of the character of three or four bytes at `data`, whose lead byte is one
// of IsWordHeadLead(), when its `available` bytes hold all of it; else 0.
inline char32_t CodePointAt(const unsigned char* data, std::size_t available) {
  const std::size_t length = WordHeadLength(data[0]);
  if (available < length) return 0;
  char32_t c = data[0] & (length == 4 ? 0x07 : 0x0F);
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsContinuation(data[k])) return 0;
    c = c << 6 | (data[k] & 0x3F);
  }
  return length == 4 && c < 0x10000 ? 0 : c;  // an overlong form is no character
}

// Whether the last bytes of a block, shorter than a character whose lead byte is one of
// IsWordHeadLead(), may be completed by the next block into one.
inline bool MayBeginWordHead(const unsigned char* data, std::size_t size) {
  if (size == 0 || !IsWordHeadLead(data[0]) || size >= WordHeadLength(data[0])) return false;
  return std::all_of(data + 1, data + size, IsContinuation);
}

// Where a stream's blocks end does not change its output: the last bytes of a block that may
// begin a head are held back and scanned with the start of the next block.
class HeldTail {
 public:
  // Scans `block`, the bytes held back first, with scan(data, size, final), which returns the
  // bytes it consumed: all but a tail that may begin a head, unless `final`.
  template <class Scan>
  void Feed(std::string_view block, Scan&& scan) {
    const auto* data = reinterpret_cast<const unsigned char*>(block.data());
    std::size_t offset = 0;
    if (size_ != 0) {
      // Join the held bytes with the block's first three, enough to finish any head.
      const std::size_t borrowed = std::min<std::size_t>(3, block.size());
      unsigned char joined[8];
      std::memcpy(joined, held_, size_);
      std::memcpy(joined + size_, data, borrowed);
      const std::size_t consumed = scan(joined, size_ + borrowed, false);
      if (consumed < size_) {
        // Still undecided: the block was too short. Hold what is left.
        size_ = size_ + borrowed - consumed;
        std::memmove(held_, joined + consumed, size_);
        return;
      }
      offset = consumed - size_;
      size_ = 0;
    }
    const std::size_t consumed = scan(data + offset, block.size() - offset, false);
    size_ = block.size() - offset - consumed;
    std::memcpy(held_, data + offset + consumed, size_);
  }

  // Ends the stream: scans the bytes still held back as its last.
  template <class Scan>
  void Finish(Scan&& scan) {
    scan(held_, size_, true);
    size_ = 0;
  }

 private:
  unsigned char held_[4] = {};  // at most a character's first three bytes
  std::size_t size_ = 0;
};

}  // namespace pinyin
