// SPDX-License-Identifier: MIT
// References to one object taken and dropped on many threads at once: the
// counts stay right and the object is destroyed exactly once, by the last.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "com_objects.h"
#include "mirvane.h"
#include "module_counts.h"
#include "start_line.h"

namespace mirvane {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 50;
constexpr int kReferencesPerThread = 500;

TEST(ReferenceCountThreadsTest, TheLastReleaseOfManyThreadsDestroysTheObjectOnce) {
  IClassFactory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  for (int round = 0; round < kRounds; ++round) {
    const LONG objectsBefore = ObjectCount();
    IExpressionEvaluator* evaluator = NewEvaluator(factory);
    ASSERT_NE(evaluator, nullptr);
    // One reference for each thread; the test's own goes, so that the threads
    // alone hold the object and one of them must destroy it.
    for (int t = 0; t < kThreads; ++t) evaluator->AddRef();
    EXPECT_EQ(evaluator->Release(), static_cast<ULONG>(kThreads));

    std::atomic<int> wrongCounts{0};
    std::atomic<int> wrongIdentities{0};
    std::atomic<int> destructions{0};
    StartLine startLine(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        startLine.ArriveAndWait();
        for (int i = 0; i < kReferencesPerThread; ++i) {
          // This thread's own reference keeps the count at one at least.
          if (evaluator->AddRef() < 2) ++wrongCounts;
          void* unknown = nullptr;
          if (evaluator->QueryInterface(IID_IUnknown, &unknown) != S_OK || unknown != evaluator) {
            ++wrongIdentities;
          }
          if (evaluator->Release() < 2) ++wrongCounts;
          if (static_cast<IUnknown*>(unknown)->Release() < 1) ++wrongCounts;
        }
        if (evaluator->Release() == 0) ++destructions;
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrongCounts.load(), 0);
    EXPECT_EQ(wrongIdentities.load(), 0);
    ASSERT_EQ(destructions.load(), 1) << "round " << round;
    EXPECT_EQ(ObjectCount(), objectsBefore) << "round " << round;
  }
  factory->Release();
}

TEST(ReferenceCountThreadsTest, FactoryReferencesFromManyThreadsBalance) {
  for (int round = 0; round < kRounds; ++round) {
    IClassFactory* factory = NewFactory();
    ASSERT_NE(factory, nullptr);
    for (int t = 0; t < kThreads; ++t) factory->AddRef();
    EXPECT_EQ(factory->Release(), static_cast<ULONG>(kThreads));

    std::atomic<int> wrongCounts{0};
    std::atomic<int> destructions{0};
    StartLine startLine(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        startLine.ArriveAndWait();
        for (int i = 0; i < kReferencesPerThread; ++i) {
          if (factory->AddRef() < 2) ++wrongCounts;
          if (factory->Release() < 1) ++wrongCounts;
        }
        if (factory->Release() == 0) ++destructions;
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrongCounts.load(), 0);
    ASSERT_EQ(destructions.load(), 1) << "round " << round;
  }
}

}  // namespace
}  // namespace mirvane
