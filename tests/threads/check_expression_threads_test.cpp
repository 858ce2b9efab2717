// SPDX-License-Identifier: MIT
// MirvaneCheckExpression on other threads: a module that is not unloaded under
// a running check, and the object count back where it was.
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "com_objects.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// A plain text of a megabyte, whose check runs for millions of instructions.
std::string LongPlainText() {
  std::string text = "1";
  while (text.size() < 1000000) text += "+2.5*3";
  return text;
}

// The check allocates nothing, so it cannot be held inside its call as
// TovrelExpr's calls are; checks of a long text run back to back instead,
// and count as an evaluator for nearly all of their time. A check that did
// not hold the count would leave every look at S_OK.
TEST(CheckExpressionThreadsTest, DllCanUnloadNowAnswersFalseWhileChecksRun) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK) << "something holds the module before the test";
  const LONG objectsBefore = ObjectCount();
  const std::string text = LongPlainText();
  constexpr int kChecks = 1000;
  std::atomic<bool> seenHeld{false};
  std::atomic<bool> checksDone{false};
  std::atomic<int> findings{0};
  std::thread checks([&] {
    for (int i = 0; i < kChecks && !seenHeld; ++i) {
      findings += static_cast<int>(MirvaneCheckExpression(text.c_str(), nullptr, 0));
    }
    checksDone = true;
  });
  int looks = 0;
  while (!seenHeld && !checksDone) {
    seenHeld = DllCanUnloadNow() == S_FALSE;
    ++looks;
  }
  checks.join();
  EXPECT_TRUE(seenHeld) << "S_OK at every one of " << looks << " looks";
  EXPECT_EQ(findings.load(), 0);
  EXPECT_EQ(ObjectCount(), objectsBefore);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace mirvane
