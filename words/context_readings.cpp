#include "context_readings.h"

#include <algorithm>
#include <string_view>

#include "user_words.h"

namespace pinyin::words {

namespace {

constexpr std::uint16_t Head(char32_t c) { return static_cast<std::uint16_t>(c - kFirstHead); }

// Whether `heads` spell `word`.
bool Spells(std::span<const std::uint16_t> heads, std::u32string_view word) {
  return heads.size() == word.size() &&
         std::equal(heads.begin(), heads.end(), word.begin(), [](std::uint16_t h, char32_t c) { return h == Head(c); });
}

bool IsOneOf(std::span<const std::uint16_t> heads, std::initializer_list<std::u32string_view> words) {
  return std::any_of(words.begin(), words.end(), [heads](std::u32string_view word) { return Spells(heads, word); });
}

// The people a sentence is about: who must (我得走了), who is taught (教他).
constexpr std::initializer_list<std::u32string_view> kPersons = {
    U"我",   U"你",   U"他",   U"她",   U"它",   U"您",   U"咱",   U"谁",   U"誰",   U"我们",
    U"你们", U"他们", U"她们", U"咱们", U"我們", U"你們", U"他們", U"她們", U"咱們", U"大家"};
// Adverbs after which 得 is "must": 还得去, 就得走, 都得交, 也得做.
constexpr std::initializer_list<std::u32string_view> kBeforeMust = {U"还", U"還", U"就", U"都", U"也",
                                                                    U"又", U"总", U"總", U"才"};

bool IsPersonHead(std::uint16_t head) {
  return std::any_of(kPersons.begin(), kPersons.end(),
                     [head](std::u32string_view word) { return word.size() == 1 && Head(word[0]) == head; });
}

}  // namespace

std::uint16_t ReadInContext(std::uint16_t head, std::uint16_t alone, const Surroundings& around) {
  const bool has_before = !around.word_before.empty();
  const bool has_after = !around.after.empty();
  switch (head + kFirstHead) {
    case U'地':
      // Adverbial after a word of two or more heads, before the verb: 慢慢地走, 认真地学习.
      if (around.word_before.size() >= 2 && has_after) {
        static const std::uint16_t de = SyllableOf("de");
        return de;
      }
      return alone;
    case U'得':
      // "Must" after a person or an adverb of time and manner (我得走了, 还得去); else, after
      // a verb or an adjective, it brings how or how much: 说得很好, 长得很像.
      if (has_before && has_after) {
        static const std::uint16_t dei = SyllableOf("děi");
        static const std::uint16_t de = SyllableOf("de");
        return IsOneOf(around.word_before, kPersons) || IsOneOf(around.word_before, kBeforeMust) ? dei : de;
      }
      return alone;
    case U'长':
    case U'長':
      // Growing, looking: 长得很像, 长得高.
      if (has_after && around.after[0] == Head(U'得')) {
        static const std::uint16_t zhang3 = SyllableOf("zhǎng");
        return zhang3;
      }
      return alone;
    case U'为':
    case U'為':
    case U'爲': {
      // "To be, as": after a verb that takes it (修改为: 改为 is read so) and in 以……为…….
      static const std::uint16_t wei2 = SyllableOf("wéi");
      return around.with_head_before == wei2 || around.yi_before ? wei2 : alone;
    }
    case U'应':
    case U'應':
      // "Should" before what is to be done: 应去, 应按规定办理.
      if (has_after) {
        static const std::uint16_t ying1 = SyllableOf("yīng");
        return ying1;
      }
      return alone;
    case U'教':
      // Teaching someone something: 教他数学, 教我游泳.
      if (has_after && IsPersonHead(around.after[0])) {
        static const std::uint16_t jiao1 = SyllableOf("jiāo");
        return jiao1;
      }
      return alone;
    case U'着':
    case U'著':
      // "Be anxious" split by 什么, first or after a person: 你着什么急 (but 看着什么 is zhe).
      if (around.after.size() >= 2 && around.after[0] == Head(U'什') &&
          (around.after[1] == Head(U'么') || around.after[1] == Head(U'麼')) &&
          (around.head_before == kNoHead || IsPersonHead(static_cast<std::uint16_t>(around.head_before)))) {
        static const std::uint16_t zhao2 = SyllableOf("zháo");
        return zhao2;
      }
      return alone;
    case U'啦':
    case U'哟':
    case U'喲':
      // A particle that ends a sentence after a word (来啦, 快点哟); not an interjection alone
      // (哟，你来了), a sound said over (啦啦啦) or the middle of a name.
      if (has_before && !has_after && !Spells(around.word_before, std::u32string_view(U"啦"))) {
        static const std::uint16_t la = SyllableOf("la");
        static const std::uint16_t yo = SyllableOf("yo");
        return head == Head(U'啦') ? la : yo;
      }
      return alone;
    default:
      return alone;
  }
}

}  // namespace pinyin::words
