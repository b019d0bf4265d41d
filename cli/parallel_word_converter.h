#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "utf8_word_transliterator.h"

namespace pinyin {

// Reading by words on two threads. The input is gathered into batches that end before an
// ASCII byte: there a stream by words holds nothing (a run of heads ends, no byte is held
// back), so each batch, and each of its two parts cut at another ASCII byte, converts on
// its own to exactly what the whole stream gives there. Input with no ASCII byte in a whole
// batch is converted as one stream until one comes. The output is the same as
// Utf8WordTransliterator's, block for block only delayed: the second part of a batch is
// converted on the second thread while this one converts the first, writes the output and
// reads the next batch, and is given out before that batch.
//
// The second thread is started at the first batch worth it and kept: starting a thread for
// each batch costs about a millisecond on a machine whose other processor sleeps.
class ParallelWordConverter {
 public:
  explicit ParallelWordConverter(HeadOutput output = {}, const words::UserWords* user = nullptr);
  ~ParallelWordConverter();
  ParallelWordConverter(const ParallelWordConverter&) = delete;
  ParallelWordConverter& operator=(const ParallelWordConverter&) = delete;

  // Takes the next block, appending to `out` what is converted so far.
  void Feed(std::string_view block, std::string& out);

  // Ends the stream: the rest is converted and appended to `out`.
  void Finish(std::string& out);

 private:
  // Converts pending_[0, end), which ends before an ASCII byte or at the stream's end.
  void ConvertPending(std::size_t end, std::string& out);
  // Appends the output of the second part given to the second thread, once converted.
  void CollectSecondPart(std::string& out);
  // The second thread: converts each second part given to it.
  void ConvertSecondParts();

  std::string pending_;
  // Each converts a stream whole (Feed, then Finish), after which it holds nothing and can
  // convert the next: stream_ the first part of a batch, and input without an ASCII byte
  // to cut before; second_ the second part, on the second thread.
  Utf8WordTransliterator stream_;
  Utf8WordTransliterator second_;
  bool streaming_ = false;

  // A count one thread raises and the other awaits: watched for a while, then slept on.
  struct Count {
    std::atomic<unsigned> value{0};
    std::mutex mutex;
    std::condition_variable raised;
    void Raise(unsigned to);
    unsigned AwaitChange(unsigned seen);  // returns the new value
  };

  // Handing a second part to the second thread: given_ counts the parts given (the last in
  // second_input_, converted into second_output_), done_ those converted; quit_ ends the
  // thread. second_busy_: a part was given whose output is not yet collected.
  std::string second_input_;
  std::string second_output_;
  bool second_busy_ = false;
  Count given_;
  Count done_;
  bool quit_ = false;
  std::thread second_thread_;
};

}  // namespace pinyin
