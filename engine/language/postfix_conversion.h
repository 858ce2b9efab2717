// SPDX-License-Identifier: MIT
// The conversion's rules: tokens in text order taken in one by one and handed
// on in postfix order, by operator precedence on a stack of operators.
#ifndef MIRVANE_ENGINE_POSTFIX_CONVERSION_H
#define MIRVANE_ENGINE_POSTFIX_CONVERSION_H

#include "small_stack.h"

namespace mirvane {

// Marks the bottom of the operator stack, and the end of the input.
inline constexpr char kSentinel = '#';

// What a stacked operator and an incoming character make of each other.
enum class Relation : signed char {
  // The incoming operator is pushed.
  kPush,
  // The two close each other: '(' and ')', or the sentinel and the end.
  kClose,
  // The stacked operator is output first.
  kOutputStacked,
  // None: an incoming operator that finds it is dropped.
  kNone,
};

namespace relation_table {

// The table's entries by their first letters, so that it reads as a table.
inline constexpr Relation P = Relation::kPush;
inline constexpr Relation C = Relation::kClose;
inline constexpr Relation O = Relation::kOutputStacked;
inline constexpr Relation N = Relation::kNone;

// Rows and columns in this order, the last for every other character.
inline constexpr char kOperators[] = "#()*/+-";
inline constexpr int kOther = 7;
inline constexpr Relation kRelations[8][8] = {
    // incoming: #  (  )  *  /  +  -  other
    {C, P, N, P, P, P, P, N},  // stacked '#'
    {N, P, C, P, P, P, P, N},  // stacked '('
    {O, N, O, O, O, O, O, N},  // stacked ')'
    {O, P, O, O, O, O, O, N},  // stacked '*'
    {O, P, O, O, O, O, O, N},  // stacked '/'
    {O, P, O, P, P, O, O, N},  // stacked '+'
    {O, P, O, P, P, O, O, N},  // stacked '-'
    {N, N, N, N, N, N, N, N},  // stacked other
};

struct IndexTable {
  unsigned char indices[256];
};

constexpr IndexTable MakeIndexTable() {
  IndexTable table{};
  for (int i = 0; i < 256; ++i) table.indices[i] = kOther;
  for (int i = 0; kOperators[i] != '\0'; ++i) {
    table.indices[static_cast<unsigned char>(kOperators[i])] = static_cast<unsigned char>(i);
  }
  return table;
}

inline constexpr IndexTable kIndex = MakeIndexTable();

}  // namespace relation_table

inline Relation OperatorRelation(char stacked, char incoming) noexcept {
  const int row = relation_table::kIndex.indices[static_cast<unsigned char>(stacked)];
  const int column = relation_table::kIndex.indices[static_cast<unsigned char>(incoming)];
  return relation_table::kRelations[row][column];
}

// Only operators are stacked, and an operator token is all made by its
// character, so the stack holds characters. Output takes Number(double) and
// Operator(char), as this class does.
template <typename Output>
class PostfixConversion {
 public:
  explicit PostfixConversion(Output& output) : output(output) { stack.Push(kSentinel); }

  void Number(double value) { output.Number(value); }

  // Brackets, braces and any other character find no relation anywhere:
  // dropped.
  void Operator(char c) {
    if (c == ')') {
      Close(c);
      return;
    }
    const Relation relation = OperatorRelation(stack.Top(), c);
    if (relation == Relation::kOutputStacked) {
      do {
        OutputTop();
      } while (OperatorRelation(stack.Top(), c) == Relation::kOutputStacked);
    }
    if (relation == Relation::kOutputStacked || relation == Relation::kPush) stack.Push(c);
  }

  // The end of the input: every operator still stacked is output.
  void Finish() { Close(kSentinel); }

 private:
  void OutputTop() {
    output.Operator(stack.Top());
    stack.Pop();
  }

  // Outputs stacked operators for a closing '#' or ')' until the two close
  // each other, then drops the closing pair. A ')' that meets the sentinel has no '(' to
  // close: it is dropped and the sentinel stays for the end of the input.
  void Close(char closing) {
    for (;;) {
      const char top = stack.Top();
      if (OperatorRelation(top, closing) == Relation::kClose) {
        stack.Pop();
        return;
      }
      if (closing == ')' && top == kSentinel) return;
      OutputTop();
    }
  }

  Output& output;
  SmallStack<char, 64> stack;
};

}  // namespace mirvane

#endif
