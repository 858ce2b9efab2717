// SPDX-License-Identifier: MIT
#include "one_pass_comparison.h"

#include <cstdio>
#include <utility>

#include "expression_evaluator.h"
#include "mirvane.h"
#include "same_double.h"

namespace mirvane {
namespace {

// Runs one text through the evaluator along several routes and describes each answer that departs
// from the staged route. Staged calls every stage by hand and serves as the reference; OnePass,
// Chained and TovrelExpr get the same text with no stage called by the test. Each route builds its
// own evaluator, so none inherits state from another. The object routes fill an Answers, which
// CompareObjects matches field by field, and Differences gathers the mismatches into the returned
// text.
struct Answers {
  double value;
  double secondValue;
  std::string infixText;
  std::string postfixText;
  // After a Reset with no new text, from the tokens that the text left.
  std::string postfixTextAfterReset;
  double valueAfterReset;
};

// Called last in a route, since Reset ends the state that the earlier answers came from. Both
// routes ask for the text before the value, so their results are comparable.
void AnswerAfterReset(ExpressionEvaluator& evaluator, Answers& answers) {
  evaluator.Reset();
  answers.postfixTextAfterReset = evaluator.GetPostfixText();
  answers.valueAfterReset = evaluator.Evaluate();
}

Answers Staged(const char* text) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  evaluator.RemoveWhitespace();
  evaluator.Tokenize();
  evaluator.ConvertToPostfix();
  // The texts are read here, before the first Evaluate; the zeros and the empty text are
  // overwritten below.
  Answers answers{0.0, 0.0, evaluator.GetInfixText(), evaluator.GetPostfixText(), "", 0.0};
  answers.value = evaluator.Evaluate();
  answers.secondValue = evaluator.Evaluate();
  AnswerAfterReset(evaluator, answers);
  return answers;
}

// The class's own object, whose stages have not run: the one pass takes the
// value when it is asked for first, and both texts with the value when a text
// is.
Answers OnePass(const char* text, bool valueFirst, bool infixTextFirst) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  Answers answers{0.0, 0.0, "", "", "", 0.0};
  // The two flags only move calls around; each answer is still taken once. With both false the
  // order is postfix text, infix text, value, second value.
  if (valueFirst) answers.value = evaluator.Evaluate();
  if (infixTextFirst) answers.infixText = evaluator.GetInfixText();
  answers.postfixText = evaluator.GetPostfixText();
  if (!infixTextFirst) answers.infixText = evaluator.GetInfixText();
  if (!valueFirst) answers.value = evaluator.Evaluate();
  answers.secondValue = evaluator.Evaluate();
  AnswerAfterReset(evaluator, answers);
  return answers;
}

// Derived, so that Evaluate runs the whole chain through the interface's slots.
class ChainEvaluator : public ExpressionEvaluator {};

double Chained(const char* text) {
  ChainEvaluator evaluator;
  evaluator.SetExpression(text);
  return evaluator.Evaluate();
}

// %a writes the double in hexadecimal without rounding, so values one unit in the last place apart
// look different in the report.
std::string Shown(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

class Differences {
 public:
  explicit Differences(std::string prefix) : prefix(std::move(prefix)) {}

  void Compare(const char* what, const std::string& staged, const std::string& onePass) {
    if (staged != onePass) Add(what, "«" + staged + "»", "«" + onePass + "»");
  }

  // A plain == would call a NaN different from itself and let 0 pass for -0.
  void Compare(const char* what, double staged, double onePass) {
    if (!SameDouble(staged, onePass)) Add(what, Shown(staged), Shown(onePass));
  }

  const std::string& Text() const { return text; }

 private:
  // Adds one line per mismatch, such as "value first, Evaluate: staged X, one pass Y", so the text
  // stays empty while everything agrees.
  void Add(const char* what, const std::string& staged, const std::string& onePass) {
    text += prefix + what + ": staged " + staged + ", one pass " + onePass + "\n";
  }

  std::string prefix;
  std::string text;
};

void CompareObjects(const Answers& staged, const Answers& onePass, Differences& differences) {
  differences.Compare("Evaluate", staged.value, onePass.value);
  differences.Compare("a second Evaluate", staged.secondValue, onePass.secondValue);
  differences.Compare("the infix text", staged.infixText, onePass.infixText);
  differences.Compare("the postfix text", staged.postfixText, onePass.postfixText);
  differences.Compare("the postfix text after a Reset", staged.postfixTextAfterReset,
                      onePass.postfixTextAfterReset);
  differences.Compare("Evaluate after a Reset", staged.valueAfterReset, onePass.valueAfterReset);
}

}  // namespace

std::string DifferencesFromStages(const char* text, bool infixTextFirst) {
  // Computed once and used as the reference for all the comparisons below.
  const Answers staged = Staged(text);
  Differences differences("");
  // These two routes give only a value, so nothing but the first staged value is compared, under
  // an empty prefix.
  differences.Compare("TovrelExpr", staged.value, TovrelExpr(text));
  differences.Compare("Evaluate of a derived object", staged.value, Chained(text));
  std::string found = differences.Text();
  // A new object for each order, because an answer already taken could affect how the next one is
  // obtained. infixTextFirst applies in both rounds.
  for (bool valueFirst : {true, false}) {
    Differences ofObject(valueFirst ? "value first, " : "texts first, ");
    CompareObjects(staged, OnePass(text, valueFirst, infixTextFirst), ofObject);
    found += ofObject.Text();
  }
  return found;
}

}  // namespace mirvane
