// SPDX-License-Identifier: MIT
#include "expression_generator.h"

namespace {

constexpr int kFewestTokens = 2;
constexpr int kMostTokens = 50;
constexpr int kDeepestNesting = 3;

constexpr int kOpenChance = 15;
constexpr int kCloseChance = 35;
constexpr int kNegativeChance = 10;
constexpr int kBlanksChance = 20;

constexpr char kOperators[] = "+-*/";

}  // namespace

int ExpressionGenerator::TokenBudget() { return random.Between(kFewestTokens, kMostTokens); }

// Every place where an operand starts (the beginning, after '(' or after an
// operator) is one where both readers take a '-' before digits as a sign.
std::string ExpressionGenerator::Next(int maxTokens) {
  std::string text;
  int tokens = 0;
  int depth = 0;
  int operators = 0;
  for (;;) {
    // Room is kept for the number inside and for the ')' that closes it.
    while (depth < kDeepestNesting && tokens + depth + 3 <= maxTokens &&
           random.Percent(kOpenChance)) {
      text += '(';
      ++depth;
      ++tokens;
    }
    AppendNumber(text);
    ++tokens;
    while (depth > 0 && random.Percent(kCloseChance)) {
      text += ')';
      --depth;
      ++tokens;
    }
    if (operators > 0 && tokens + depth + 2 > maxTokens) break;
    AppendOperator(text);
    ++operators;
    ++tokens;
  }
  text.append(static_cast<std::size_t>(depth), ')');
  return text;
}

void ExpressionGenerator::AppendDigits(std::string& text, int count) {
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random.Between(0, 9));
}

// Integers, decimals and exponents in about the shares a caller writes them.
void ExpressionGenerator::AppendNumber(std::string& text) {
  if (random.Percent(kNegativeChance)) text += '-';
  text += static_cast<char>('1' + random.Between(0, 8));
  const int kind = random.Between(1, 100);
  if (kind <= 45) {
    AppendDigits(text, random.Between(0, 4));
  } else if (kind <= 80) {
    AppendDigits(text, random.Between(0, 2));
    text += '.';
    AppendDigits(text, random.Between(1, 4));
  } else {
    if (random.Percent(50)) {
      text += '.';
      AppendDigits(text, random.Between(1, 3));
    }
    text += random.Percent(50) ? 'e' : 'E';
    text += std::to_string(random.Between(0, 15));
  }
}

void ExpressionGenerator::AppendOperator(std::string& text) {
  const char op = kOperators[random.Between(0, 3)];
  if (random.Percent(kBlanksChance)) {
    text += ' ';
    text += op;
    text += ' ';
  } else {
    text += op;
  }
}
