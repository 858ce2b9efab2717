// SPDX-License-Identifier: MIT
// LockServer from many threads at once: every lock and unlock is counted, in
// whatever order they come, and the module is unloadable once they balance.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "com_objects.h"
#include "mirvane.h"
#include "module_counts.h"
#include "start_line.h"

namespace mirvane {
namespace {

// Hammers the module's lock count from eight threads, first with all locks taken before any
// unlock, then with the two interleaved. The first test stops the threads at a StartLine while the
// count is at its peak, looks at it, and lets them go on through another; a StartLine serves only
// once, so each meeting point has its own. Both tests end by joining the threads and expecting the
// starting count and an unloadable module.
constexpr int kThreads = 8;
constexpr int kLocksPerThread = 2000;

// Any non-zero BOOL locks.
constexpr BOOL kLockValues[] = {TRUE, 2, -1};

void Lock(IClassFactory* factory, int times) {
  // Cycles through the three values, so a single lock always uses TRUE, and 2 and -1 come in from
  // the second and third.
  for (int i = 0; i < times; ++i) factory->LockServer(kLockValues[i % 3]);
}

void Unlock(IClassFactory* factory, int times) {
  for (int i = 0; i < times; ++i) factory->LockServer(FALSE);
}

TEST(LockServerThreadsTest, LocksTakenOnManyThreadsAreAllCountedAndBalance) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK) << "something holds the module before the test";
  const LONG locksBefore = LockCount();
  IClassFactory* shared = NewFactory();
  ASSERT_NE(shared, nullptr);
  StartLine start(kThreads);
  // The extra runner is the test's own thread, which also has to arrive before anyone passes.
  StartLine allLocked(kThreads + 1);
  StartLine checked(kThreads + 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Half of the threads lock through a factory of their own.
      IClassFactory* own = t % 2 == 0 ? NewFactory() : shared;
      start.ArriveAndWait();
      Lock(own, kLocksPerThread);
      allLocked.ArriveAndWait();
      checked.ArriveAndWait();
      Unlock(own, kLocksPerThread);
      if (own != shared) own->Release();
    });
  }
  allLocked.ArriveAndWait();
  // Eight threads with 2000 locks each add 16000. This is an EXPECT because leaving the test here
  // would destroy threads not yet joined, which ends the process.
  EXPECT_EQ(LockCount(), locksBefore + kThreads * kLocksPerThread);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  checked.ArriveAndWait();
  for (std::thread& thread : threads) thread.join();
  shared->Release();
  EXPECT_EQ(LockCount(), locksBefore);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(LockServerThreadsTest, UnlocksBeforeLocksOnOtherThreadsStillBalance) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK) << "something holds the module before the test";
  const LONG locksBefore = LockCount();
  IClassFactory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  StartLine start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.ArriveAndWait();
      for (int i = 0; i < kLocksPerThread; ++i) {
        // Even threads unlock first, so the count may dip below its starting value for a moment;
        // each pair still adds up to zero.
        if (t % 2 == 0) {
          Unlock(factory, 1);
          Lock(factory, 1);
        } else {
          Lock(factory, 1);
          Unlock(factory, 1);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  factory->Release();
  EXPECT_EQ(LockCount(), locksBefore);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace mirvane
