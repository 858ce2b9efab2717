// SPDX-License-Identifier: MIT
#include "one_pass_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "postfix_conversion.h"
#include "postfix_evaluation.h"
#include "token_text.h"
#include "tokenizer.h"

namespace mirvane {

namespace {

// The conversion's output: the postfix text and the evaluation.
struct PostfixOutput {
  explicit PostfixOutput(KeptText& postfixText) noexcept : text(postfixText) {}

  KeptTextWriter text;
  PostfixEvaluation evaluation;

  // Its text is written by the tokenizer's stage, below.
  void Number(double value) { evaluation.Number(value); }

  void Operator(char op) {
    text.Advance(WriteOperatorText(op, text.At()));
    evaluation.Operator(op);
  }
};

// The tokenizer's stage: each token's text goes to the infix text, and the
// token on to the conversion. The conversion hands a number on to its output
// the moment it takes it in, so the number's place in the postfix text is
// where that text ends then: its text is copied there at once, not written a
// second time.
//
// Both texts start empty. Every item of the postfix text is a token of the
// infix text, output no sooner than it came in, so the postfix text is never
// longer than the infix text: room for a token in the infix text, within as
// many characters as the postfix text's storage holds too, is room for it in
// the postfix text as well. One check a token serves both.
class TextsPass {
 public:
  TextsPass(KeptText& infixText, KeptText& postfixText)
      : infix(infixText), postfix(postfixText), conversion(postfix) {
    SetLimit();
  }

  void Number(double value) {
    MakeRoom();
    char* text = infix.At();
    infix.Advance(WriteNumberTokenText(value, text));
    // As much as the longest text is copied, whatever the length of this
    // one's: one copy of a fixed size, which both texts have room for.
    std::memcpy(postfix.text.At(), text, kLongestTokenText);
    postfix.text.Advance(postfix.text.At() + (infix.At() - text));
    conversion.Number(value);
  }

  void Operator(char c) {
    MakeRoom();
    infix.Advance(WriteOperatorText(c, infix.At()));
    conversion.Operator(c);
  }

  double Finish() {
    conversion.Finish();
    CloseListText(infix);
    CloseListText(postfix.text);
    return postfix.evaluation.Value();
  }

 private:
  // The postfix text is given room up to where the infix text's room for the
  // token ends, however little it has written itself.
  void MakeRoom() {
    if (static_cast<std::size_t>(limit - infix.At()) >= kTokenTextCapacity) return;
    infix.Room(kTokenTextCapacity);
    postfix.text.Room(infix.Written() + kTokenTextCapacity - postfix.text.Written());
    SetLimit();
  }

  // The room ends as many characters into the infix text as the smaller of
  // the two storages holds.
  void SetLimit() noexcept {
    limit = infix.At() + (std::min(infix.Capacity(), postfix.text.Capacity()) - infix.Written());
  }

  KeptTextWriter infix;
  PostfixOutput postfix;
  PostfixConversion<PostfixOutput> conversion;
  // The end of the room for the next token in the infix text.
  const char* limit;
};

}  // namespace

double OnePassTexts(const char* text, KeptText& infixText, KeptText& postfixText) {
  infixText.Clear();
  postfixText.Clear();
  TextsPass pass(infixText, postfixText);
  TokenizeText<Whitespace::kSkipped>(text, pass);
  return pass.Finish();
}

}  // namespace mirvane
