#include "parallel_word_converter.h"

#include <algorithm>
#include <thread>

namespace pinyin {

namespace {

// Input gathered before it is converted, and the least worth a second thread.
constexpr std::size_t kBatch = 512 * 1024;
constexpr std::size_t kHalfWorthAThread = 32 * 1024;

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The place of the last ASCII byte of `text`, or npos.
std::size_t LastAscii(std::string_view text) {
  const auto found = std::find_if(text.rbegin(), text.rend(), IsAscii);
  return found == text.rend() ? std::string_view::npos : static_cast<std::size_t>(text.rend() - found - 1);
}

void Convert(Utf8WordTransliterator& transliterator, std::string_view text, std::string& out) {
  transliterator.Feed(text, out);
  transliterator.Finish(out);
}

}  // namespace

ParallelWordConverter::ParallelWordConverter(HeadOutput output, const words::UserWords* user)
    : stream_(output, user), second_(output, user) {}

void ParallelWordConverter::Feed(std::string_view block, std::string& out) {
  if (streaming_) {
    const auto ascii = std::find_if(block.begin(), block.end(), IsAscii);
    const std::size_t cut = static_cast<std::size_t>(ascii - block.begin());
    stream_.Feed(block.substr(0, cut), out);
    if (ascii == block.end()) return;
    stream_.Finish(out);
    streaming_ = false;
    block.remove_prefix(cut);
  }
  pending_.append(block);
  if (pending_.size() < kBatch) return;
  const std::size_t cut = LastAscii(pending_);
  if (cut == std::string::npos || cut == 0) {
    // No place to cut: converted as a stream, in bounded memory, until an ASCII byte comes.
    stream_.Feed(pending_, out);
    pending_.clear();
    streaming_ = true;
    return;
  }
  ConvertPending(cut, out);
  pending_.erase(0, cut);
}

void ParallelWordConverter::Finish(std::string& out) {
  if (streaming_) {
    stream_.Finish(out);
    return;
  }
  ConvertPending(pending_.size(), out);
  pending_.clear();
}

void ParallelWordConverter::ConvertPending(std::size_t end, std::string& out) {
  const std::string_view text(pending_.data(), end);
  const std::size_t middle = end < 2 * kHalfWorthAThread ? std::string_view::npos : LastAscii(text.substr(0, end / 2));
  if (middle == std::string_view::npos || middle < kHalfWorthAThread) {
    Convert(stream_, text, out);
    return;
  }
  second_half_.clear();
  std::thread second([&] { Convert(second_, text.substr(middle), second_half_); });
  Convert(stream_, text.substr(0, middle), out);
  second.join();
  out += second_half_;
}

}  // namespace pinyin
