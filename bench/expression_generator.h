// SPDX-License-Identifier: MIT
// Random well-formed expressions, written so that Mirvane and muparser read them
// alike: exponents carry no sign (Mirvane reads the sign of an exponent as an
// operator as well), a '-' sign stands only where an operand starts, and the
// brackets are parentheses alone.
#ifndef MIRVANE_BENCH_EXPRESSION_GENERATOR_H
#define MIRVANE_BENCH_EXPRESSION_GENERATOR_H

#include <cstdint>
#include <string>

#include "random_source.h"

class ExpressionGenerator {
 public:
  explicit ExpressionGenerator(std::uint64_t seed) : random(seed) {}

  // At most maxTokens tokens (numbers, operators and parentheses, a signed
  // number counting as one) and at least one operator.
  std::string Next(int maxTokens);

  // A token count for Next, drawn from the range of the random corpus.
  int TokenBudget();

 private:
  void AppendNumber(std::string& text);
  void AppendDigits(std::string& text, int count);
  void AppendOperator(std::string& text);

  RandomSource random;
};

#endif
