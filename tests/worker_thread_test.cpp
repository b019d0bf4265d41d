// The thread that shares reading by words: it runs its work and is joined; on Linux it starts
// on another processor than its maker's, then may run wherever its maker may.

#include "worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <sched.h>
#endif

namespace pinyin {
namespace {

TEST(WorkerThread, RunsItsWorkAndIsJoinedWhenDestroyed) {
  std::atomic<int> runs{0};
  {
    const WorkerThread worker([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // still at work when destroyed
      runs.fetch_add(1);
    });
  }
  EXPECT_EQ(runs.load(), 1);
}

#if defined(__linux__) && defined(__GLIBC__)

// Where the worker ran when its work began, and where it may run.
struct Seen {
  int processor = -1;
  cpu_set_t allowed;
};

Seen RunWorker() {
  Seen seen;
  const WorkerThread worker([&seen] {
    seen.processor = sched_getcpu();
    sched_getaffinity(0, sizeof seen.allowed, &seen.allowed);
  });
  return seen;
}

TEST(WorkerThread, StartsAwayFromItsMakerThenMayRunWhereItsMakerMay) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one processor: nowhere else to start";
  for (int round = 0; round < 20; ++round) {
    const int before = sched_getcpu();
    const Seen seen = RunWorker();
    EXPECT_TRUE(CPU_EQUAL(&seen.allowed, &allowed)) << "round " << round;
    // Placed where the maker was not when it made the worker (unless the maker moved).
    if (sched_getcpu() == before) {
      EXPECT_NE(seen.processor, before) << "round " << round;
    }
  }
}

TEST(WorkerThread, StartsWhereTheMakerMayRunOnOneProcessorOnly) {
  cpu_set_t allowed, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const Seen seen = RunWorker();
  sched_setaffinity(0, sizeof allowed, &allowed);
  EXPECT_TRUE(CPU_EQUAL(&seen.allowed, &one));
  EXPECT_TRUE(CPU_ISSET(seen.processor, &one));
}

TEST(WorkerThread, CountsTheProcessorsTheCallerMayRunOn) {
  cpu_set_t allowed, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(WorkerThread::Processors(), static_cast<unsigned>(CPU_COUNT(&allowed)));
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned limited = WorkerThread::Processors();
  sched_setaffinity(0, sizeof allowed, &allowed);
  EXPECT_EQ(limited, 1u);
}

#endif

}  // namespace
}  // namespace pinyin
