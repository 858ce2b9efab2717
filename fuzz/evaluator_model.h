// SPDX-License-Identifier: MIT
// What an evaluator must answer after any order of calls, worked out from the
// rules of the stages and their flags alone: which text the object's token
// lists were last built from, and so what its getters and Evaluate give.
#ifndef MIRVANE_FUZZ_EVALUATOR_MODEL_H
#define MIRVANE_FUZZ_EVALUATOR_MODEL_H

#include <optional>
#include <string>

#include "one_shot.h"

class EvaluatorModel {
 public:
  explicit EvaluatorModel(OneShots& oneShots) : oneShots(oneShots) {}

  void Reset();
  void SetExpression(const char* text);
  void RemoveWhitespace();
  void Tokenize();
  void ConvertToPostfix();
  std::string GetInfixText();
  std::string GetPostfixText();
  double Evaluate();

 private:
  OneShots& oneShots;
  std::optional<std::string> expression;
  bool whitespaceRemoved = false;
  bool tokenized = false;
  bool postfixBuilt = false;
  bool evaluated = false;
  // The texts that the two token lists were built from; a new object's lists
  // are empty, as those of the empty text are.
  std::string infixSource;
  std::string postfixSource;
  double result = 0.0;
};

#endif
