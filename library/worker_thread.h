#pragma once

#include <functional>
#include <memory>

namespace pinyin {

// A thread that runs one function, joined when it is destroyed. Where the system lets a
// program say where a thread starts (Linux), it starts on another processor than the thread
// that made it, and may then run on any the maker may: a new thread is otherwise often
// queued behind its maker, on its maker's processor, until the scheduler moves it a tick or
// more later (1 to 4 ms on a two-processor virtual machine, a tenth of converting 20 MB).
class WorkerThread {
 public:
  // Starts `work`; throws std::system_error where no thread can be started.
  explicit WorkerThread(std::function<void()> work);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // The processors the calling thread may run on (where the system says: Linux), else the
  // machine's: a program limited to one (taskset, a container's set) gains nothing from a
  // second thread.
  static unsigned Processors();

 private:
  struct Started;  // the thread and what it was given, kept until it is joined
  std::unique_ptr<Started> started_;
};

}  // namespace pinyin
