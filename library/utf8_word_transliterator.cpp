#include "utf8_word_transliterator.h"

#include <algorithm>
#include <cstring>

#include "user_words.h"
#include "word_data.h"

namespace pinyin {

namespace {

// Heads held before a run is read in pieces: far more than a sentence, little memory. The
// output of the run held is held too, so with a separator so long that it would pass
// kScanOutput, fewer are held, but never fewer than kLeastRunCapacity. Room for the run is
// made as it grows, from kFirstRoom heads: most conversions are of a sentence or two.
constexpr std::size_t kRunCapacity = 4096;
constexpr std::size_t kLeastRunCapacity = 64;
constexpr std::size_t kFirstRoom = 64;
// The output a block is converted for at a time when appended to a string.
constexpr std::size_t kScanOutput = 1 << 20;

// Whether each reading is written as its 16-byte record: one reading, a space after each.
bool WritesRecords(const HeadOutput& output) { return !output.every_reading && output.separator == " "; }

// Latin letters and digits, from which a run of heads read by words is set apart by a space.
bool IsAsciiLetterOrDigit(unsigned char b) {
  return static_cast<unsigned char>((b | 0x20) - 'a') < 26 || static_cast<unsigned char>(b - '0') < 10;
}

// The bytes a head's output takes at most as it is written.
std::size_t WrittenPerHead(const HeadOutput& output) {
  return WritesRecords(output) ? sizeof(Utf8Reading) : Utf8WordTransliterator::MostOutputPerHead(output);
}

}  // namespace

Utf8WordTransliterator::Utf8WordTransliterator(HeadOutput output, const words::UserWords* user, bool by_words,
                                               bool surnames)
    : output_(output),
      by_words_(by_words),
      records_(WritesRecords(output)),
      separator_between_(by_words && output.separator != " "),
      surnames_(by_words && surnames),
      always_split_(by_words && user != nullptr && !user->empty()),
      alone_(by_words ? words::kLoneSyllable : words::kTableSyllable),
      texts_(words::kSyllableTexts[static_cast<std::size_t>(FormOf(output, by_words))]),
      most_per_head_(WrittenPerHead(output)),
      run_capacity_(RunCapacity(output)),
      reader_(user),
      must_read_(always_split_) {
  MakeRoom(kFirstRoom);
}

std::size_t Utf8WordTransliterator::RunCapacity(const HeadOutput& output) {
  return std::clamp(kScanOutput / WrittenPerHead(output), kLeastRunCapacity, kRunCapacity);
}

void Utf8WordTransliterator::MakeRoom(std::size_t heads) {
  run_.resize(heads);
  triggers_.resize(heads);
  syllables_.resize(heads);
}

std::size_t Utf8WordTransliterator::MostOutputPerHead(const HeadOutput& output) {
  // The readings and the separator, and a space before the first head of a run that follows
  // a Latin letter or a digit.
  const std::size_t longest = words::kLongestSyllableText[static_cast<std::size_t>(FormOf(output))];
  return (output.every_reading ? 1 + words::kMostReadings : 1) * (longest + 1) + output.separator.size() + 1;
}

std::size_t Utf8WordTransliterator::MaxOutput(std::size_t size) const {
  // A block is scanned in at most two calls (the bytes held back from the last block with
  // the first two of this one, then the rest), each of which may write the run held again
  // (one head longer by then), and each byte may become a head's output; a move of 16
  // bytes that copies text between heads may write 15 past the end.
  return (2 * held_ + size / 3 + 4) * most_per_head_ + size + 4 + 15;
}

char* Utf8WordTransliterator::Feed(std::string_view block, char* out) {
  tail_.Feed(block,
             [&](const unsigned char* data, std::size_t size, bool final) { return Scan(data, size, final, out); });
  return out;
}

char* Utf8WordTransliterator::Finish(char* out) {
  tail_.Finish([&](const unsigned char* data, std::size_t size, bool final) { return Scan(data, size, final, out); });
  return out;
}

void Utf8WordTransliterator::Feed(std::string_view block, const WriteOutput& write) {
  const std::size_t part = std::max<std::size_t>(3, kScanOutput / most_per_head_ * 3);
  for (std::size_t at = 0; at < block.size(); at += part) {
    const std::string_view text = block.substr(at, part);
    buffer_.resize(std::max(buffer_.size(), MaxOutput(text.size())));
    const char* end = Feed(text, buffer_.data());
    if (end != buffer_.data()) write(std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data())));
  }
}

void Utf8WordTransliterator::Finish(const WriteOutput& write) {
  buffer_.resize(std::max(buffer_.size(), MaxOutput(0)));
  const char* end = Finish(buffer_.data());
  if (end != buffer_.data()) write(std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data())));
}

void Utf8WordTransliterator::Feed(std::string_view block, std::string& out) {
  Feed(block, [&out](std::string_view text) { out.append(text); });
}

void Utf8WordTransliterator::Finish(std::string& out) {
  Finish([&out](std::string_view text) { out.append(text); });
}

std::size_t Utf8WordTransliterator::Scan(const unsigned char* data, std::size_t size, bool final, char*& at) {
  if (!by_words_)
    return records_ ? Scan<true, false>(data, size, final, at) : Scan<false, false>(data, size, final, at);
  if (surnames_) {
    return records_ ? Scan<true, true, true>(data, size, final, at) : Scan<false, true, true>(data, size, final, at);
  }
  return records_ ? Scan<true, true>(data, size, final, at) : Scan<false, true>(data, size, final, at);
}

template <bool kRecords, bool kByWords, bool kSurnames>
std::size_t Utf8WordTransliterator::Scan(const unsigned char* data, std::size_t size, bool final, char*& out) {
  char* at = out;
  // Where the output of the run held begins: it is given out only once the run is read.
  char* run_begins = at;
  at = WriteHeldAlone<kRecords>(at);

  std::size_t i = 0;
  for (;;) {
    // The heads from here on join the run held, each written as it reads alone. The places
    // where a split may matter are gathered without a branch, which would wait on each lookup.
    // What the loop uses is held in locals: its writes through `at` could change any member.
    const std::uint16_t* const alone = alone_;
    std::uint16_t* run = run_.data();
    std::uint32_t* triggers = triggers_.data();
    std::size_t room = run_.size();
    std::size_t held = held_;
    std::size_t triggered = triggered_;
    // A run read by words that follows a Latin letter or a digit is set apart from it by a
    // space ("3 tái"), taken back below if no head follows.
    char* const space_at = at;
    const std::size_t run_from = i;
    if constexpr (kByWords) {
      if (held == 0 && IsAsciiLetterOrDigit(i > 0 ? data[i - 1] : last_byte_)) *at++ = ' ';
    }
    if (held == 0) {
      run_begins = at;
      if constexpr (kSurnames) name_run_ = line_start_;
    }
    std::uint32_t before = held == 0 ? words::WordReader::kNoHead : run[held - 1];
    while (size - i >= 3) {
      // WordHeadAt(), written out: so a head of the table's range goes straight on, where the
      // call's one exit for every head costs the scan 5% more instructions.
      std::uint32_t head = IsHeadLead(data[i]) ? HeadOffsetAt(data + i) : kHeadRange;
      std::size_t length = 3;
      if (head >= kHeadRange) {
        // One reading per character reads the table's heads only.
        if (!kByWords || !MayBeOtherWordHead(data + i)) break;
        head = OtherHeadAt(data + i, size - i);
        if (head == words::kNoHead) break;
        length = WordHeadLength(data[i]);
      }
      const std::uint16_t syllable = alone[head];
      if (syllable == 0) break;
      if constexpr (kByWords) {
        // SplitMayMatter(), the flag of a head read in context taken from the syllable.
        triggers[triggered] = static_cast<std::uint32_t>(held);
        triggered += (syllable >> 15) | words::MayReadOtherwise(before, head);
      }
      at = WriteHead<kRecords>(at, static_cast<std::uint16_t>(head), syllable & words::kSyllableBits,
                               held == 0 && !continued_);
      run[held++] = static_cast<std::uint16_t>(head);
      before = head;
      i += length;
      if (held == room) {
        if (room < run_capacity_) {
          MakeRoom(std::min(2 * room, run_capacity_));
          run = run_.data();
          triggers = triggers_.data();
          room = run_.size();
          continue;
        }
        if constexpr (!kByWords) {
          held = 0;  // one reading per character: nothing to wait for
          run_begins = at;
          continue;
        }
        // Full: what can be read is read (split whole), the rest written again as held.
        held_ = held;
        triggered_ = triggered;
        at = ReadRun<kRecords>(false, run_begins, at);
        continued_ = true;
        run_begins = at;
        at = WriteHeldAlone<kRecords>(at);
        held = held_;
        triggered = triggered_;
        must_read_ = true;
      }
    }
    held_ = held;
    triggered_ = triggered;
    if (i == run_from) at = space_at;
    const bool at_end = i == size;
    // The run goes on into the next block, or may: a head may begin in the last bytes.
    if (!final && (at_end || MayBeginWordHead(data + i, size - i))) break;
    // The run ends: read by words where a split may matter, else already written.
    if (held_ != 0 && (must_read_ || triggered_ != 0 || (kSurnames && name_run_))) {
      at = ReadRun<kRecords>(true, run_begins, at);
    }
    if (kSurnames && (held_ != 0 || i != run_from)) line_start_ = false;
    held_ = 0;
    triggered_ = 0;
    must_read_ = always_split_;
    continued_ = false;
    if (at_end) break;
    // Anything else is copied, with the bytes up to the next possible head.
    const unsigned char* copy_end = FindWordHeadLead(data + i + 1, data + size);
    // A lead byte of punctuation or another script among them is copied on, not stopped at.
    while (copy_end != data + size && !IsHeadLead(*copy_end) && data + size - copy_end >= 3 &&
           !MayBeOtherWordHead(copy_end)) {
      copy_end = FindWordHeadLead(copy_end + 1, data + size);
    }
    if constexpr (kSurnames) FollowLines(data + i, copy_end);
    CopyBetweenHeads(at, data + i, static_cast<std::size_t>(copy_end - (data + i)), size - i);
    at += copy_end - (data + i);
    i = static_cast<std::size_t>(copy_end - data);
  }
  if (held_ != 0) at = run_begins;
  if (i > 0) last_byte_ = data[i - 1];
  out = at;
  return i;
}

template <bool kRecords>
char* Utf8WordTransliterator::ReadRun(bool run_ends, char* run_begins, char* written_end) {
  const std::span<const std::uint16_t> run(run_.data(), held_);
  const std::span<const std::uint32_t> triggers(triggers_.data(), triggered_);
  words::WordReader::Reading read = reader_.Read(run, triggers, run_ends, syllables_.data(), name_run_ && !continued_);
  if (read.heads == 0) {
    // A run of run_capacity_ heads with no place that no word crosses: read as if it ended there.
    read = {reader_.ReadCut(run, syllables_.data()), 0};
  }
  // What was written as each head reads alone stands up to the first head read otherwise.
  char* at = run_begins;
  if (read.alone == held_) {
    at = written_end;
  } else {
    for (std::size_t k = 0; k < read.alone; ++k) {
      if constexpr (kRecords) {
        at += texts_[alone_[run_[k]] & words::kSyllableBits].length;
      } else {
        at = WriteHead<kRecords>(at, run_[k], alone_[run_[k]] & words::kSyllableBits, k == 0 && !continued_);
      }
    }
    for (std::size_t k = read.alone; k < read.heads; ++k) {
      at = WriteHead<kRecords>(at, run_[k], syllables_[k], k == 0 && !continued_);
    }
  }
  std::copy(run_.begin() + static_cast<std::ptrdiff_t>(read.heads), run_.begin() + static_cast<std::ptrdiff_t>(held_),
            run_.begin());
  held_ -= read.heads;
  // The places where a split may matter in what is left, found again: seldom needed.
  triggered_ = 0;
  for (std::size_t k = 0; k < held_; ++k) {
    const std::uint32_t before = k == 0 ? words::WordReader::kNoHead : run_[k - 1];
    if (words::WordReader::SplitMayMatter(before, run_[k])) triggers_[triggered_++] = static_cast<std::uint32_t>(k);
  }
  return at;
}

void Utf8WordTransliterator::FollowLines(const unsigned char* begin, const unsigned char* end) {
  for (const unsigned char* p = end; p != begin;) {
    const unsigned char b = *--p;
    if (b == '\n') {
      line_start_ = true;
      return;
    }
    if (b != ' ' && b != '\t' && b != '\r') {
      line_start_ = false;
      return;
    }
  }
}

template <bool kRecords>
char* Utf8WordTransliterator::WriteHeldAlone(char* at) const {
  for (std::size_t k = 0; k < held_; ++k) {
    at = WriteHead<kRecords>(at, run_[k], alone_[run_[k]] & words::kSyllableBits, k == 0 && !continued_);
  }
  return at;
}

template <bool kRecords>
char* Utf8WordTransliterator::WriteHead(char* at, std::uint16_t head, std::uint16_t syllable, bool first_of_run) const {
  const Utf8Reading& reading = texts_[syllable];
  if constexpr (kRecords) {
    // Copied whole with its space, 16 bytes, and the end moved by its length.
    std::memcpy(at, &reading, sizeof reading);
    return at + reading.length;
  } else if (separator_between_) {
    // Between the readings of a run: zhōng-guó-rén.
    if (!first_of_run) at = std::copy(output_.separator.begin(), output_.separator.end(), at);
    return WriteReadings(at, texts_, output_.every_reading, head, syllable, !by_words_);
  } else {
    at = WriteReadings(at, texts_, output_.every_reading, head, syllable, !by_words_);
    return std::copy(output_.separator.begin(), output_.separator.end(), at);
  }
}

std::uint32_t OtherHeadAt(const unsigned char* data, std::size_t available) {
  if (!IsWordHeadLead(data[0])) return words::kNoHead;
  const char32_t c = CodePointAt(data, available);
  return c == 0 ? words::kNoHead : words::HeadOf(c);
}

char* WriteReadings(char* at, const Utf8Reading* texts, bool every_reading, std::uint16_t head, std::uint16_t syllable,
                    bool table_readings) {
  const std::string_view chosen = ReadingText(texts[syllable]);
  at = std::copy(chosen.begin(), chosen.end(), at);
  if (!every_reading) return at;
  std::string_view written[8] = {chosen};
  std::size_t written_count = 1;
  std::uint32_t end = words::kReadingsBegin[head + 1];
  if (table_readings) {
    const auto* last = words::kTableReadings + words::kTableReadingsCount;
    const auto* found = std::lower_bound(words::kTableReadings, last, head,
                                         [](const words::TableReadings& t, std::uint16_t h) { return t.head < h; });
    if (found != last && found->head == head) end = words::kReadingsBegin[head] + found->count;
  }
  for (std::uint32_t r = words::kReadingsBegin[head]; r < end; ++r) {
    const std::string_view other = ReadingText(texts[words::kReadingsOfHeads[r]]);
    if (std::find(written, written + written_count, other) != written + written_count) continue;
    *at++ = '/';
    at = std::copy(other.begin(), other.end(), at);
    if (written_count < std::size(written)) written[written_count++] = other;
  }
  return at;
}

words::ReadingForm FormOf(const HeadOutput& output, bool by_words) {
  const auto tone = static_cast<std::size_t>(output.style);
  switch (output.form) {
    case Form::kFirstLetters:
      return words::ReadingForm::kFirstLetters;
    case Form::kBopomofo:
      return output.style == ToneStyle::kNone ? words::ReadingForm::kBopomofoToneless : words::ReadingForm::kBopomofo;
    case Form::kInitialFinal:
      return static_cast<words::ReadingForm>(static_cast<std::size_t>(words::ReadingForm::kInitialFinal) + tone);
    case Form::kPinyin:
      break;
  }
  if (output.style == ToneStyle::kMarks && !by_words) return words::ReadingForm::kTable;
  return output.style == ToneStyle::kNumbersFive ? words::ReadingForm::kNumbersFive
                                                 : static_cast<words::ReadingForm>(tone);
}

}  // namespace pinyin
