#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_word_transliterator.h"
#include "worker_thread.h"

namespace pinyin {

// Reading by words on two threads. The input is gathered into batches that end before an
// ASCII byte: there a stream by words holds nothing (a run of heads ends, no byte is held
// back), so each batch, and each piece of one cut before another ASCII byte, converts on
// its own to exactly what the whole stream gives there. The two threads take the pieces in
// turn, each as it is free, so neither waits long for the other however their speeds vary.
// Two batches are out at a time: while this thread finishes the older, writes its output
// and reads on, the second thread goes on with the newer. Input with no ASCII byte in a
// whole batch is converted as one stream until one comes. The output is the same as
// Utf8WordTransliterator's, block for block only delayed: a batch's output is given out with
// the next block that brings a batch. It is given piece by piece as each was converted,
// never gathered into one copy.
//
// The second thread is started at the first batch worth it and kept: starting a thread for
// each batch costs about a millisecond on a machine whose other processor sleeps.
class ParallelWordConverter {
 public:
  explicit ParallelWordConverter(HeadOutput output = {}, const words::UserWords* user = nullptr);
  ~ParallelWordConverter();
  ParallelWordConverter(const ParallelWordConverter&) = delete;
  ParallelWordConverter& operator=(const ParallelWordConverter&) = delete;

  using Write = WriteOutput;

  // Takes the next block and gives `write` what is converted so far. A large block is
  // converted where it lies, not copied, as far as its ASCII bytes let it be cut into
  // batches (all but its last stretch, in running text), and that much is given before Feed
  // returns.
  void Feed(std::string_view block, const Write& write);

  // Ends the stream: the rest is converted and given to `write`.
  void Finish(const Write& write);

  // The pieces the second thread has converted so far: that it shares the work.
  std::size_t second_thread_pieces() const { return second_thread_pieces_.load(std::memory_order_relaxed); }

 private:
  // A piece's output, written in place by the converter that takes the piece.
  struct PieceOutput {
    std::unique_ptr<char[]> bytes;
    std::size_t room = 0;
    std::size_t size = 0;
  };

  // A count that threads raise and await: watched for a while, then slept on.
  struct Count {
    std::atomic<unsigned> value{0};
    std::mutex mutex;
    std::condition_variable raised;
    void Raise();                         // by one
    unsigned AwaitChange(unsigned seen);  // returns the new value
  };

  // A batch: its text (in `held`, or in the block being fed), where its pieces end and their
  // outputs. next_piece holds, in one word that a piece is taken from at once, the batch's
  // number (high 32 bits), its number of pieces and its first piece not yet taken (16 bits
  // each); pieces_done counts those converted.
  struct Batch {
    std::string held;
    std::string_view text;
    std::vector<std::size_t> piece_ends;
    std::vector<PieceOutput> outputs;
    std::atomic<std::uint64_t> next_piece{0};
    std::atomic<std::size_t> pieces_done{0};
  };

  // Feed() of a part of kPart bytes at most, held in pending_ until converted.
  void FeedPart(std::string_view block, const Write& write);
  // Gives out pending_[0, end), which ends before an ASCII byte or at the stream's end, as
  // the next batch, drops it from pending_, and collects the batch before it.
  void ConvertPending(std::size_t end, const Write& write);
  // Converts the large `block` where it lies, in batches cut before its ASCII bytes, and
  // collects them; returns the rest, from the last cut, for pending_.
  std::string_view ConvertInPlace(std::string_view block, const Write& write);
  // Gives out `batch`, whose text is set, as batch `number`, and collects the batch before it.
  void Give(Batch& batch, unsigned number, const Write& write);
  // Gives the output of batch `number` once every piece of it is converted, taking those
  // not yet taken, and while the second thread finishes its last, pieces of the next.
  void Collect(unsigned number, const Write& write);
  void CollectAll(const Write& write);  // every batch given
  // Gives what stream_ converts of `text`, and with `finish` of the stream's end.
  void ConvertAsStream(std::string_view text, bool finish, const Write& write);
  // Takes a piece of batch `number` not yet taken, if there is one, and converts it with
  // `converter`: returns whether it did.
  bool TakePiece(Utf8WordTransliterator& converter, unsigned number);
  // Converts `text` as a stream of its own into `output`.
  static void ConvertPiece(Utf8WordTransliterator& converter, std::string_view text, PieceOutput& output);
  // The second thread: takes pieces of each batch given, in order.
  void ConvertSecondThreadsPieces();

  std::string pending_;
  std::string streamed_;  // the output of stream_, until given
  // Each converts a stream whole (Feed, then Finish), after which it holds nothing and can
  // convert the next: stream_ on this thread, pieces and input without an ASCII byte to cut
  // before; second_ pieces on the second thread.
  Utf8WordTransliterator stream_;
  Utf8WordTransliterator second_;
  bool streaming_ = false;

  // Batches are numbered from 1; batch n lies in batches_[n % 2]. given_ is the number of
  // the last given (raised once more at the end, to wake the second thread to quit_),
  // collected_ of the last whose output was given; done_ is raised as each batch's last
  // piece is converted.
  Batch batches_[2];
  Count given_;
  Count done_;
  unsigned collected_ = 0;
  std::atomic<bool> quit_{false};
  std::atomic<std::size_t> second_thread_pieces_{0};
  std::optional<WorkerThread> second_thread_;
};

}  // namespace pinyin
