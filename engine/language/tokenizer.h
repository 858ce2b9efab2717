// SPDX-License-Identifier: MIT
// The tokenizer's rules: a text cut into numbers and operator characters, each
// handed to the next stage as soon as it is found.
#ifndef MIRVANE_ENGINE_TOKENIZER_H
#define MIRVANE_ENGINE_TOKENIZER_H

#include <type_traits>

#include "characters.h"
#include "number_reading.h"
#include "number_reading_without_whitespace.h"
#include "sign_rule.h"

namespace mirvane {

// What a walk makes of the whitespace characters. The stage walks the text that
// whitespace removal left, where they are plain characters (an override of the
// removal may have left some); a text read in place has them skipped, so that
// the walk sees just what it would see after the removal.
enum class Whitespace { kPlain, kSkipped };

template <Whitespace whitespace>
const char* SkipWhitespaceIf(const char* c) noexcept {
  if constexpr (whitespace == Whitespace::kSkipped) c = SkipWhitespace(c);
  return c;
}

template <Whitespace whitespace>
double OperandValue(const char* c, const NumberReading& inPlace, const char* operandEnd) {
  if constexpr (whitespace == Whitespace::kSkipped) {
    return ReadNumberWithoutWhitespace(c, inPlace, operandEnd);
  } else {
    return inPlace.value;
  }
}

// To the next operator character or the end; whitespace characters are
// skipped either way.
inline const char* SkipToOperator(const char* c) noexcept {
  while (ClassOf(*c) < CharClass::kOperator) ++c;
  return c;
}

// Where the walk goes on behind an operand whose first character is c: at the
// next operator character behind c, or the end. scanned is where a scan of the
// operand from c stopped having passed no operator character behind c, so the
// walk goes on from there; one that did not get beyond c passed nothing.
inline const char* OperandEnd(const char* c, const char* scanned) noexcept {
  return SkipToOperator(scanned > c ? scanned : c + 1);
}

// The only operator characters that a number takes are the signs that it reads
// (sign_rule.h): a reading that took none behind c passed none.
inline const char* OperandEnd(const char* c, const NumberReading& reading) noexcept {
  return OperandEnd(c, reading.signs.behindFirst ? c : reading.stop);
}

// A stage that also wants to know where each token stands in the text, as the
// check does, takes OperatorAt(c, role) with the operator's place and what the
// sign rule made of it, and OperandAt(c) with an operand's first character, in
// place of Operator and Number: it reads the operand as it needs, and gives
// back the operand's end, OperandEnd(c, where its scan stopped). It reads no
// value.
template <typename Stage, typename = void>
struct WantsTokenPlaces : std::false_type {};
template <typename Stage>
struct WantsTokenPlaces<Stage, std::void_t<decltype(&Stage::OperandAt)>> : std::true_type {};

// Every operator character is an operator token but a '-' that the sign rule
// reads as a sign, which starts a number. The rule looks at characters of the
// text, not at tokens. How far a number reaches does not move the walk: the
// characters after its first one are skipped up to the next operator
// character, so that the sign of an exponent is read once more, as an
// operator.
//
// Each character that starts a token is classified once, by the table; the
// operators, the most frequent, are told first.
template <Whitespace whitespace, typename Stage>
void TokenizeText(const char* c, Stage& next) {
  SignPlace place = SignPlace::kOperandStart;
  for (;;) {
    const CharClass charClass = ClassOf(*c);
    const auto behind = [c] { return *SkipWhitespaceIf<whitespace>(c + 1); };
    if (charClass == CharClass::kOperator && SignRoleOf(*c, place, behind) != SignRole::kSign) {
      if constexpr (WantsTokenPlaces<Stage>::value) {
        // Asked again, not kept from the test above: a role kept across the
        // branches costs the one pass instructions at every operator.
        next.OperatorAt(c, SignRoleOf(*c, place, behind));
      } else {
        next.Operator(*c);
      }
      place = *c == ')' ? SignPlace::kBehindOperand : SignPlace::kOperandStart;
      ++c;
    } else if (whitespace == Whitespace::kSkipped && charClass == CharClass::kWhitespace) {
      ++c;
    } else if (charClass == CharClass::kEnd) {
      return;
    } else if constexpr (WantsTokenPlaces<Stage>::value) {
      c = next.OperandAt(c);
      place = SignPlace::kBehindOperand;
    } else {
      const NumberReading inPlace = ReadNumberWithStop(c);
      const char* operandEnd = OperandEnd(c, inPlace);
      next.Number(OperandValue<whitespace>(c, inPlace, operandEnd));
      place = SignPlace::kBehindOperand;
      c = operandEnd;
    }
  }
}

}  // namespace mirvane

#endif
