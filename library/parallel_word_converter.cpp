#include "parallel_word_converter.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace pinyin {

namespace {

// Input gathered before it is converted, the pieces it is cut into for the two threads to
// share, and the least worth a second thread.
constexpr std::size_t kBatch = 256 * 1024;
constexpr std::size_t kPiece = 16 * 1024;
constexpr std::size_t kWorthAThread = 2 * kPiece;
constexpr std::size_t kPart = 64 * 1024;               // the most copied to pending_ at a time
constexpr std::size_t kConvertedInPlace = 2 * kBatch;  // the least block not copied
constexpr std::size_t kMostPieces = 0xFFFF;            // numbered in 16 bits

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The place of the last ASCII byte of `text`, or npos.
std::size_t LastAscii(std::string_view text) {
  const auto found = std::find_if(text.rbegin(), text.rend(), IsAscii);
  return found == text.rend() ? std::string_view::npos : static_cast<std::size_t>(text.rend() - found - 1);
}

}  // namespace

ParallelWordConverter::ParallelWordConverter(HeadOutput output, const words::UserWords* user)
    : stream_(output, user), second_(output, user) {
  // Room for a batch and the blocks after it, made once: grown block by block, the texts
  // would be moved to fresh memory batch after batch.
  pending_.reserve(2 * kBatch);
  for (Batch& batch : batches_) batch.held.reserve(2 * kBatch);
}

ParallelWordConverter::~ParallelWordConverter() {
  if (!second_thread_) return;
  quit_.store(true, std::memory_order_release);
  given_.Raise();
  second_thread_.reset();
}

void ParallelWordConverter::Count::Raise() {
  value.fetch_add(1, std::memory_order_acq_rel);
  // Taken once so that a thread about to sleep on the count sleeps before it is woken.
  { const std::lock_guard<std::mutex> lock(mutex); }
  raised.notify_one();
}

unsigned ParallelWordConverter::Count::AwaitChange(unsigned seen) {
  // The other thread is usually about to raise it: watching it a while keeps this
  // processor awake for the next batch. Now and then the processor is offered to others,
  // so that where both threads share one, the other goes on.
  const auto watch_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
  for (unsigned looks = 1;; ++looks) {
    const unsigned now = value.load(std::memory_order_acquire);
    if (now != seen) return now;
    if (looks % 256 == 0) {
      if (std::chrono::steady_clock::now() > watch_until) break;
      std::this_thread::yield();
    }
  }
  std::unique_lock<std::mutex> lock(mutex);
  raised.wait(lock, [&] { return value.load(std::memory_order_acquire) != seen; });
  return value.load(std::memory_order_acquire);
}

void ParallelWordConverter::ConvertSecondThreadsPieces() {
  for (unsigned number = 1;; ++number) {
    if (given_.value.load(std::memory_order_acquire) < number) given_.AwaitChange(number - 1);
    if (quit_.load(std::memory_order_acquire)) return;
    while (TakePiece(second_, number)) second_thread_pieces_.fetch_add(1, std::memory_order_relaxed);
  }
}

bool ParallelWordConverter::TakePiece(Utf8WordTransliterator& converter, unsigned number) {
  Batch& batch = batches_[number % 2];
  for (std::uint64_t next = batch.next_piece.load(std::memory_order_acquire);;) {
    // Taken only while the batch is the one numbered and has pieces left: once all are
    // taken and done, its place may hold the batch after the next.
    const std::size_t pieces = (next >> 16) & 0xFFFF;
    const std::size_t piece = next & 0xFFFF;
    if (next >> 32 != number || piece >= pieces) return false;
    if (!batch.next_piece.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
    const std::size_t begin = piece == 0 ? 0 : batch.piece_ends[piece - 1];
    ConvertPiece(converter, batch.text.substr(begin, batch.piece_ends[piece] - begin), batch.outputs[piece]);
    if (batch.pieces_done.fetch_add(1, std::memory_order_acq_rel) + 1 == pieces) done_.Raise();
    return true;
  }
}

void ParallelWordConverter::ConvertPiece(Utf8WordTransliterator& converter, std::string_view text,
                                         PieceOutput& output) {
  // A stream converted whole from its start writes at most what its first Feed() may: each
  // byte becomes at most a head's output, and the run held at the end is written once.
  const std::size_t room = converter.MaxOutput(text.size());
  if (output.room < room) {
    output.bytes.reset(new char[room]);  // left as it is: only what is written is touched
    output.room = room;
  }
  char* const end = converter.Finish(converter.Feed(text, output.bytes.get()));
  output.size = static_cast<std::size_t>(end - output.bytes.get());
}

void ParallelWordConverter::Feed(std::string_view block, const Write& write) {
  // A large block is converted where it lies as far as it can be; the rest, and any other
  // block, is copied part by part, so that the text held stays small.
  while (!block.empty()) {
    if (!streaming_ && block.size() >= kConvertedInPlace) block = ConvertInPlace(block, write);
    const std::string_view part = block.substr(0, kPart);
    block.remove_prefix(part.size());
    FeedPart(part, write);
  }
}

void ParallelWordConverter::FeedPart(std::string_view block, const Write& write) {
  if (streaming_) {
    const auto ascii = std::find_if(block.begin(), block.end(), IsAscii);
    const std::size_t cut = static_cast<std::size_t>(ascii - block.begin());
    ConvertAsStream(block.substr(0, cut), ascii != block.end(), write);
    if (ascii == block.end()) return;
    streaming_ = false;
    block.remove_prefix(cut);
  }
  pending_.append(block);
  if (pending_.size() < kBatch) return;
  const std::size_t cut = LastAscii(pending_);
  if (cut == std::string::npos || cut == 0) {
    // No place to cut: converted as a stream, in bounded memory, until an ASCII byte comes.
    CollectAll(write);
    ConvertAsStream(pending_, false, write);
    pending_.clear();
    streaming_ = true;
    return;
  }
  ConvertPending(cut, write);
}

void ParallelWordConverter::Finish(const Write& write) {
  if (!streaming_) ConvertPending(pending_.size(), write);
  CollectAll(write);
  if (streaming_) ConvertAsStream({}, true, write);
  streaming_ = false;  // ready for the next stream
}

void ParallelWordConverter::ConvertAsStream(std::string_view text, bool finish, const Write& write) {
  streamed_.clear();
  stream_.Feed(text, streamed_);
  if (finish) stream_.Finish(streamed_);
  if (!streamed_.empty()) write(streamed_);
}

void ParallelWordConverter::ConvertPending(std::size_t end, const Write& write) {
  if (end < kWorthAThread) {
    CollectAll(write);
    ConvertAsStream(std::string_view(pending_).substr(0, end), true, write);
    pending_.erase(0, end);
    return;
  }
  // The batch is moved out of pending_, which takes the rest, into the place of the batch
  // before the last (collected).
  const unsigned number = given_.value.load(std::memory_order_relaxed) + 1;
  Batch& batch = batches_[number % 2];
  batch.held.swap(pending_);
  pending_.assign(batch.held, end);
  batch.held.resize(end);
  batch.text = batch.held;
  Give(batch, number, write);
}

std::string_view ParallelWordConverter::ConvertInPlace(std::string_view block, const Write& write) {
  // What pending_ holds goes first, with the block's start to its first ASCII byte; if
  // that is far, the block takes the usual way.
  const std::string_view start = block.substr(0, kPart);
  const std::size_t first = static_cast<std::size_t>(std::find_if(start.begin(), start.end(), IsAscii) - start.begin());
  if (first == start.size()) return block;
  pending_.append(block.substr(0, first));
  block.remove_prefix(first);
  if (!pending_.empty()) ConvertPending(pending_.size(), write);
  // Each batch begins at an ASCII byte and ends before the last one of its first kBatch
  // bytes after it.
  while (block.size() > kBatch) {
    const std::size_t cut = LastAscii(block.substr(1, kBatch));
    if (cut == std::string_view::npos) break;
    const unsigned number = given_.value.load(std::memory_order_relaxed) + 1;
    Batch& batch = batches_[number % 2];
    batch.text = block.substr(0, 1 + cut);
    block.remove_prefix(1 + cut);
    Give(batch, number, write);
  }
  // The batches lie in the block, which is the caller's only until Feed returns.
  CollectAll(write);
  return block;
}

void ParallelWordConverter::Give(Batch& batch, unsigned number, const Write& write) {
  // Cut into pieces before ASCII bytes.
  const std::size_t end = batch.text.size();
  batch.piece_ends.clear();
  for (std::size_t begin = 0; begin < end;) {
    const bool last = end - begin <= kPiece || batch.piece_ends.size() + 1 == kMostPieces;
    const std::size_t cut = last ? std::string_view::npos : LastAscii(batch.text.substr(begin + 1, kPiece));
    begin = cut == std::string_view::npos ? end : begin + 1 + cut;
    batch.piece_ends.push_back(begin);
  }
  if (batch.outputs.size() < batch.piece_ends.size()) batch.outputs.resize(batch.piece_ends.size());
  if (!second_thread_) second_thread_.emplace([this] { ConvertSecondThreadsPieces(); });
  batch.pieces_done.store(0, std::memory_order_relaxed);
  batch.next_piece.store(std::uint64_t{number} << 32 | batch.piece_ends.size() << 16, std::memory_order_release);
  given_.Raise();
  if (collected_ + 1 < number) Collect(number - 1, write);
}

void ParallelWordConverter::Collect(unsigned number, const Write& write) {
  const Batch& batch = batches_[number % 2];
  while (TakePiece(stream_, number)) {
  }
  for (;;) {
    const unsigned seen = done_.value.load(std::memory_order_acquire);
    if (batch.pieces_done.load(std::memory_order_acquire) == batch.piece_ends.size()) break;
    if (given_.value.load(std::memory_order_relaxed) > number && TakePiece(stream_, number + 1)) continue;
    done_.AwaitChange(seen);
  }
  for (std::size_t piece = 0; piece < batch.piece_ends.size(); ++piece) {
    const PieceOutput& output = batch.outputs[piece];
    if (output.size != 0) write(std::string_view(output.bytes.get(), output.size));
  }
  collected_ = number;
}

void ParallelWordConverter::CollectAll(const Write& write) {
  while (collected_ < given_.value.load(std::memory_order_relaxed)) Collect(collected_ + 1, write);
}

}  // namespace pinyin
