// SPDX-License-Identifier: MIT
// The check asks for no memory at all, on the texts that make TovrelExpr use
// the heap as on any other.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "mirvane.h"
#include "oom_texts.h"

namespace mirvane {
namespace {

class RefusingGate : public allocation_control::Gate {
 public:
  bool Admits() noexcept override {
    ++asked;
    return false;
  }
  std::size_t asked = 0;
};

TEST(ExpressionCheckAllocationTest, AsksForNoMemory) {
  std::vector<std::string> texts = OutOfMemoryTexts();
  texts.push_back("- " + Repeated("9", 100) + " 9");
  texts.push_back("1" + Repeated(" 0", 100) + "e" + Repeated(" 1", 50) + " x");
  for (const std::string& text : texts) {
    MirvaneFinding findings[4];
    const std::size_t expected = MirvaneCheckExpression(text.c_str(), findings, 4);
    RefusingGate gate;
    std::size_t count;
    {
      allocation_control::ScopedGate scoped(gate);
      count = MirvaneCheckExpression(text.c_str(), findings, 4);
    }
    EXPECT_EQ(gate.asked, 0u) << Shown(text);
    EXPECT_EQ(count, expected) << Shown(text);
  }
}

}  // namespace
}  // namespace mirvane
