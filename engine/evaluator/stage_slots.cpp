// SPDX-License-Identifier: MIT
// The four stages' slots, each of which runs the one before it when its
// product is wanted.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "characters.h"
#include "expression_evaluator.h"
#include "one_pass_texts.h"
#include "one_pass_value.h"
#include "postfix_conversion.h"
#include "postfix_evaluation.h"
#include "stage_run.h"
#include "text_without_whitespace.h"
#include "tokenizer.h"

namespace mirvane {

// The first stage: the expression text without its whitespace characters.
void STDMETHODCALLTYPE ExpressionEvaluator::RemoveWhitespace() noexcept {
  if (flags.whitespaceRemoved || expression == nullptr) return;
  // The stripped text is never longer than the text, so it is compacted inside
  // the object's own copy, which nobody else sees: no allocation can fail here.
  // Most texts hold no whitespace at all and are left as they are.
  if (char* first = std::strpbrk(expression, kWhitespaceChars)) CopyWithoutWhitespace(first, first);
  flags.whitespaceRemoved = true;
}

// The second stage: the stripped text cut into the infix token list.
void STDMETHODCALLTYPE ExpressionEvaluator::Tokenize() noexcept {
  if (expression == nullptr || flags.tokenized) return;
  if (!flags.whitespaceRemoved) RemoveWhitespace();
  flags.tokenized = BuildList(infixTokens, [this] { TokenizeExpressionText(); });
}

namespace {

// Every number starts the text or follows an operator character, so a text
// with n operator characters has at most 2n + 1 tokens.
std::size_t TokenCapacityFor(const char* text) noexcept {
  std::size_t length = 0;
  std::size_t operators = 0;
  for (; text[length] != '\0'; ++length) operators += IsOperator(text[length]);
  return std::min(length, 2 * operators + 1);
}

template <Whitespace whitespace>
void FillTokenList(const char* text, TokenList& list) {
  list.clear();
  list.reserve(TokenCapacityFor(text));
  TokenListOutput output{list};
  TokenizeText<whitespace>(text, output);
}

}  // namespace

// The text that whitespace removal left, which an override of the removal may
// have left with whitespace in it.
void ExpressionEvaluator::TokenizeExpressionText() {
  FillTokenList<Whitespace::kPlain>(expression, infixTokens);
  flags.infixOwed = false;
}

// The same tokens as the stage would have made of the text after whitespace
// removal, since the class's own removal takes out just what is skipped here.
void ExpressionEvaluator::BuildInfixTokens() {
  if (!flags.infixOwed) return;
  FillTokenList<Whitespace::kSkipped>(infixSource, infixTokens);
  flags.infixOwed = false;
}

// The third stage: the infix token list rewritten into the postfix token list.
// A text that could not be copied has no tokens: nothing of the text before
// it may pass for its own.
void STDMETHODCALLTYPE ExpressionEvaluator::ConvertToPostfix() noexcept {
  if (flags.postfixBuilt || flags.expressionLost) return;
  if (!flags.tokenized) {
    flags.stageAbandoned = false;
    Tokenize();
    if (flags.stageAbandoned) return;
  }
  flags.postfixBuilt = BuildList(postfixTokens, [this] {
    BuildInfixTokens();
    ConvertInfixTokens();
  });
}

void ExpressionEvaluator::ConvertInfixTokens() {
  postfixTokens.clear();
  postfixTokens.reserve(infixTokens.size());
  TokenListOutput output{postfixTokens};
  PostfixConversion<TokenListOutput> conversion(output);
  FeedTokens(infixTokens, conversion);
  conversion.Finish();
  flags.postfixOwed = false;
}

void ExpressionEvaluator::BuildPostfixTokens() {
  if (!flags.postfixOwed) return;
  BuildInfixTokens();
  ConvertInfixTokens();
}

// The last stage: the value, from the postfix token list or in one pass.
namespace {

double NotANumber() noexcept { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

// The NaN of a value that exhausted memory cost.
double ExpressionEvaluator::ValueLost() noexcept {
  flags.memoryRanOut = true;
  return NotANumber();
}

// A list that could not be built for lack of memory costs its text, not the
// value, which is then taken from what its stage was given, on the stacks alone.
double STDMETHODCALLTYPE ExpressionEvaluator::Evaluate() noexcept {
  if (flags.evaluated) return result;
  if (flags.expressionLost) return ValueLost();
  if (TakesOnePass()) return EvaluateInOnePass();
  flags.stageAbandoned = false;
  if (!flags.tokenized) Tokenize();
  if (!flags.stageAbandoned && !flags.postfixBuilt) ConvertToPostfix();
  return RunStage(
      [this] {
        result = flags.stageAbandoned ? ValueWithoutLists() : EvaluatePostfixTokens();
        flags.evaluated = true;
        return result;
      },
      [this] { return ValueLost(); });
}

double ExpressionEvaluator::EvaluatePostfixTokens() const {
  PostfixEvaluation evaluation;
  FeedTokens(postfixTokens, evaluation);
  return evaluation.Value();
}

// What the conversion and the evaluation make of the tokens that the stages
// would have built: of the text when tokenizing was abandoned, of the text
// that the infix tokens are owed from, or of the infix tokens.
double ExpressionEvaluator::ValueWithoutLists() const {
  PostfixEvaluation evaluation;
  PostfixConversion<PostfixEvaluation> conversion(evaluation);
  if (!flags.tokenized && expression != nullptr) {
    TokenizeText<Whitespace::kPlain>(expression, conversion);
  } else if (flags.infixOwed) {
    TokenizeText<Whitespace::kSkipped>(infixSource, conversion);
  } else {
    FeedTokens(infixTokens, conversion);
  }
  conversion.Finish();
  return evaluation.Value();
}

// The chain would run every stage, each for the first time. An object of a
// derived class may have any stage overridden, so its chain always runs.
bool ExpressionEvaluator::TakesOnePass() const noexcept {
  return expression != nullptr && !flags.tokenized && typeid(*this) == typeid(ExpressionEvaluator);
}

// A pass abandoned for lack of memory leaves everything as it was, so that the
// next Evaluate tries again.
double ExpressionEvaluator::EvaluateInOnePass() noexcept {
  return RunStage(
      [this] {
        result = OnePassValue(expression);
        MarkOnePassTaken(expression);
        return result;
      },
      [this] { return ValueLost(); });
}

// The same pass, which also writes both texts: on the new text, or on the
// text whose lists are owed, which it leaves owed. Abandoned, it leaves both
// texts empty and the flags as they were, so that the next call tries again,
// and the getter's text lost.
void ExpressionEvaluator::WriteTextsInOnePass(const char* source) noexcept {
  RunStage(
      [this, source] {
        result = OnePassTexts(source, infixText, postfixText);
        MarkOnePassTaken(source);
      },
      [this] { flags.memoryRanOut = true; });
}

// As if every stage had run on source, without building their lists.
void ExpressionEvaluator::MarkOnePassTaken(const char* source) noexcept {
  flags.whitespaceRemoved = true;
  flags.tokenized = true;
  flags.postfixBuilt = true;
  flags.evaluated = true;
  flags.infixOwed = true;
  flags.postfixOwed = true;
  infixSource = source;
}

}  // namespace mirvane
