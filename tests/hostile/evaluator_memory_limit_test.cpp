// SPDX-License-Identifier: MIT
// A COM-created evaluator in a process whose address space is limited, at the
// sizes where each stage runs out of memory: the copy of the text, then each
// call in its order. For a text and an order, the least room for each stage
// is the least in which it and the stages before it give what they give
// without a limit; between the least rooms of a stage and of the one before
// it lies the window where that stage runs out, which is tested at a quarter
// and at three quarters of its width. Whatever ran out, the object ends in
// one state: a text that could not be built is empty, and asked for again
// still is; the value is right, and NaN only when the text could not be
// copied (which leaves both texts empty, with nothing of the text before) or
// when its own stacks cannot be held; and a later SetExpression works within
// the same limit. Each child works on a copy of one object made before the
// limit, which holds the tokens of an earlier text.
#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "address_space_limit.h"
#include "mirvane.h"
#include "repeated_text.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr std::size_t kKilobyte = std::size_t{1} << 10;
// The length of the texts.
constexpr std::size_t kTextBytes = 256 * kKilobyte;
// Far more than every call of these texts needs together.
constexpr std::size_t kAmpleRoom = 128 * kTextBytes;
// How closely the least room for a call is found.
constexpr std::size_t kResolution = kTextBytes / 16;

enum class Call { kInfixText, kPostfixText, kValue };

struct Order {
  const char* name;
  Call calls[3];
};

const Order kOrders[] = {
    {"texts, then value", {Call::kInfixText, Call::kPostfixText, Call::kValue}},
    {"value, then texts", {Call::kValue, Call::kInfixText, Call::kPostfixText}},
};

// What a text or a value was: the one given without a limit, empty (NaN for
// the value), or anything else.
enum class Answer { kRight, kMissing, kWrong };

struct Answers {
  Answer infixText = Answer::kWrong;
  Answer postfixText = Answer::kWrong;
  Answer value = Answer::kWrong;

  Answer Of(Call call) const {
    return call == Call::kInfixText ? infixText : call == Call::kPostfixText ? postfixText : value;
  }
  bool operator==(const Answers& other) const {
    return infixText == other.infixText && postfixText == other.postfixText && value == other.value;
  }
};

// What one child saw: the calls in their order, the same calls asked again,
// and, once the limit was lifted, whether the object still held the text.
struct Outcome {
  Answers first;
  Answers again;
  bool textKept = false;
};

struct Results {
  std::string infixText;
  std::string postfixText;
  double value;
};

IExpressionEvaluator* NewEvaluator() {
  MirvaneIClassFactory* factory = nullptr;
  if (MIRVANE_FAILED(DllGetClassObject(CLSID_ExpressionTovrel, MIRVANE_IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  IExpressionEvaluator* evaluator = nullptr;
  factory->CreateInstance(nullptr, IID_IExpressionEvaluator, reinterpret_cast<void**>(&evaluator));
  factory->Release();
  return evaluator;
}

Results ResultsOf(IExpressionEvaluator& evaluator, const std::string& text) {
  evaluator.SetExpression(text.c_str());
  Results results{evaluator.GetInfixText(), evaluator.GetPostfixText(), 0.0};
  results.value = evaluator.Evaluate();
  return results;
}

// Compared without allocating, since the limit is in force.
Answer TextAnswer(const char* text, const std::string& right) {
  if (std::strcmp(text, right.c_str()) == 0) return Answer::kRight;
  return *text == '\0' ? Answer::kMissing : Answer::kWrong;
}

Answer ValueAnswer(double value, double right) {
  if (SameDouble(value, right)) return Answer::kRight;
  return std::isnan(value) ? Answer::kMissing : Answer::kWrong;
}

Answers Ask(IExpressionEvaluator& evaluator, const Order& order, const Results& right) {
  Answers answers;
  for (Call call : order.calls) {
    switch (call) {
      case Call::kInfixText:
        answers.infixText = TextAnswer(evaluator.GetInfixText(), right.infixText);
        break;
      case Call::kPostfixText:
        answers.postfixText = TextAnswer(evaluator.GetPostfixText(), right.postfixText);
        break;
      case Call::kValue:
        answers.value = ValueAnswer(evaluator.Evaluate(), right.value);
        break;
    }
  }
  return answers;
}

constexpr char kNextText[] = "2*(3+4)";

class EvaluatorWithinLimit {
 public:
  EvaluatorWithinLimit(const std::string& text, const Order& order)
      : text(text), order(order), evaluator(NewEvaluator()) {
    IExpressionEvaluator* reference = NewEvaluator();
    if (reference != nullptr) {
      right = ResultsOf(*reference, text);
      next = ResultsOf(*reference, kNextText);
      reference->Release();
    }
    if (evaluator != nullptr) ResultsOf(*evaluator, "5-1");
  }
  ~EvaluatorWithinLimit() {
    if (evaluator != nullptr) evaluator->Release();
  }
  EvaluatorWithinLimit(const EvaluatorWithinLimit&) = delete;
  EvaluatorWithinLimit& operator=(const EvaluatorWithinLimit&) = delete;

  bool Made() const { return evaluator != nullptr && !right.infixText.empty(); }

  std::optional<Outcome> Run(std::size_t room) const {
    return WithinRoom(room, [this] {
      Outcome outcome;
      evaluator->SetExpression(text.c_str());
      outcome.first = Ask(*evaluator, order, right);
      outcome.again = Ask(*evaluator, order, right);
      LiftAddressSpaceLimit();
      outcome.textKept = *evaluator->GetInfixText() != '\0';
      return outcome;
    });
  }

  // Whether the next text gives its texts and value within the same room,
  // after the calls of a run.
  bool NextTextWorks(std::size_t room) const {
    return WithinRoom(room,
                      [this] {
                        evaluator->SetExpression(text.c_str());
                        Ask(*evaluator, order, right);
                        evaluator->SetExpression(kNextText);
                        const Answers answers = Ask(*evaluator, order, next);
                        return answers.infixText == Answer::kRight &&
                               answers.postfixText == Answer::kRight &&
                               answers.value == Answer::kRight;
                      })
        .value_or(false);
  }

  // How many stages, the copy of the text and then the calls in their order,
  // gave what they give without a limit; 0 for a child that failed.
  std::size_t StagesRight(std::size_t room) const {
    const std::optional<Outcome> outcome = Run(room);
    if (!outcome.has_value() || !outcome->textKept) return 0;
    std::size_t right = 1;
    while (right <= 3 && outcome->first.Of(order.calls[right - 1]) == Answer::kRight) ++right;
    return right;
  }

  // The least room, above low, within which the first stages give what they
  // give without a limit, to kResolution; high is enough.
  std::size_t LeastRoomFor(std::size_t stages, std::size_t low, std::size_t high) const {
    while (high - low > kResolution) {
      const std::size_t middle = low + (high - low) / 2;
      if (StagesRight(middle) >= stages) {
        high = middle;
      } else {
        low = middle;
      }
    }
    return high;
  }

 private:
  const std::string& text;
  const Order& order;
  IExpressionEvaluator* evaluator;
  Results right;
  Results next;
};

struct Shape {
  const char* name;
  std::string text;
  // Whether the value needs the heap: its stacks grow with the depth of the
  // nesting, and a flat sum's stay within what they hold without the heap.
  bool valueNeedsHeap;
};

// The state that the object ends in, in a child where the stage numbered
// failing ran out of memory: the copy of the text is stage 0, and call i of
// the order stage i + 1.
void ExpectOneState(const Outcome& outcome, const Order& order, std::size_t failing,
                    bool valueNeedsHeap, const std::string& at) {
  const bool textLost = failing == 0;
  EXPECT_EQ(outcome.textKept, !textLost) << at;
  const Answers& answers = outcome.first;
  for (std::size_t i = 0; i + 1 < failing; ++i) {
    EXPECT_EQ(answers.Of(order.calls[i]), Answer::kRight) << at;
  }
  if (!textLost) {
    EXPECT_NE(answers.Of(order.calls[failing - 1]), Answer::kRight) << at;
  }
  for (Call call : order.calls) EXPECT_NE(answers.Of(call), Answer::kWrong) << at;
  EXPECT_TRUE(outcome.again == answers) << at << ": asked again, the object answered otherwise";
  if (textLost) {
    EXPECT_EQ(answers.infixText, Answer::kMissing) << at;
    EXPECT_EQ(answers.postfixText, Answer::kMissing) << at;
    EXPECT_EQ(answers.value, Answer::kMissing) << at;
  } else if (!valueNeedsHeap) {
    EXPECT_EQ(answers.value, Answer::kRight) << at << ": the value was lost with a text";
  }
}

TEST(EvaluatorMemoryLimitTest, EachCallRunningOutLeavesOneState) {
  // Every block from 128 KB up is mapped for itself and unmapped when freed,
  // and free memory is trimmed: what one child found held by an earlier one
  // does not stand as room for the next.
  ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 128 * kKilobyte), 1);
  ASSERT_EQ(mallopt(M_TRIM_THRESHOLD, 128 * kKilobyte), 1);
  const Shape kShapes[] = {
      {"a flat sum", Repeated("1+", kTextBytes / 2) + "1", false},
      {"a nesting", Repeated("1+(", kTextBytes / 4) + "1" + Repeated(")", kTextBytes / 4), true},
  };
  for (const Shape& shape : kShapes) {
    for (const Order& order : kOrders) {
      const std::string where = std::string(shape.name) + ", " + order.name;
      const EvaluatorWithinLimit evaluator(shape.text, order);
      ASSERT_TRUE(evaluator.Made()) << where;
      ASSERT_EQ(evaluator.StagesRight(kAmpleRoom), 4u) << where << ": not even with ample room";
      // least[s] is the least room for stages 0 to s.
      std::vector<std::size_t> least;
      for (std::size_t stages = 1; stages <= 4; ++stages) {
        least.push_back(
            evaluator.LeastRoomFor(stages, least.empty() ? 0 : least.back(), kAmpleRoom));
      }
      std::size_t windows = 0;
      for (std::size_t failing = 0; failing < least.size(); ++failing) {
        const std::size_t low = failing == 0 ? 0 : least[failing - 1];
        const std::size_t width = least[failing] - low;
        // A call that needs no memory of its own cannot run out.
        if (width <= 4 * kResolution) continue;
        ++windows;
        for (std::size_t room : {low + width / 4, low + width - width / 4}) {
          const std::string at = where + ", stage " + std::to_string(failing) + " with " +
                                 std::to_string(room / kKilobyte) + " KB of room";
          const std::optional<Outcome> outcome = evaluator.Run(room);
          ASSERT_TRUE(outcome.has_value()) << at << ": the child failed";
          ExpectOneState(*outcome, order, failing, shape.valueNeedsHeap, at);
          EXPECT_TRUE(evaluator.NextTextWorks(room)) << at << ": the next text failed";
        }
      }
      // The copy needs memory, and so does the first call that asks for a
      // text, which writes both; the value needs its own only when it is
      // taken first, for a nesting.
      const bool valueFirst = order.calls[0] == Call::kValue;
      EXPECT_EQ(windows, valueFirst && shape.valueNeedsHeap ? 3u : 2u) << where;
    }
  }
}

}  // namespace
}  // namespace mirvane
