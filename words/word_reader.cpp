#include "word_reader.h"

#include <algorithm>
#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "user_words.h"
#include "word_data.h"

namespace pinyin::words {

namespace {

constexpr std::uint64_t kUnreached = std::numeric_limits<std::uint64_t>::max();
// A split's cost counts, above this bit, the heads in none of the user's words: a split that
// puts more heads in the user's words is better whatever its words' costs.
constexpr unsigned kOutsideUserWords = 32;

// The node that extends `parent`, a prefix of length - 1 heads, by `head`; 0 when no word
// starts so. (Node 0 is a head, never a child.)
std::uint32_t Child(std::uint32_t parent, std::uint16_t head, std::size_t length) {
#if defined(__SSE2__)
  static_assert(sizeof(Node) == 8 && kBucket == 8);
  // The bucket's eight slots compared four registers at a time, without a branch: which
  // matches is hard to foresee. A slot matches where both its key's parent bits and its head
  // do (the cost beside the head masked off).
  const __m128i mask = _mm_set_epi32(0xFFFF, static_cast<int>(kParentBits), 0xFFFF, static_cast<int>(kParentBits));
  const __m128i wanted = _mm_set_epi32(head, static_cast<int>(parent), head, static_cast<int>(parent));
  for (std::uint32_t first = Home(parent, head, length);; first += kBucket) {
    const auto* bucket = reinterpret_cast<const __m128i*>(kNodes + first);
    unsigned matches = 0;
    for (unsigned k = 0; k < kBucket / 2; ++k) {
      __m128i equal = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(bucket + k), mask), wanted);
      equal = _mm_and_si128(equal, _mm_shuffle_epi32(equal, _MM_SHUFFLE(2, 3, 0, 1)));
      matches |= static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(equal))) << (2 * k);
    }
    if (matches != 0) return kFirstPrefix + first + static_cast<std::uint32_t>(std::countr_zero(matches));
    if (!(kNodes[first].key & kOverflows)) return 0;
  }
#else
  for (std::uint32_t first = Home(parent, head, length);; first += kBucket) {
    // The bucket's slots compared without a branch each: which matches is hard to foresee.
    const Node* bucket = kNodes + first;
    std::uint32_t found = 0;
    for (std::uint32_t k = 0; k < kBucket; ++k) {
      found = (bucket[k].key & kParentBits) == parent && bucket[k].head == head ? kFirstPrefix + first + k : found;
    }
    if (found != 0 || !(bucket[0].key & kOverflows)) return found;
  }
#endif
}

// A node's cost bits: a head's own, or those of a longer prefix.
std::uint16_t CostOf(std::uint32_t node) {
  return node < kFirstPrefix ? kHeadCost[node] : kNodes[node - kFirstPrefix].cost;
}

// The syllables of a word that has readings of its own; found among the few of its group,
// not searched for among all.
const std::uint16_t* OwnSyllables(std::uint32_t node) {
  std::size_t k = kOwnReadingsFrom[node >> kOwnGroupBits];
  while (kOwnReadingsNode[k] != node) ++k;
  return kOwnSyllables + kOwnReadingsOffset[k];
}

// The syllable of `head` in the word of two heads it forms after `before`, where the two
// alone would be read as that word (it costs no more than they do apart); else 0.
std::uint16_t SyllableAfter(std::uint16_t before, std::uint16_t head) {
  if (!(kHeadCost[before] & kHasLonger) || !MayBeginWord(before, head)) return 0;
  const std::uint32_t node = Child(before, head, 2);
  if (node == 0 || (CostOf(node) & kCostBits) > (kHeadCost[before] & kCostBits) + (kHeadCost[head] & kCostBits)) {
    return 0;  // kNoWord, the cost of a prefix that is no word, is above every sum
  }
  return CostOf(node) & kOwnReadings ? OwnSyllables(node)[1] : kUsualSyllable[head];
}

}  // namespace

WordReader::WordReader(const UserWords* user)
    : user_(user), longest_word_(std::max(kLongestWord, user ? user->longest() : 0)) {}

void WordReader::Split(std::span<const std::uint16_t> run) {
  const std::size_t n = run.size();
  if (best_.size() < n + 1) best_.resize(n + 1);
  best_[0].cost = 0;
  for (std::size_t j = 1; j <= n; ++j) best_[j].cost = kUnreached;
  auto offer = [&](std::size_t from, std::size_t to, std::uint64_t cost, std::int32_t word) {
    if (cost < best_[to].cost) best_[to] = {cost, static_cast<std::uint32_t>(from), word};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t before = best_[i].cost;
    std::uint32_t node = run[i];
    std::uint16_t cost = kHeadCost[node];
    offer(i, i + 1, before + (std::uint64_t{1} << kOutsideUserWords) + (cost & kCostBits),
          static_cast<std::int32_t>(node));
    if (i + 1 < n && (cost & kHasLonger) && MayBeginWord(node, run[i + 1])) {
      for (std::size_t j = i + 1; j < n; ++j) {
        if (j > i + 1 && !MayGoOnWith(node, run[j])) break;
        node = j == i + 1 ? NodeOfPair(run[i], run[j]) : Child(node, run[j], j - i + 1);
        if (node == 0) break;
        cost = kNodes[node - kFirstPrefix].cost;
        if ((cost & kCostBits) != kNoWord) {
          offer(i, j + 1, before + (std::uint64_t{j + 1 - i} << kOutsideUserWords) + (cost & kCostBits),
                static_cast<std::int32_t>(node));
        }
        if (!(cost & kHasLonger)) break;
      }
    }
    if (user_) {
      user_->ForEachAt(run.subspan(i), [&](std::size_t length, std::size_t index) {
        offer(i, i + length, before, -1 - static_cast<std::int32_t>(index));
      });
    }
  }
}

std::uint32_t WordReader::NodeOfPair(std::uint16_t first, std::uint16_t second) {
  if (!pairs_) {
    if (++pair_lookups_ < kPairsCachedAfter) return Child(first, second, 2);
    pairs_ = std::make_unique<CachedPair[]>(std::size_t{1} << kPairsCachedLog2);
    std::fill_n(pairs_.get(), std::size_t{1} << kPairsCachedLog2, CachedPair{kNoPair, 0});
  }
  CachedPair& cached = pairs_[MixPair(first, second) >> (32 - kPairsCachedLog2)];
  const std::uint32_t pair = std::uint32_t{first} << 16 | second;
  if (cached.pair != pair) cached = {pair, Child(first, second, 2)};
  return cached.node;
}

void WordReader::WriteSyllables(std::span<const std::uint16_t> run, std::size_t begin, std::size_t end,
                                std::span<const std::uint16_t> word_before, std::uint16_t* syllables,
                                std::uint8_t* word_starts) {
  // The words of the best split of run[begin, end), last to first.
  for (std::size_t to = end - begin; to > 0;) {
    const std::size_t from = best_[to].start;
    const std::int32_t word = best_[to].word;
    if (word_starts) {
      std::fill(word_starts + begin + from, word_starts + begin + to, std::uint8_t{0});
      word_starts[begin + from] = 1;
    }
    std::uint16_t* out = syllables + begin + from;
    const std::uint16_t* heads = run.data() + begin + from;
    if (word < 0) {
      const auto own = user_->Syllables(static_cast<std::size_t>(-1 - word));
      std::copy(own.begin(), own.end(), out);
    } else if (to - from == 1) {
      out[0] = LoneSyllable(heads[0]);
    } else if (CostOf(static_cast<std::uint32_t>(word)) & kOwnReadings) {
      std::copy_n(OwnSyllables(static_cast<std::uint32_t>(word)), to - from, out);
    } else {
      for (std::size_t k = 0; k < to - from; ++k) out[k] = kUsualSyllable[heads[k]];
    }
    if (word >= 0 && to - from == 1 && IsContextHead(heads[0])) {
      out[0] = ReadInItsContext(run, begin, begin + from, word_before);
    }
    to = from;
  }
}

std::uint16_t WordReader::ReadInItsContext(std::span<const std::uint16_t> run, std::size_t begin, std::size_t at,
                                           std::span<const std::uint16_t> word_before) const {
  Surroundings around;
  const std::size_t from = at - begin;
  if (from > 0) word_before = run.subspan(begin + best_[from].start, from - best_[from].start);
  around.word_before = word_before;
  around.head_before = at > 0 ? run[at - 1] : word_before.empty() ? kNoHead : word_before.back();
  around.after = run.subspan(at + 1);
  if (!word_before.empty()) around.with_head_before = SyllableAfter(word_before.back(), run[at]);
  // 以 as a word of its own at most eight heads before: in what is split, a word of the
  // split; before that, one that no word of the list can hold with a head beside it.
  constexpr std::uint16_t kYi = 0x4EE5 - kFirstHead;  // 以
  const std::size_t nearest = at > 8 ? at - 8 : 0;
  for (std::size_t to = from; to > 0 && begin + to > nearest;) {
    const std::size_t start = best_[to].start;
    around.yi_before |= to - start == 1 && run[begin + start] == kYi;
    to = start;
  }
  for (std::size_t k = begin; k > nearest && !around.yi_before;) {
    --k;
    around.yi_before = run[k] == kYi && (k == 0 || !MayBeInWord(run[k - 1], kYi)) && !MayBeInWord(kYi, run[k + 1]);
  }
  return ReadInContext(run[at], LoneSyllable(run[at]), around);
}

void WordReader::KeepLastWord(std::span<const std::uint16_t> run, std::size_t end) {
  const std::size_t length = LastWordLength(end);
  last_word_.assign(run.begin() + static_cast<std::ptrdiff_t>(end - length),
                    run.begin() + static_cast<std::ptrdiff_t>(end));
}

std::size_t WordReader::LastWordLength(std::size_t length) const { return length - best_[length].start; }

std::size_t WordReader::ReadWhereSplitsMatter(std::span<const std::uint16_t> run,
                                              std::span<const std::uint32_t> triggers, std::uint16_t* syllables) {
  const std::size_t n = run.size();
  // Where no word crosses, the best split of a run is that of each side; so only the
  // stretches between such places that hold a pair reading otherwise than alone, or a head
  // that reads by its surroundings (with the word before it), need splitting.
  auto crossed = [&](std::size_t place) { return MayBeInWord(run[place - 1], run[place]); };
  auto read_alone = [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) syllables[k] = LoneSyllable(run[k]);
  };
  std::size_t alone = n;    // the first head found to read otherwise than alone
  std::size_t covered = 0;  // the end of the stretch split last
  std::span<const std::uint16_t> word_before = last_word_;
  for (const std::uint32_t q : triggers) {
    if (q < covered) continue;
    std::size_t begin = q == 0 ? 0 : q - 1;
    while (begin > covered && crossed(begin)) --begin;
    if (begin < covered) begin = covered;
    // Never asked where the stretch begins after one not split: it begins before its head
    // that reads by its surroundings, with that head's word before it.
    if (begin > covered) word_before = {};
    std::size_t end = q + 1;
    while (end < n && crossed(end)) ++end;
    std::size_t last_word;
    if (end - begin == 2 && !IsContextHead(run[begin]) && !IsContextHead(run[begin + 1]) &&
        (end == n || !IsContextHead(run[end]))) {
      // Two heads alone, the commonest stretch: their word is looked up, not split for
      // (unless a head that reads by its surroundings follows, which asks for the word
      // before it).
      if (const std::uint16_t* word = TwoHeadWordSyllables(run[begin], run[begin + 1])) {
        std::copy_n(word, 2, syllables + begin);
        last_word = 2;
      } else {
        read_alone(begin, end);
        last_word = 1;
      }
    } else {
      Split(run.subspan(begin, end - begin));
      WriteSyllables(run, begin, end, word_before, syllables);
      last_word = LastWordLength(end - begin);
    }
    if (alone == n) {
      // Until a head reads otherwise, the output written as each reads alone stands.
      for (std::size_t k = begin; k < end && alone == n; ++k) {
        if (syllables[k] != LoneSyllable(run[k])) alone = k;
      }
    } else {
      read_alone(covered, begin);
    }
    word_before = run.subspan(end - last_word, last_word);
    covered = end;
  }
  if (alone < n) read_alone(covered, n);
  return alone;
}

std::size_t WordReader::ReadableEnd(std::span<const std::uint16_t> run, bool run_ends) const {
  if (run_ends) return run.size();
  // The last place that no word crosses, with every word that may start before it seen.
  if (run.size() < longest_word_) return 0;
  const std::size_t limit = run.size() - longest_word_ + 1;
  std::size_t reach = 0, end = 0;
  for (std::size_t i = 0; i < limit; ++i) {
    if (i > 0 && reach <= i) end = i;
    std::uint32_t node = run[i];
    std::size_t j = i + 1;
    while (j < run.size() && (CostOf(node) & kHasLonger) && (node < kFirstPrefix || MayGoOnWith(node, run[j])) &&
           (node = Child(node, run[j], j - i + 1)) != 0) {
      ++j;
    }
    reach = std::max(reach, j);  // the end of the longest prefix of a word: no word reaches further
    if (user_) {
      user_->ForEachAt(run.subspan(i), [&](std::size_t length, std::size_t) { reach = std::max(reach, i + length); });
    }
  }
  return end;
}

void WordReader::ReadSplit(std::span<const std::uint16_t> run, std::size_t end, bool run_ends, std::uint16_t* syllables,
                           std::uint8_t* word_starts) {
  Split(run.first(end));
  WriteSyllables(run, 0, end, last_word_, syllables, word_starts);
  if (run_ends) {
    last_word_.clear();
  } else {
    KeepLastWord(run, end);
  }
}

const Surname* WordReader::SurnameAt(std::span<const std::uint16_t> run) {
  const auto find = [](std::uint16_t first, std::uint16_t second) -> const Surname* {
    const Surname* end = kSurnames + kSurnameCount;
    const Surname* found = std::lower_bound(kSurnames, end, std::pair(first, second), [](const Surname& s, auto key) {
      return std::pair(s.heads[0], s.heads[1]) < key;
    });
    return found != end && found->heads[0] == first && found->heads[1] == second ? found : nullptr;
  };
  const Surname* two = run.size() >= 2 ? find(run[0], run[1]) : nullptr;
  return two ? two : run.empty() ? nullptr : find(run[0], kNoSecond);
}

std::size_t WordReader::ReadName(std::span<const std::uint16_t> run, bool run_ends, std::uint16_t* syllables,
                                 std::uint8_t* word_starts) {
  const Surname* surname = SurnameAt(run);
  if (!surname || (!run_ends && run.size() < 2)) {
    // No surname, or one head that a second may yet make a surname of two.
    if (!surname) return ReadWords(run, run_ends, syllables, word_starts);
    return 0;
  }
  std::copy_n(surname->syllables, surname->length, syllables);
  if (word_starts) {
    std::fill_n(word_starts, surname->length, std::uint8_t{0});
    word_starts[0] = 1;
  }
  last_word_.assign(run.begin(), run.begin() + surname->length);
  const auto rest = run.subspan(surname->length);
  const std::size_t end = ReadableEnd(rest, run_ends);
  if (end != 0)
    ReadSplit(rest, end, run_ends, syllables + surname->length, word_starts ? word_starts + surname->length : nullptr);
  if (run_ends) last_word_.clear();
  return surname->length + end;
}

WordReader::Reading WordReader::Read(std::span<const std::uint16_t> run, std::span<const std::uint32_t> triggers,
                                     bool run_ends, std::uint16_t* syllables, bool begins_name) {
  if (begins_name) return {ReadName(run, run_ends, syllables, nullptr), 0};
  const std::size_t end = ReadableEnd(run, run_ends);
  if (end == 0) return {0, 0};
  if (run_ends && !user_) {
    const std::size_t alone = ReadWhereSplitsMatter(run, triggers, syllables);
    last_word_.clear();
    return {end, alone};
  }
  // The user's words are not in the pair tables, and a piece must leave the length of its
  // last word for a 地 beginning the next: split all of it.
  ReadSplit(run, end, run_ends, syllables, nullptr);
  return {end, 0};
}

std::size_t WordReader::ReadCut(std::span<const std::uint16_t> run, std::uint16_t* syllables,
                                std::uint8_t* word_starts) {
  ReadSplit(run, run.size(), false, syllables, word_starts);
  return run.size();
}

std::size_t WordReader::ReadWords(std::span<const std::uint16_t> run, bool run_ends, std::uint16_t* syllables,
                                  std::uint8_t* word_starts, bool begins_name) {
  if (begins_name) return ReadName(run, run_ends, syllables, word_starts);
  const std::size_t end = ReadableEnd(run, run_ends);
  if (end != 0) ReadSplit(run, end, run_ends, syllables, word_starts);
  return end;
}

}  // namespace pinyin::words
