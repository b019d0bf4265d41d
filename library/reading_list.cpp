/*
 * Builds, for one text, the list of characters that have a reading, with their byte places, the
 * words they fall into and, if asked, each reading's written text. The constructor gathers
 * consecutive heads into a run and hands it to ReadRun when a byte that is not a head ends it or
 * when it reaches the run capacity. ReadRun reads the run by words or per character, Add appends
 * its words and readings, and the heads read are then dropped from the run. name_run_ and
 * surname_length_ carry the surname state from ReadRun into Add.
 */
#include "reading_list.h"

#include <algorithm>

#include "utf8_heads.h"
#include "utf8_word_transliterator.h"
#include "word_data.h"

namespace pinyin {

ReadingList::ReadingList(const Settings& settings, std::string_view text, bool starts_line, bool with_texts)
    : reader_(settings.UserWords()),
      by_words_(settings.by_words),
      surnames_(settings.by_words && settings.surnames),
      texts_of_form_(words::kSyllableTexts[static_cast<std::size_t>(FormOf(settings.Output(), settings.by_words))]),
      every_reading_(settings.every_reading),
      with_texts_(with_texts),
      text_(Utf8WordTransliterator::MostOutputPerHead(settings.Output())) {
  // Heads are found as the text output finds them, and a long run is cut where it cuts it.
  const std::uint16_t* alone = by_words_ ? words::kLoneSyllable : words::kTableSyllable;
  const std::size_t run_capacity = Utf8WordTransliterator::RunCapacity(settings.Output());
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  bool line_start = starts_line;  // nothing but spaces since a line break
  for (std::size_t i = 0; i < text.size();) {
    // With fewer than three bytes left no head is looked for, so those bytes are passed over one
    // by one.
    if (text.size() - i >= 3) {
      std::size_t length;
      const std::uint32_t head = WordHeadAt(data + i, text.size() - i, by_words_, length);
      if (head != words::kNoHead && alone[head] != 0) {
        // Taken only as a run begins: a surname is read only for a run whose first head follows
        // nothing but spaces, tabs or carriage returns since a line break, or since the start when
        // starts_line.
        if (run_.empty()) name_run_ = surnames_ && line_start;
        line_start = false;
        run_.push_back(static_cast<std::uint16_t>(head));
        heads_at_.push_back(i);
        head_lengths_.push_back(static_cast<std::uint8_t>(length));
        i += length;
        // A full run is read without its end being known, and what is left unread stays at the
        // front of run_ to be continued.
        if (run_.size() == run_capacity) ReadRun(false);
        continue;
      }
    }
    if (!run_.empty()) ReadRun(true);
    if (data[i] == '\n') {
      line_start = true;
    } else if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r') {
      line_start = false;
    }
    ++i;
  }
  if (!run_.empty()) ReadRun(true);
}

void ReadingList::ReadRun(bool run_ends) {
  syllables_.resize(run_.size());
  word_starts_.resize(run_.size());
  // How many heads, from the front of run_, this call settles; per character, all of them.
  std::size_t read = run_.size();
  if (by_words_) {
    const words::Surname* surname = name_run_ ? words::WordReader::SurnameAt(run_) : nullptr;
    read = reader_.ReadWords(run_, run_ends, syllables_.data(), word_starts_.data(), name_run_);
    // When ReadWords settles nothing, the surname is dropped before the cut reading.
    surname_length_ = surname && read != 0 ? surname->length : 0;
    // Words cross everywhere in a full run: read as if it ended there.
    if (read == 0) read = reader_.ReadCut(run_, syllables_.data(), word_starts_.data());
  } else {
    for (std::size_t k = 0; k < run_.size(); ++k) syllables_[k] = words::kTableSyllable[run_[k]];
    std::fill(word_starts_.begin(), word_starts_.end(), std::uint8_t{1});
  }
  Add(read);
  name_run_ = false;  // what is left of the run, if any, follows the name's start
  surname_length_ = 0;
  // The same count is removed from all three parallel vectors so that index k names the same head
  // in each.
  run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(read));
  heads_at_.erase(heads_at_.begin(), heads_at_.begin() + static_cast<std::ptrdiff_t>(read));
  head_lengths_.erase(head_lengths_.begin(), head_lengths_.begin() + static_cast<std::ptrdiff_t>(read));
}

void ReadingList::Add(std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // A head that starts a word opens one; the others extend words_.back(), so the first head read
    // is expected to start a word.
    if (word_starts_[k]) {
      const NamePart part = !name_run_            ? NamePart::kNone
                            : k < surname_length_ ? NamePart::kSurname
                                                  : NamePart::kGivenName;
      words_.push_back({heads_at_[k], 0, readings_.size(), 0, part});
    }
    Word& word = words_.back();
    // From the word's first byte to this head's end: a word at 6 and a 3-byte head at 9 give 6.
    word.length = heads_at_[k] + head_lengths_[k] - word.offset;
    ++word.reading_count;
    // The offset is taken before the append, so it points at the NUL-terminated text written next;
    // without texts it stays 0.
    readings_.push_back({heads_at_[k], head_lengths_[k], texts_.size(), words_.size() - 1, syllables_[k]});
    if (!with_texts_) continue;
    texts_.append(text_.data(),
                  WriteReadings(text_.data(), texts_of_form_, every_reading_, run_[k], syllables_[k], !by_words_));
    texts_ += '\0';
  }
}

}  // namespace pinyin
