#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "word_data.h"

// Readings the split into words cannot settle: a few heads that, standing as words of their
// own, read one way or another by the words around them (说得很好 de, 我得走了 děi). The
// rules hold for the language, not for a text: each looks at the word before the head, or at
// the heads after it, and nothing further.
namespace pinyin::words {

// The heads read by their surroundings when they stand alone, in both scripts: 地 得 长 長 为
// 為 爲 应 應 教 着 著 啦 哟 喲. A run with none of them reads as if there were no rules.
inline constexpr char32_t kContextHeads[] = {0x5730, 0x5F97, 0x957F, 0x9577, 0x4E3A, 0x70BA, 0x7232, 0x5E94,
                                             0x61C9, 0x6559, 0x7740, 0x8457, 0x5566, 0x54DF, 0x55B2};
// Those a scan looks for: all but 长 長, which a rule reads only before 得, a trigger itself
// whose stretch holds the head before it.
inline constexpr char32_t kContextTriggers[] = {0x5730, 0x5F97, 0x4E3A, 0x70BA, 0x7232, 0x5E94, 0x61C9,
                                                0x6559, 0x7740, 0x8457, 0x5566, 0x54DF, 0x55B2};

namespace detail {
using HeadBits = std::array<std::uint64_t, (kFirstPrefix + 63) / 64>;  // a bit for every head
template <std::size_t N>
constexpr HeadBits Bits(const char32_t (&heads)[N]) {
  HeadBits bits{};
  for (const char32_t c : heads) bits[(c - kFirstHead) >> 6] |= std::uint64_t{1} << ((c - kFirstHead) & 63);
  return bits;
}
inline constexpr HeadBits kContextHeadBits = Bits(kContextHeads);
inline constexpr HeadBits kContextTriggerBits = Bits(kContextTriggers);
}  // namespace detail

// Whether `head` is one of kContextHeads.
inline bool IsContextHead(std::uint16_t head) { return (detail::kContextHeadBits[head >> 6] >> (head & 63)) & 1; }

// Whether the split of a run may change the reading of `head` by a rule: it is one of
// kContextTriggers. (A stretch split for it holds the head before it and the word before
// that head; the heads after it are read where they lie.) Without a branch, as a scan over a
// run asks it of every head.
inline bool MayReadInContext(std::uint16_t head) { return (detail::kContextTriggerBits[head >> 6] >> (head & 63)) & 1; }

// What is known around a head that stands as a word of its own.
struct Surroundings {
  std::span<const std::uint16_t> word_before;  // the heads of the word before; empty where none is known
  std::uint32_t head_before = kNoHead;         // the head just before, or kNoHead at the start of a run
  std::span<const std::uint16_t> after;        // the heads after it, as far as the run is held
  std::uint16_t with_head_before = 0;          // its syllable in the word it forms with the head before, if any
  bool yi_before = false;                      // 以 stands alone among the words before it (以……为……)
};

// The syllable of `head`, one of kContextHeads standing alone, whose syllable alone is `alone`.
std::uint16_t ReadInContext(std::uint16_t head, std::uint16_t alone, const Surroundings& around);

}  // namespace pinyin::words
