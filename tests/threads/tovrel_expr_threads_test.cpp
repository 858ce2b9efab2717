// SPDX-License-Identifier: MIT
// TovrelExpr on many threads at once: the right values, the object count back
// where it was, and a module that cannot be unloaded while a call runs.
#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "com_objects.h"
#include "held_calls.h"
#include "mirvane.h"
#include "module_counts.h"
#include "same_double.h"
#include "start_line.h"
#include "thread_texts.h"

namespace mirvane {
namespace {

constexpr int kThreads = 8;

// 2*(3+4), nested so deeply that the call's stacks outgrow what they keep
// inline: a call allocates only then, and can be held at that allocation.
std::string HeldText() {
  constexpr std::size_t kDepth = 10000;
  return "2*" + std::string(kDepth, '(') + "3+4" + std::string(kDepth, ')');
}

TEST(TovrelExprThreadsTest, ManyThreadsGetTheRightValuesAndLeaveTheCountAsItWas) {
  constexpr int kRounds = 200;
  const std::vector<ValuedText> texts = ValuedTexts();
  const LONG objectsBefore = ObjectCount();
  std::atomic<int> wrongValues{0};
  StartLine startLine(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      startLine.ArriveAndWait();
      for (int round = 0; round < kRounds; ++round) {
        // Each thread walks the table from its own place, so that different
        // expressions run side by side.
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const ValuedText& text = texts[(i + static_cast<std::size_t>(t)) % texts.size()];
          if (!SameDouble(TovrelExpr(text.text.c_str()), text.value)) ++wrongValues;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongValues.load(), 0);
  EXPECT_EQ(ObjectCount(), objectsBefore);
}

// Calls held inside TovrelExpr are known to be running, so the answer must be
// S_FALSE at every look; more calls come and go meanwhile on other threads,
// which under ThreadSanitizer also shows whether the counters are read as
// atomically as they are changed.
TEST(TovrelExprThreadsTest, DllCanUnloadNowAnswersFalseWhileCallsRun) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK) << "something holds the module before the test";
  const LONG objectsBefore = ObjectCount();
  constexpr int kHeld = 4;
  HeldCalls held(kHeld, HeldText());
  ASSERT_TRUE(held.WaitUntilAllHeld()) << "a call finished without allocating";
  EXPECT_EQ(ObjectCount(), objectsBefore + kHeld);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

  std::atomic<bool> passingCallsDone{false};
  std::atomic<int> wrongValues{0};
  std::vector<std::thread> passing;
  for (int t = 0; t < kThreads; ++t) {
    passing.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        if (TovrelExpr("1+2*3") != 7.0) ++wrongValues;
      }
    });
  }
  std::thread waiter([&] {
    for (std::thread& thread : passing) thread.join();
    passingCallsDone = true;
  });
  int looks = 0;
  int unloadable = 0;
  while (!passingCallsDone) {
    unloadable += DllCanUnloadNow() != S_FALSE;
    ++looks;
  }
  waiter.join();
  EXPECT_EQ(unloadable, 0) << "of " << looks << " looks";
  EXPECT_EQ(wrongValues.load(), 0);

  while (held.Unfinished() > 1) {
    EXPECT_EQ(held.FinishOne(), 14.0);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << held.Unfinished() << " calls still running";
  }
  EXPECT_EQ(held.FinishOne(), 14.0);
  EXPECT_EQ(ObjectCount(), objectsBefore);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// Evaluators made on one thread and released on another, through a ring of
// slots: each is counted where it was made and must be uncounted there too.
class HandOver {
 public:
  void Make(int count, std::atomic<int>& failures) {
    for (int i = 0; i < count; ++i) {
      std::atomic<IExpressionEvaluator*>& slot = slots[static_cast<std::size_t>(i) % slots.size()];
      while (slot.load() != nullptr) std::this_thread::yield();
      IExpressionEvaluator* evaluator = NewEvaluator();
      if (evaluator == nullptr) {
        ++failures;
        return;
      }
      slot.store(evaluator);
    }
  }

  void Release(int count) {
    for (int i = 0; i < count; ++i) {
      std::atomic<IExpressionEvaluator*>& slot = slots[static_cast<std::size_t>(i) % slots.size()];
      IExpressionEvaluator* evaluator = nullptr;
      while ((evaluator = slot.exchange(nullptr)) == nullptr) std::this_thread::yield();
      evaluator->Release();
    }
  }

 private:
  std::array<std::atomic<IExpressionEvaluator*>, 16> slots{};
};

// The count of evaluators is kept in stripes that DllCanUnloadNow adds up one
// after another while other threads raise and lower them. One call held inside
// TovrelExpr runs throughout; meanwhile calls come and go on every core,
// evaluators made on one thread are released on another, and several threads
// poll DllCanUnloadNow: not one poll may answer S_OK.
TEST(TovrelExprThreadsTest, DllCanUnloadNowPolledOnManyThreadsNeverAnswersOkWhileACallRuns) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK) << "something holds the module before the test";
  HeldCalls held(1, HeldText());
  ASSERT_TRUE(held.WaitUntilAllHeld()) << "a call finished without allocating";

  const int callers = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
  constexpr int kCallsEach = 20000;
  constexpr int kHandedOver = 20000;
  constexpr int kPollers = 3;
  std::atomic<int> working{callers + 1};
  std::atomic<int> failures{0};
  std::atomic<int> unloadable{0};
  std::atomic<long> looks{0};
  HandOver handOver;
  std::vector<std::thread> threads;
  for (int t = 0; t < callers; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kCallsEach; ++i) {
        if (TovrelExpr("1+2*3") != 7.0) ++failures;
      }
      --working;
    });
  }
  threads.emplace_back([&] { handOver.Make(kHandedOver, failures); });
  threads.emplace_back([&] {
    handOver.Release(kHandedOver);
    --working;
  });
  for (int p = 0; p < kPollers; ++p) {
    threads.emplace_back([&] {
      while (working.load() > 0) {
        if (DllCanUnloadNow() != S_FALSE) ++unloadable;
        ++looks;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(unloadable.load(), 0) << "of " << looks.load() << " looks";
  EXPECT_EQ(failures.load(), 0);

  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(held.FinishOne(), 14.0);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace mirvane
