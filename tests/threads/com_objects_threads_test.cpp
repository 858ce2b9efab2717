// SPDX-License-Identifier: MIT
// Many threads, each with factories and evaluators of its own, made, used and
// destroyed side by side: right values, and every object gone afterwards.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "com_objects.h"
#include "mirvane.h"
#include "module_counts.h"
#include "same_double.h"
#include "start_line.h"
#include "thread_texts.h"

namespace mirvane {
namespace {

// Eight threads set off together and each makes a factory and an evaluator per round, runs the
// whole table of texts through that evaluator and releases it. The threads only raise atomic
// counters; the expectations are checked on the test's own thread after every join, when the
// object count must be back at its starting value.
constexpr int kThreads = 8;
constexpr int kRounds = 100;

TEST(ComObjectsThreadsTest, ThreadsWithObjectsOfTheirOwnDoNotDisturbOneAnother) {
  const std::vector<ValuedText> texts = ValuedTexts();
  const LONG objectsBefore = ObjectCount();
  std::atomic<int> refusals{0};
  std::atomic<int> wrongValues{0};
  StartLine startLine(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      startLine.ArriveAndWait();
      for (int round = 0; round < kRounds; ++round) {
        IClassFactory* factory = NewFactory();
        IExpressionEvaluator* evaluator = factory == nullptr ? nullptr : NewEvaluator(factory);
        if (evaluator == nullptr) {
          ++refusals;
          if (factory != nullptr) factory->Release();
          continue;
        }
        // The evaluator has to work on without its factory, so the factory goes before the first
        // evaluation.
        factory->Release();
        for (const ValuedText& text : texts) {
          // One evaluator takes all the texts in turn, so a value left over from the previous
          // expression would show as wrong.
          evaluator->SetExpression(text.text.c_str());
          if (!SameDouble(evaluator->Evaluate(), text.value)) ++wrongValues;
        }
        evaluator->Release();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(refusals.load(), 0);
  EXPECT_EQ(wrongValues.load(), 0);
  EXPECT_EQ(ObjectCount(), objectsBefore);
}

}  // namespace
}  // namespace mirvane
