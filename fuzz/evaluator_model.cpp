// SPDX-License-Identifier: MIT
#include "evaluator_model.h"

// The lists and the cached value outlive Reset; the flags and texts do not.
void EvaluatorModel::Reset() {
  expression.reset();
  whitespaceRemoved = false;
  tokenized = false;
  postfixBuilt = false;
  evaluated = false;
}

void EvaluatorModel::SetExpression(const char* text) {
  std::optional<std::string> copy;
  if (text != nullptr) copy = text;
  Reset();
  expression = copy;
}

// Removing whitespace changes no token, so only the flag is kept here.
void EvaluatorModel::RemoveWhitespace() {
  if (whitespaceRemoved || !expression) return;
  whitespaceRemoved = true;
}

void EvaluatorModel::Tokenize() {
  if (!expression || tokenized) return;
  if (!whitespaceRemoved) RemoveWhitespace();
  infixSource = *expression;
  tokenized = true;
}

void EvaluatorModel::ConvertToPostfix() {
  if (postfixBuilt) return;
  if (!tokenized) Tokenize();
  postfixSource = infixSource;
  postfixBuilt = true;
}

std::string EvaluatorModel::GetInfixText() {
  if (!tokenized) Tokenize();
  return tokenized ? oneShots.Of(infixSource).infixText : "";
}

std::string EvaluatorModel::GetPostfixText() {
  if (!postfixBuilt) ConvertToPostfix();
  return oneShots.Of(postfixSource).postfixText;
}

double EvaluatorModel::Evaluate() {
  if (evaluated) return result;
  if (!tokenized) Tokenize();
  if (!postfixBuilt) ConvertToPostfix();
  result = oneShots.Of(postfixSource).value;
  evaluated = true;
  return result;
}
