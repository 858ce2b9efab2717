// SPDX-License-Identifier: MIT
// The sign rule: what a '+' or '-' is, where it stands. The tokenizer, number
// reading and, through the tokenizer, the check all ask it here.
#ifndef MIRVANE_ENGINE_SIGN_RULE_H
#define MIRVANE_ENGINE_SIGN_RULE_H

#include <cstdint>

#include "characters.h"

namespace mirvane {

// The places that the rule tells apart.
enum class SignPlace : std::uint8_t {
  // In the walk over a text, where an operand may start: first, or behind an
  // operator character other than ')'.
  kOperandStart,
  // In the walk, behind an operand: a number, or a ')'.
  kBehindOperand,
  // Where a number reads a sign of its own: behind nothing but the C space in
  // front of it, or right behind its exponent letter.
  kInNumber,
};

enum class SignRole : std::uint8_t {
  // The sign of the number behind it, which it is part of.
  kSign,
  // Any other character, and a '+' in the walk, which is never a sign there.
  kNoSign,
  // A '-' behind an operand: the binary operator.
  kOperatorBehindOperand,
  // A '-' where an operand may start, with an operator character behind it:
  // an operator whose left operand is missing.
  kOperatorBeforeOperator,
};

// Where what follows decides nothing, nothing is read.
struct NothingBehind {
  char operator()() const noexcept { return '\0'; }
};

// What c is at place. next gives the character behind c as the walk sees it,
// and is called only where that decides. A number reads either sign wherever
// it reads one, whatever follows; the walk reads a '-' as the sign of the
// number behind it only where an operand may start and no operator character
// follows it, so that "3*-2" is -6 and "-(2)" is the operator '-'.
template <typename Next = NothingBehind>
SignRole SignRoleOf(char c, SignPlace place, Next next = {}) noexcept {
  if (place == SignPlace::kInNumber) {
    return c == '+' || c == '-' ? SignRole::kSign : SignRole::kNoSign;
  }
  if (c != '-') return SignRole::kNoSign;
  if (place == SignPlace::kBehindOperand) return SignRole::kOperatorBehindOperand;
  return IsOperator(next()) ? SignRole::kOperatorBeforeOperator : SignRole::kSign;
}

}  // namespace mirvane

#endif
