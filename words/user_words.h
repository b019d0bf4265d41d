#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinyin::words {

// The syllable a reading names, written as the table writes it ("zhōng", "lǜ", "jun1") or
// with the tone's digit ("zhong1", "lv4", "lü4", "lu:4"; "de", "de5" or "de0" for the neutral
// tone); 0 when it names none.
std::uint16_t SyllableOf(std::string_view reading);

// The user's own words, from dictionary files in UTF-8: one word a line, the word, a tab
// and its readings separated by spaces; "#" starts a comment line; blank lines are skipped.
// A word given again takes its last readings.
class UserWords {
 public:
  struct Error {
    std::size_t line;
    std::string what;
  };

  // Adds the words of one file; on the first wrong line adds nothing and says what is wrong.
  std::optional<Error> Add(std::string_view text);

  bool empty() const { return words_.empty(); }
  std::size_t longest() const { return longest_; }

  // Calls found(length, index) for each word that `run` starts with, shortest first.
  template <class Found>
  void ForEachAt(std::span<const std::uint16_t> run, Found&& found) const;

  // The readings of word `index`.
  std::span<const std::uint16_t> Syllables(std::size_t index) const {
    return {syllables_.data() + words_[index].first_syllable, words_[index].heads.size()};
  }

 private:
  struct Word {
    std::u16string heads;  // head numbers (HeadOf())
    std::size_t first_syllable;
  };
  std::vector<Word> words_;  // sorted by heads
  std::vector<std::uint16_t> syllables_;
  std::size_t longest_ = 0;
};

template <class Found>
void UserWords::ForEachAt(std::span<const std::uint16_t> run, Found&& found) const {
  auto first = words_.begin();
  for (std::size_t length = 1; length <= run.size() && length <= longest_; ++length) {
    const std::u16string_view key(reinterpret_cast<const char16_t*>(run.data()), length);
    first = std::lower_bound(first, words_.end(), key,
                             [](const Word& word, std::u16string_view k) { return word.heads.compare(k) < 0; });
    if (first == words_.end() || std::u16string_view(first->heads).substr(0, length) != key) return;
    if (first->heads.size() == length) found(length, static_cast<std::size_t>(first - words_.begin()));
  }
}

}  // namespace pinyin::words
