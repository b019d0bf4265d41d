#include "parallel_word_converter.h"

#include <algorithm>
#include <chrono>

namespace pinyin {

namespace {

// Input gathered before it is converted, and the least worth a second thread.
constexpr std::size_t kBatch = 512 * 1024;
constexpr std::size_t kPartWorthAThread = 32 * 1024;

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

ParallelWordConverter::~ParallelWordConverter() {
  if (!second_thread_.joinable()) return;
  quit_ = true;
  given_.Raise(given_.value.load(std::memory_order_relaxed) + 1);
  second_thread_.join();
}

void ParallelWordConverter::Count::Raise(unsigned to) {
  value.store(to, std::memory_order_release);
  // Taken once so that a thread about to sleep on the count sleeps before it is woken.
  { const std::lock_guard<std::mutex> lock(mutex); }
  raised.notify_one();
}

unsigned ParallelWordConverter::Count::AwaitChange(unsigned seen) {
  // The other thread is usually about to raise it: watching it a while keeps this
  // processor awake for the next batch.
  const auto watch_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
  for (unsigned looks = 1;; ++looks) {
    const unsigned now = value.load(std::memory_order_acquire);
    if (now != seen) return now;
    if (looks % 1024 == 0 && std::chrono::steady_clock::now() > watch_until) break;
  }
  std::unique_lock<std::mutex> lock(mutex);
  raised.wait(lock, [&] { return value.load(std::memory_order_acquire) != seen; });
  return value.load(std::memory_order_acquire);
}

void ParallelWordConverter::ConvertSecondParts() {
  for (unsigned seen = 0;;) {
    seen = given_.AwaitChange(seen);
    if (quit_) return;
    second_output_.clear();
    Convert(second_, second_input_, second_output_);
    done_.Raise(seen);
  }
}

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
    CollectSecondPart(out);
    stream_.Feed(pending_, out);
    pending_.clear();
    streaming_ = true;
    return;
  }
  ConvertPending(cut, out);
  pending_.erase(0, cut);
}

void ParallelWordConverter::Finish(std::string& out) {
  CollectSecondPart(out);
  if (streaming_) {
    stream_.Finish(out);
    return;
  }
  ConvertPending(pending_.size(), out);
  pending_.clear();
  CollectSecondPart(out);
}

void ParallelWordConverter::ConvertPending(std::size_t end, std::string& out) {
  const std::string_view text(pending_.data(), end);
  const std::size_t cut = end < 2 * kPartWorthAThread ? std::string_view::npos : LastAscii(text.substr(0, end / 2));
  CollectSecondPart(out);
  if (cut == std::string_view::npos || cut < kPartWorthAThread) {
    Convert(stream_, text, out);
    return;
  }
  if (!second_thread_.joinable()) second_thread_ = std::thread([this] { ConvertSecondParts(); });
  second_input_.assign(text.substr(cut));
  given_.Raise(given_.value.load(std::memory_order_relaxed) + 1);
  second_busy_ = true;
  Convert(stream_, text.substr(0, cut), out);
}

void ParallelWordConverter::CollectSecondPart(std::string& out) {
  if (!second_busy_) return;
  const unsigned given = given_.value.load(std::memory_order_relaxed);
  done_.AwaitChange(given - 1);
  out += second_output_;
  second_busy_ = false;
}

}  // namespace pinyin
