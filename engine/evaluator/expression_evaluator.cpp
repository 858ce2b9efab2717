// SPDX-License-Identifier: MIT
// Construction, destruction, the reset and the two text getters.
#include "expression_evaluator.h"

#include "module_counts.h"
#include "stage_run.h"
#include "token_text.h"

namespace mirvane {

namespace {

// An empty text is handed out as this one rather than as the text's own
// storage: a text that could not be written for lack of memory may be written
// by a later call, and what was handed out before must still read the same.
const char* TextOrEmpty(const KeptText& text) noexcept { return text.Empty() ? "" : text.Data(); }

}  // namespace

ExpressionEvaluator::ExpressionEvaluator() noexcept
    : refCount(1), expression(nullptr), flags(), result(0.0), infixSource(nullptr), countStripe(0) {
  countStripe = AddObject(this);
}

ExpressionEvaluator::~ExpressionEvaluator() {
  ForgetExpression();
  TokenList().swap(postfixTokens);
  TokenList().swap(infixTokens);
  postfixText.Free();
  infixText.Free();
  expressionTexts.Free();
  // Last, so that the module stays loaded until everything above is released.
  RemoveObject(countStripe);
}

// The storage of the expression and of the texts stays for the next text, and
// so does the text that unbuilt lists come from.
void ExpressionEvaluator::ForgetExpression() noexcept {
  expression = nullptr;
  flags.whitespaceRemoved = false;
  flags.tokenized = false;
  flags.postfixBuilt = false;
  flags.evaluated = false;
  flags.expressionLost = false;
  infixText.Clear();
  postfixText.Clear();
}

void STDMETHODCALLTYPE ExpressionEvaluator::Reset() noexcept { ForgetExpression(); }

// Copied before the reset: text may be one of this object's own texts. The
// copy goes where the reset of a derived class still finds the old text, and
// never over the text of unbuilt lists (which only the class's own objects
// have, whose reset reads no text).
void STDMETHODCALLTYPE ExpressionEvaluator::SetExpression(const char* text) noexcept {
  char* copy = expressionTexts.Copy(text, flags.infixOwed ? infixSource : nullptr, expression);
  Reset();
  expression = copy;
  flags.expressionLost = text != nullptr && copy == nullptr;
  if (flags.expressionLost) flags.memoryRanOut = true;
}

// The texts are written when they are first asked for: most callers want only
// the value. A list's text is empty only when the list is, so an empty text of
// a built list has yet to be written; while its stage flag stays set the list
// does not change, and the text written later is the one the stage would have
// written. A new text whose stages are the class's own has both texts written,
// and its value taken, in one pass.
const char* STDMETHODCALLTYPE ExpressionEvaluator::GetInfixText() noexcept {
  if (!flags.tokenized && TakesOnePass()) {
    WriteTextsInOnePass(expression);
  } else {
    if (!flags.tokenized) RunStageForText([this] { Tokenize(); });
    if (flags.tokenized && infixText.Empty()) WriteInfixText();
  }
  return TextOrEmpty(infixText);
}

const char* STDMETHODCALLTYPE ExpressionEvaluator::GetPostfixText() noexcept {
  if (!flags.postfixBuilt && TakesOnePass()) {
    WriteTextsInOnePass(expression);
  } else {
    if (!flags.postfixBuilt) RunStageForText([this] { ConvertToPostfix(); });
    if (flags.postfixBuilt && postfixText.Empty()) WritePostfixText();
  }
  return TextOrEmpty(postfixText);
}

// While tokenized is set, lists that are owed are those of the current text:
// its texts are both unwritten, and the one pass writes them from the text.
void ExpressionEvaluator::WriteInfixText() noexcept {
  if (flags.infixOwed) {
    WriteTextsInOnePass(infixSource);
    return;
  }
  RunStage([this] { JoinTokens(infixTokens, infixText); },
           [this] {
             infixText.Clear();
             flags.memoryRanOut = true;
           });
}

// While tokenized is set too, both lists belong to the current expression and
// the postfix numbers stand in the infix text, in the same order.
void ExpressionEvaluator::WritePostfixText() noexcept {
  if (flags.tokenized && flags.infixOwed) {
    WriteTextsInOnePass(infixSource);
    return;
  }
  RunStage(
      [this] {
        BuildPostfixTokens();
        if (flags.tokenized && !infixText.Empty()) {
          JoinTokensReusingNumberTexts(postfixTokens, infixText, postfixText);
        } else {
          JoinTokens(postfixTokens, postfixText);
        }
      },
      [this] {
        postfixText.Clear();
        flags.memoryRanOut = true;
      });
}

}  // namespace mirvane
