// SPDX-License-Identifier: MIT
// The third stage: the infix tokens rewritten into postfix order.
#include "expression_evaluator.h"
#include "small_stack.h"

namespace mirvane {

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

struct RelationIndexTable {
  signed char indices[256];
};

constexpr RelationIndexTable MakeRelationIndexTable() {
  RelationIndexTable table{};
  for (int i = 0; i < 256; ++i) table.indices[i] = -1;
  for (int i = 0; kRelationOperators[i] != '\0'; ++i) {
    table.indices[static_cast<unsigned char>(kRelationOperators[i])] = static_cast<signed char>(i);
  }
  return table;
}

constexpr RelationIndexTable kRelationIndex = MakeRelationIndexTable();

}  // namespace

// -1: push the incoming operator; 0: the two close each other; 1: output the
// stacked operator first; 2: no relation.
int ExpressionEvaluator::OperatorRelation(char stacked, char incoming) noexcept {
  const int row = kRelationIndex.indices[static_cast<unsigned char>(stacked)];
  const int column = kRelationIndex.indices[static_cast<unsigned char>(incoming)];
  if (row < 0 || column < 0) return 2;
  return kRelationTable[row][column];
}

void STDMETHODCALLTYPE ExpressionEvaluator::ConvertToPostfix() noexcept {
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
    stageAbandoned = true;
    return;
  }
  postfixBuilt = true;
}

// Outputs stacked operators for a closing '#' or ')' until the relation is 0,
// then drops the closing pair. A ')' that meets the sentinel has no '(' to
// close: it is dropped and the sentinel stays for the end of the input.
void ExpressionEvaluator::CloseOperators(OperatorStack& stack, TokenList& output, char closing) {
  for (;;) {
    const char top = stack.top();
    if (OperatorRelation(top, closing) == 0) {
      stack.pop();
      return;
    }
    if (closing == ')' && top == kSentinel) return;
    AppendOperatorToken(output, top);
    stack.pop();
  }
}

// Only operator tokens are stacked, and an operator token is all made by its
// character, so the stack holds characters and outputs tokens made anew.
void ExpressionEvaluator::ConvertInfixTokens() {
  postfixTokens.clear();
  postfixTokens.reserve(infixTokens.size());
  OperatorStack stack;
  stack.push(kSentinel);
  AppendOperatorToken(infixTokens, kSentinel);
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
    const int relation = OperatorRelation(stack.top(), c);
    if (relation == 1) {
      do {
        AppendOperatorToken(postfixTokens, stack.top());
        stack.pop();
      } while (OperatorRelation(stack.top(), c) == 1);
    }
    if (relation == 1 || relation == -1) stack.push(c);
  }
}

}  // namespace mirvane
