#include "utf8_word_transliterator.h"

#include <algorithm>
#include <cstring>

#include "word_data.h"

namespace pinyin {

namespace {

// Heads held before a run is read in pieces: far more than a sentence, little memory.
constexpr std::size_t kRunCapacity = 4096;

// A reading's text without the space after it.
std::string_view Text(const Utf8Reading& reading) { return {reading.bytes, reading.length - 1u}; }

}  // namespace

Utf8WordTransliterator::Utf8WordTransliterator(HeadOutput output, const words::UserWords* user, bool by_words)
    : output_(output), by_words_(by_words), reader_(user) {
  run_.resize(kRunCapacity);
  syllables_.resize(kRunCapacity);
}

void Utf8WordTransliterator::Feed(std::string_view block, std::string& out) {
  tail_.Feed(block,
             [&](const unsigned char* data, std::size_t size, bool final) { return Scan(data, size, final, out); });
}

void Utf8WordTransliterator::Finish(std::string& out) {
  tail_.Finish([&](const unsigned char* data, std::size_t size, bool final) { return Scan(data, size, final, out); });
  ReadRun(true, out);
}

std::size_t Utf8WordTransliterator::Scan(const unsigned char* data, std::size_t size, bool final, std::string& out) {
  std::size_t i = 0;
  while (i < size) {
    // The heads from here on join the run held. Whether a split may matter is gathered
    // without a branch: a branch on each table lookup would wait for it.
    bool split_may_matter = split_may_matter_;
    std::uint32_t before = held_ == 0 ? words::WordReader::kNoHead : run_[held_ - 1];
    while (size - i >= 3 && IsHeadLead(data[i])) {
      const std::uint32_t head = HeadOffsetAt(data + i);
      if (head >= kHeadRange || words::kLoneSyllable[head] == 0) break;
      split_may_matter |= words::WordReader::SplitMayMatter(before, static_cast<std::uint16_t>(head));
      run_[held_++] = static_cast<std::uint16_t>(head);
      before = head;
      i += 3;
      if (held_ == kRunCapacity) {
        split_may_matter_ = true;  // a piece is split whole
        ReadRun(false, out);
        split_may_matter = split_may_matter_;
        before = held_ == 0 ? words::WordReader::kNoHead : run_[held_ - 1];
      }
    }
    split_may_matter_ = split_may_matter;
    if (i == size) break;
    if (IsHeadLead(data[i]) && size - i < 3 && !final && MayBeginHead(data + i, size - i)) break;
    // Anything else ends the run and is copied, with the bytes up to the next possible head.
    ReadRun(true, out);
    const unsigned char* copy_end = std::find_if(data + i + 1, data + size, IsHeadLead);
    out.append(reinterpret_cast<const char*>(data + i), static_cast<std::size_t>(copy_end - (data + i)));
    i = static_cast<std::size_t>(copy_end - data);
  }
  return i;
}

void Utf8WordTransliterator::ReadRun(bool run_ends, std::string& out) {
  if (held_ == 0) return;
  const std::span<const std::uint16_t> run(run_.data(), held_);
  std::size_t read = held_;
  if (!by_words_) {
    for (std::size_t k = 0; k < read; ++k) syllables_[k] = words::kTableSyllable[run[k]];
  } else if ((read = reader_.Read(run, run_ends, syllables_.data(), split_may_matter_)) == 0) {
    // A run of kRunCapacity heads with no place that no word crosses: read as if it ended there.
    read = reader_.Read(run, true, syllables_.data());
  }
  WriteReadings(read, out);
  std::copy(run_.begin() + static_cast<std::ptrdiff_t>(read), run_.begin() + static_cast<std::ptrdiff_t>(held_),
            run_.begin());
  held_ -= read;
  split_may_matter_ = held_ != 0;
}

void Utf8WordTransliterator::WriteReadings(std::size_t count, std::string& out) const {
  const Utf8Reading* texts = words::kSyllableTexts[static_cast<std::size_t>(FormOf(output_))];
  if (!output_.every_reading && output_.separator == " ") {
    // Each reading is copied whole with its space, 16 bytes, and the end moved by its length.
    const std::size_t start = out.size();
    out.resize(start + count * sizeof(Utf8Reading));
    char* end = out.data() + start;
    for (std::size_t k = 0; k < count; ++k) {
      const Utf8Reading& reading = texts[syllables_[k]];
      std::memcpy(end, &reading, sizeof reading);
      end += reading.length;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  for (std::size_t k = 0; k < count; ++k) {
    // The reading chosen, then with --all the head's other readings, each written once.
    const std::string_view chosen = Text(texts[syllables_[k]]);
    out += chosen;
    if (output_.every_reading) {
      std::string_view written[8] = {chosen};
      std::size_t written_count = 1;
      const std::uint16_t head = run_[k];
      for (std::uint32_t r = words::kReadingsBegin[head]; r < words::kReadingsBegin[head + 1]; ++r) {
        const std::string_view other = Text(texts[words::kReadingsOfHeads[r]]);
        if (std::find(written, written + written_count, other) != written + written_count) continue;
        (out += '/') += other;
        if (written_count < std::size(written)) written[written_count++] = other;
      }
    }
    out += output_.separator;
  }
}

words::ReadingForm FormOf(const HeadOutput& output) {
  switch (output.form) {
    case Form::kFirstLetters:
      return words::ReadingForm::kFirstLetters;
    case Form::kBopomofo:
      return output.style == ToneStyle::kNone ? words::ReadingForm::kBopomofoToneless : words::ReadingForm::kBopomofo;
    case Form::kPinyin:
      break;
  }
  return static_cast<words::ReadingForm>(output.style);
}

}  // namespace pinyin
