#include "text_converter.h"

#include <algorithm>
#include <limits>

#include "worker_thread.h"

namespace pinyin {

namespace {

// The most a block given to the table's converter is at a time: so the output held stays
// small, however large the caller's block.
constexpr std::size_t kPart = 64 * 1024;
// Two threads hold a batch's output twice: only where a head's output is short (at most 85
// bytes with every reading in Zhuyin, so a separator of a few bytes too).
constexpr std::size_t kMostPerHeadOnTwoThreads = 96;
// A text known to be shorter is converted on one thread: a second would not start in time.
// (A text of unknown size counts as long.)
constexpr std::size_t kTwoThreadsFrom = 512 * 1024;

bool TwoThreads(const Settings& settings, const HeadOutput& heads, bool prompt, std::size_t known_size) {
  // A list of names is read line by line, on one thread.
  return settings.by_words && !settings.surnames && !prompt && settings.threads != 1 && known_size >= kTwoThreadsFrom &&
         WorkerThread::Processors() > 1 && Utf8WordTransliterator::MostOutputPerHead(heads) <= kMostPerHeadOnTwoThreads;
}

}  // namespace

TextConverter::TextConverter(const Settings& settings, bool prompt, std::size_t known_size) {
  const HeadOutput heads = settings.Output();
  if (settings.written) {
    converter_.emplace<std::unique_ptr<WrittenText>>(std::make_unique<WrittenText>(settings, settings.sandhi));
  } else if (!settings.by_words && Utf8Transliterator::Writes(heads)) {
    converter_.emplace<Utf8Transliterator>(heads);
  } else if (TwoThreads(settings, heads, prompt, known_size)) {
    converter_.emplace<std::unique_ptr<ParallelWordConverter>>(
        std::make_unique<ParallelWordConverter>(heads, settings.UserWords()));
  } else {
    converter_.emplace<Utf8WordTransliterator>(heads, settings.UserWords(), settings.by_words, settings.surnames);
  }
}

void TextConverter::Feed(std::string_view block, const WriteOutput& write) {
  if (auto* words = std::get_if<Utf8WordTransliterator>(&converter_)) return words->Feed(block, write);
  if (auto* written = std::get_if<std::unique_ptr<WrittenText>>(&converter_)) return (*written)->Feed(block, write);
  if (auto* two = std::get_if<std::unique_ptr<ParallelWordConverter>>(&converter_)) return (*two)->Feed(block, write);
  for (std::size_t at = 0; at < block.size(); at += kPart) {
    const std::string_view part = block.substr(at, kPart);
    auto& table = std::get<Utf8Transliterator>(converter_);
    const std::size_t room = Utf8Transliterator::MaxOutput(part.size());
    if (buffer_size_ < room) {
      buffer_.reset(new char[room]);
      buffer_size_ = room;
    }
    const std::size_t written = table.Feed(part, buffer_.get());
    if (written != 0) write(std::string_view(buffer_.get(), written));
  }
}

void TextConverter::Finish(const WriteOutput& write) {
  if (auto* words = std::get_if<Utf8WordTransliterator>(&converter_)) return words->Finish(write);
  if (auto* two = std::get_if<std::unique_ptr<ParallelWordConverter>>(&converter_)) return (*two)->Finish(write);
  if (auto* written = std::get_if<std::unique_ptr<WrittenText>>(&converter_)) return (*written)->Finish(write);
  char tail[Utf8Transliterator::MaxOutput(0)];
  const std::size_t written = std::get<Utf8Transliterator>(converter_).Finish(tail);
  if (written != 0) write(std::string_view(tail, written));
}

std::size_t TextConverter::ConvertWhole(std::string_view text, char* out, std::size_t room) {
  if (auto* words = std::get_if<Utf8WordTransliterator>(&converter_)) {
    // A text converted whole from its start writes at most what its first Feed() may.
    if (room < words->MaxOutput(text.size())) return std::string_view::npos;
    return static_cast<std::size_t>(words->Finish(words->Feed(text, out)) - out);
  }
  if (auto* table = std::get_if<Utf8Transliterator>(&converter_)) {
    if (room < Utf8Transliterator::MaxOutput(text.size()) + Utf8Transliterator::MaxOutput(0)) {
      return std::string_view::npos;
    }
    const std::size_t written = table->Feed(text, out);
    return written + table->Finish(out + written);
  }
  return std::string_view::npos;
}

std::size_t TextConverter::MostOutput(const Settings& settings, std::size_t size) {
  if (settings.written) {
    return size > (std::numeric_limits<std::size_t>::max() - 3) / 3 ? std::string_view::npos
                                                                    : WrittenText::MostOutput(size);
  }
  // Each three bytes may be a head, and every other byte is copied.
  const std::size_t per_head = std::max<std::size_t>(3, Utf8WordTransliterator::MostOutputPerHead(settings.Output()));
  if (size / 3 > (std::numeric_limits<std::size_t>::max() - size % 3) / per_head) return std::string_view::npos;
  return size / 3 * per_head + size % 3;
}

}  // namespace pinyin
