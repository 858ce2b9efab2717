// The third stage: the infix tokens rewritten into postfix order.
#include "expression_evaluator.h"
#include "token_text.h"

namespace {

constexpr char kSentinel = '#';

// Rows and columns in this order; every other character has relation 2 with all.
constexpr char kRelationOperators[] = "#()*/+-";
constexpr int kRelationTable[7][7] = {
    // incoming: #   (   )   *   /   +   -
    {0, -1, 2, -1, -1, -1, -1},  // stacked '#'
    {2, -1, 0, -1, -1, -1, -1},  // stacked '('
    {1, 2, 1, 1, 1, 1, 1},       // stacked ')'
    {1, -1, 1, 1, 1, 1, 1},      // stacked '*'
    {1, -1, 1, 1, 1, 1, 1},      // stacked '/'
    {1, -1, 1, -1, -1, 1, 1},    // stacked '+'
    {1, -1, 1, -1, -1, 1, 1},    // stacked '-'
};

int RelationIndex(char c) noexcept {
  for (int i = 0; kRelationOperators[i] != '\0'; ++i) {
    if (kRelationOperators[i] == c) return i;
  }
  return -1;
}

}  // namespace

// -1: push the incoming operator; 0: the two close each other; 1: output the
// stacked operator first; 2: no relation.
int ExpressionEvaluator::OperatorRelation(char stacked, char incoming) noexcept {
  const int row = RelationIndex(stacked);
  const int column = RelationIndex(incoming);
  if (row < 0 || column < 0) return 2;
  return kRelationTable[row][column];
}

void ExpressionEvaluator::ConvertToPostfix() noexcept {
  if (postfixBuilt) return;
  if (!tokenized) {
    stageAbandoned = false;
    Tokenize();
    if (stageAbandoned) return;
  }
  try {
    ConvertInfixTokens();
  } catch (...) {
    postfixTokens.clear();
    postfixText.clear();
    stageAbandoned = true;
    return;
  }
  postfixBuilt = true;
}

// Outputs stacked operators for a closing '#' or ')' until the relation is 0,
// then drops the closing pair. A ')' that meets the sentinel has no '(' to
// close: it is dropped and the sentinel stays for the end of the input.
void ExpressionEvaluator::CloseOperators(TokenList& stack, TokenList& output, char closing) {
  for (;;) {
    const char top = stack.back().op;
    if (OperatorRelation(top, closing) == 0) {
      stack.pop_back();
      return;
    }
    if (closing == ')' && top == kSentinel) return;
    output.push_back(stack.back());
    stack.pop_back();
  }
}

void ExpressionEvaluator::ConvertInfixTokens() {
  postfixTokens.clear();
  TokenList stack;
  stack.push_back(MakeOperatorToken(kSentinel));
  infixTokens.push_back(stack.back());
  // The sentinel leaves the infix list on every way out of the pass.
  struct SentinelRemoval {
    TokenList& list;
    ~SentinelRemoval() { list.pop_back(); }
  } sentinelRemoval{infixTokens};

  for (const Token& token : infixTokens) {
    if (token.isOperator == 0) {
      postfixTokens.push_back(token);
      continue;
    }
    const char c = token.op;
    if (c == kSentinel || c == ')') {
      CloseOperators(stack, postfixTokens, c);
      continue;
    }
    // Brackets, braces and any other character find 2 everywhere: dropped.
    const int relation = OperatorRelation(stack.back().op, c);
    if (relation == 1) {
      do {
        postfixTokens.push_back(stack.back());
        stack.pop_back();
      } while (OperatorRelation(stack.back().op, c) == 1);
    }
    if (relation == 1 || relation == -1) stack.push_back(token);
  }
  JoinTokens(postfixTokens, postfixText);
}
