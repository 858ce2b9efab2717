// SPDX-License-Identifier: MIT
// Construction, destruction, the reset and the two text getters.
#include "expression_evaluator.h"

#include <cstring>
#include <new>

#include "character_classes.h"
#include "module_counts.h"
#include "token_text.h"

namespace mirvane {

namespace {

// An empty text is handed out as this one rather than as the string's own
// storage: a text that could not be written for lack of memory may be written
// by a later call, and what was handed out before must still read the same.
const char* TextOrEmpty(const std::string& text) noexcept {
  return text.empty() ? "" : text.c_str();
}

char* CopyText(const char* text) noexcept {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[size];
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

ExpressionEvaluator::ExpressionEvaluator() noexcept
    : refCount(1),
      expression(nullptr),
      operatorChars(kOperatorChars),
      whitespaceChars(kWhitespaceChars),
      whitespaceRemoved(false),
      tokenized(false),
      postfixBuilt(false),
      evaluated(false),
      result(0.0),
      stageAbandoned(false),
      expressionLost(false),
      countStripe(0) {
  countStripe = AddObject(this);
}

ExpressionEvaluator::~ExpressionEvaluator() {
  ClearStateOfReset();
  TokenList().swap(postfixTokens);
  TokenList().swap(infixTokens);
  // Last, so that the module stays loaded until everything above is released.
  RemoveObject(countStripe);
}

void ExpressionEvaluator::ClearStateOfReset() noexcept {
  delete[] expression;
  expression = nullptr;
  whitespaceRemoved = false;
  tokenized = false;
  postfixBuilt = false;
  evaluated = false;
  expressionLost = false;
  std::string().swap(infixText);
  std::string().swap(postfixText);
}

void STDMETHODCALLTYPE ExpressionEvaluator::Reset() noexcept { ClearStateOfReset(); }

void STDMETHODCALLTYPE ExpressionEvaluator::SetExpression(const char* text) noexcept {
  // Copied before the reset: text may be one of this object's own texts.
  char* copy = CopyText(text);
  Reset();
  expression = copy;
  expressionLost = text != nullptr && copy == nullptr;
}

// The texts are written when they are first asked for: most callers want only
// the value. A list's text is empty only when the list is, so an empty text of
// a built list has yet to be written; while its stage flag stays set the list
// does not change, and the text written later is the one the stage would have
// written.
const char* STDMETHODCALLTYPE ExpressionEvaluator::GetInfixText() noexcept {
  if (!tokenized) Tokenize();
  if (tokenized && infixText.empty()) WriteText(infixTokens, nullptr, infixText);
  return TextOrEmpty(infixText);
}

// While tokenized is set too, both lists belong to the current expression and
// the postfix numbers stand in the infix text, in the same order.
const char* STDMETHODCALLTYPE ExpressionEvaluator::GetPostfixText() noexcept {
  if (!postfixBuilt) ConvertToPostfix();
  if (postfixBuilt && postfixText.empty()) {
    const bool infixTextWritten = tokenized && !infixText.empty();
    WriteText(postfixTokens, infixTextWritten ? &infixText : nullptr, postfixText);
  }
  return TextOrEmpty(postfixText);
}

void ExpressionEvaluator::WriteText(const TokenList& list, const std::string* numberTexts,
                                    std::string& text) noexcept {
  try {
    if (numberTexts != nullptr) {
      JoinTokensReusingNumberTexts(list, *numberTexts, text);
    } else {
      JoinTokens(list, text);
    }
  } catch (...) {
    text.clear();
  }
}

}  // namespace mirvane
