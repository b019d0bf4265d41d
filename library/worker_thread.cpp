/*
 * Runs one function on a new thread and joins it when the WorkerThread is destroyed. On Linux with
 * glibc, the thread is started on the maker's allowed processors minus the one the maker is on,
 * then widens itself back to the full set once it runs. Elsewhere it simply wraps std::thread.
 */
#include "worker_thread.h"

#include <system_error>
#include <utility>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#define PINYIN_PLACES_THREADS 1
#endif
#include <thread>

namespace pinyin {

#ifdef PINYIN_PLACES_THREADS

// Held through a unique_ptr so its address, given to pthread_create, stays put until the
// destructor joins.
struct WorkerThread::Started {
  std::function<void()> work;
  cpu_set_t allowed;    // the processors the maker may run on
  bool placed = false;  // started away from the maker's processor: freed once it runs
  pthread_t thread;

  static void* Run(void* self) {
    Started& started = *static_cast<Started*>(self);
    // Only when placed is `allowed` known to be filled, so the thread is freed back to the maker's
    // full set just then.
    if (started.placed) sched_setaffinity(0, sizeof started.allowed, &started.allowed);
    started.work();
    return nullptr;
  }
};

WorkerThread::WorkerThread(std::function<void()> work) : started_(std::make_unique<Started>()) {
  Started& started = *started_;
  started.work = std::move(work);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  const int here = sched_getcpu();
  if (here >= 0 && sched_getaffinity(0, sizeof started.allowed, &started.allowed) == 0 &&
      CPU_ISSET(here, &started.allowed)) {
    cpu_set_t elsewhere = started.allowed;
    CPU_CLR(here, &elsewhere);
    // E.g. allowed {0,1} with the maker on 0 leaves {1}, so the thread is placed; a single allowed
    // processor leaves none, so it is not.
    started.placed =
        CPU_COUNT(&elsewhere) > 0 && pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
  }
  int error = pthread_create(&started.thread, &attributes, Started::Run, &started);
  pthread_attr_destroy(&attributes);
  if (error != 0 && started.placed) {
    // Refused where it was placed (a processor taken from the process meanwhile): anywhere.
    started.placed = false;
    // The retry passes no attributes, so the thread may start on any processor.
    error = pthread_create(&started.thread, nullptr, Started::Run, &started);
  }
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a thread");
}

WorkerThread::~WorkerThread() { pthread_join(started_->thread, nullptr); }

unsigned WorkerThread::Processors() {
  cpu_set_t allowed;
  // When the affinity cannot be read, this falls back to the machine's count, which may be 0.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::thread::hardware_concurrency();
  return static_cast<unsigned>(CPU_COUNT(&allowed));
}

#else

struct WorkerThread::Started {
  std::thread thread;
};

WorkerThread::WorkerThread(std::function<void()> work)
    : started_(std::make_unique<Started>(Started{std::thread(std::move(work))})) {}

WorkerThread::~WorkerThread() { started_->thread.join(); }

unsigned WorkerThread::Processors() { return std::thread::hardware_concurrency(); }

#endif

}  // namespace pinyin
