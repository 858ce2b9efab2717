// SPDX-License-Identifier: MIT
#include "one_shot.h"

#include <vector>

#include "expression_evaluator.h"
#include "fuzz_check.h"
#include "same_double.h"
#include "token_text_form.h"

namespace {

OneShot EvaluateOnce(const std::string& text) {
  mirvane::ExpressionEvaluator evaluator;
  evaluator.SetExpression(text.c_str());
  OneShot once{evaluator.GetInfixText(), evaluator.GetPostfixText(), 0.0};
  once.value = evaluator.Evaluate();

  // The postfix list holds copies of all the numbers of the infix list, in
  // their order; no sentinel, bracket, brace or ')' reaches it.
  const std::vector<std::string> infixNumbers = NumberTextsOf(once.infixText, kInfixOperators);
  const std::vector<std::string> postfixNumbers =
      NumberTextsOf(once.postfixText, kPostfixOperators);
  FUZZ_CHECK(infixNumbers == postfixNumbers,
             "numbers differ between «" + once.infixText + "» and «" + once.postfixText + "»");
  FUZZ_CHECK(mirvane::SameDouble(TovrelExpr(text.c_str()), once.value),
             "TovrelExpr disagrees with Evaluate on «" + text + "»");
  return once;
}

}  // namespace

const OneShot& OneShots::Of(const std::string& text) {
  auto found = known.find(text);
  if (found == known.end()) found = known.emplace(text, EvaluateOnce(text)).first;
  return found->second;
}
