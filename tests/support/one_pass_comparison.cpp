// SPDX-License-Identifier: MIT
#include "one_pass_comparison.h"

#include <cstdio>

#include "expression_evaluator.h"
#include "mirvane.h"
#include "same_double.h"

namespace mirvane {
namespace {

// Evaluates one text in several ways and describes where the results part. Staged calls each step
// by hand and serves as the reference; OnePass calls Evaluate straight after SetExpression and
// asks for the texts later. Both fill an Answers, which DifferencesFromStages compares member by
// member, along with the results of TovrelExpr and of a derived evaluator. An empty result means
// that all of them agree.
struct Answers {
  double value;
  double secondValue;
  std::string infixText;
  std::string postfixText;
  // After a Reset with no new text, from the tokens that the text left.
  std::string postfixTextAfterReset;
  double valueAfterReset;
};

// Resets the evaluator, so it comes after every other answer has been read.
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
  Answers answers{0.0, 0.0, evaluator.GetInfixText(), evaluator.GetPostfixText(), "", 0.0};
  answers.value = evaluator.Evaluate();
  answers.secondValue = evaluator.Evaluate();
  AnswerAfterReset(evaluator, answers);
  return answers;
}

// The texts are requested only after Evaluate, in the order that infixTextFirst picks, so a getter
// that disturbs what the other one returns shows up as a difference.
Answers OnePass(const char* text, bool infixTextFirst) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  Answers answers{evaluator.Evaluate(), 0.0, "", "", "", 0.0};
  if (infixTextFirst) answers.infixText = evaluator.GetInfixText();
  answers.postfixText = evaluator.GetPostfixText();
  if (!infixTextFirst) answers.infixText = evaluator.GetInfixText();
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

// Hexadecimal shows every bit of the significand, so two values that differ only in the last place
// do not print alike.
std::string Shown(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

class Differences {
 public:
  void Compare(const char* what, const std::string& staged, const std::string& onePass) {
    if (staged != onePass) Add(what, "«" + staged + "»", "«" + onePass + "»");
  }

  void Compare(const char* what, double staged, double onePass) {
    if (!SameDouble(staged, onePass)) Add(what, Shown(staged), Shown(onePass));
  }

  const std::string& Text() const { return text; }

 private:
  // Appends a line instead of stopping, so one call reports all the differences of a text.
  void Add(const char* what, const std::string& staged, const std::string& onePass) {
    text += std::string(what) + ": staged " + staged + ", one pass " + onePass + "\n";
  }

  std::string text;
};

}  // namespace

std::string DifferencesFromStages(const char* text, bool infixTextFirst) {
  const Answers staged = Staged(text);
  const Answers onePass = OnePass(text, infixTextFirst);
  Differences differences;
  // The first value of the stages is the measure for three separate runs: the plain function, the
  // one-pass object and the derived one.
  differences.Compare("TovrelExpr", staged.value, TovrelExpr(text));
  differences.Compare("Evaluate", staged.value, onePass.value);
  differences.Compare("Evaluate of a derived object", staged.value, Chained(text));
  differences.Compare("a second Evaluate", staged.secondValue, onePass.secondValue);
  differences.Compare("the infix text", staged.infixText, onePass.infixText);
  differences.Compare("the postfix text", staged.postfixText, onePass.postfixText);
  differences.Compare("the postfix text after a Reset", staged.postfixTextAfterReset,
                      onePass.postfixTextAfterReset);
  differences.Compare("Evaluate after a Reset", staged.valueAfterReset, onePass.valueAfterReset);
  return differences.Text();
}

}  // namespace mirvane
