// SPDX-License-Identifier: MIT
// ExpressionEvaluator: one arithmetic expression and everything derived from it.
#ifndef MIRVANE_ENGINE_EXPRESSION_EVALUATOR_H
#define MIRVANE_ENGINE_EXPRESSION_EVALUATOR_H

#include "com_base.h"
#include "expression_texts.h"
#include "kept_text.h"
#include "mirvane.h"
#include "module_counts.h"
#include "stage_run.h"
#include "token.h"

namespace mirvane {

// What has run for the current text, what the object still owes for it, and
// what exhausted memory cost it.
struct StageFlags {
  // One for each stage, set when it has run for this text: each stage runs
  // only while its own is clear, and Reset clears all four.
  bool whitespaceRemoved;
  bool tokenized;
  bool postfixBuilt;
  bool evaluated;
  // SetExpression could not copy its text: Evaluate answers NaN until the next
  // text. Reset clears it too.
  bool expressionLost;
  // The one pass ran, and built no list: infixTokens are owed, to be built
  // from infixSource, and postfixTokens from them. Whatever needs a list, a
  // getter or the conversion after a Reset, builds it and clears its mark;
  // Reset keeps the marks, as it keeps the lists.
  bool infixOwed;
  bool postfixOwed;
  // Set by a stage that ran out of memory, and read by the stage that ran it,
  // which then gives up as well.
  bool stageAbandoned;
  // Set by a call whose answer exhausted memory cut short: a NaN of Evaluate,
  // an empty text of a getter, or a text that SetExpression could not copy.
  // A list that a stage could not build costs no answer by itself, and sets
  // nothing here. Neither Reset nor a new text clears it: only
  // TakeMemoryRanOut does, which a caller with an error channel asks.
  bool memoryRanOut;
};

// The stages run on demand, each at most once per expression, and reach one
// another only through the interface's slots, so that a derived class that
// overrides a stage has its override used by the whole chain.
//
// Evaluate on a text whose stages have not run computes the value in one pass
// over the text, with no token list built, when the stages are the class's own;
// a text getter does the same, and writes both texts in that pass. Either sets
// the flags of all four stages, as the chain would, and leaves the lists
// unbuilt: whatever needs them later (the texts after Evaluate, or the
// conversion after a Reset) makes them from the text, which the object keeps
// until then.
//
// No C++ exception leaves a slot. A stage that runs out of memory leaves its own
// flag clear and its text empty, to be tried again when next asked for, and
// Evaluate then takes the value without the lists, on the two stacks of the one
// pass alone: it answers a quiet NaN only when those cannot be held, or when
// SetExpression could not copy its text, which leaves both texts empty.
class ExpressionEvaluator : public IExpressionEvaluator {
 public:
  ExpressionEvaluator() noexcept;
  // Not virtual: a virtual destructor would take a slot of the interface.
  ~ExpressionEvaluator();
  ExpressionEvaluator(const ExpressionEvaluator&) = delete;
  ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;
  void STDMETHODCALLTYPE Reset() noexcept override;
  void STDMETHODCALLTYPE SetExpression(const char* text) noexcept override;
  void STDMETHODCALLTYPE RemoveWhitespace() noexcept override;
  void STDMETHODCALLTYPE Tokenize() noexcept override;
  void STDMETHODCALLTYPE ConvertToPostfix() noexcept override;
  const char* STDMETHODCALLTYPE GetInfixText() noexcept override;
  const char* STDMETHODCALLTYPE GetPostfixText() noexcept override;
  double STDMETHODCALLTYPE Evaluate() noexcept override;

  // Whether an answer since the last time this was asked was cut short by
  // exhausted memory (StageFlags::memoryRanOut), so that a caller that can
  // report it tells that NaN or that empty text from those of an expression.
  // Not a slot: the interface has none for it.
  bool TakeMemoryRanOut() noexcept {
    const bool ranOut = flags.memoryRanOut;
    flags.memoryRanOut = false;
    return ranOut;
  }

 private:
  void ForgetExpression() noexcept;
  void TokenizeExpressionText();
  void BuildInfixTokens();
  void BuildPostfixTokens();
  void ConvertInfixTokens();
  double EvaluatePostfixTokens() const;
  double ValueWithoutLists() const;
  bool TakesOnePass() const noexcept;
  double EvaluateInOnePass() noexcept;
  void WriteTextsInOnePass(const char* source) noexcept;
  void MarkOnePassTaken(const char* source) noexcept;
  void WriteInfixText() noexcept;
  void WritePostfixText() noexcept;
  double ValueLost() noexcept;
  template <typename Stage>
  void RunStageForText(Stage stage) noexcept;
  template <typename Work>
  bool BuildList(TokenList& list, Work work) noexcept;

  // What the object holds, and what it owes. expression is the copy of the
  // last SetExpression's text (null without one), in storage that
  // expressionTexts keeps from one text to the next. A stage that has run may
  // still owe some of what it makes:
  // - infixText and postfixText are written when a getter first asks for
  //   them, so the empty text of a stage that has run is yet to be written.
  // - Evaluate on a new text takes the value in one pass, and a getter both
  //   texts with it, and sets all four stage flags without building a list.
  //   While infixTokens are owed, infixSource points at the text that they
  //   are owed for (expressionTexts keeps it, even past the next
  //   SetExpression).
  LONG volatile refCount;
  char* expression;
  StageFlags flags;
  KeptText infixText;
  KeptText postfixText;
  double result;
  TokenList infixTokens;
  TokenList postfixTokens;
  ExpressionTexts expressionTexts;
  const char* infixSource;
  // The stripe of the module's object count that this evaluator raised.
  ObjectStripe countStripe;
};

// Runs work, which builds list for a stage, and tells whether it was built. A
// list that could not be built for lack of memory is left empty, and
// stageAbandoned tells the stage that ran this one.
template <typename Work>
bool ExpressionEvaluator::BuildList(TokenList& list, Work work) noexcept {
  return RunStage(
      [&work] {
        work();
        return true;
      },
      [this, &list] {
        list.clear();
        flags.stageAbandoned = true;
        return false;
      });
}

// Runs the stage that a getter needs before it writes its text. The text is
// lost to exhausted memory when the expression could not be copied, or when
// the stage, or one that it ran, could not build its list.
template <typename Stage>
void ExpressionEvaluator::RunStageForText(Stage stage) noexcept {
  flags.stageAbandoned = false;
  stage();
  if (flags.stageAbandoned || flags.expressionLost) flags.memoryRanOut = true;
}

}  // namespace mirvane

#endif
