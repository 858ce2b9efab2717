// SPDX-License-Identifier: MIT
#include "plain_arithmetic_check.h"

#include <cstring>

#include "characters.h"
#include "number_reading.h"
#include "sign_rule.h"
#include "tokenizer.h"

namespace mirvane {

namespace {

const char* SkipDigits(const char* c) noexcept {
  while (IsDigit(*c)) ++c;
  return c;
}

// Behind the last character before end that is not whitespace, and not before
// first.
const char* TrimWhitespace(const char* first, const char* end) noexcept {
  while (end > first && IsWhitespace(end[-1])) --end;
  return end;
}

// An operand read by the grammar of plain arithmetic: a sign, whitespace, digits
// with at most one '.', and an exponent of a letter and digits. departure is
// the first character that no plain text can have there, or null when the
// operand is a plain number; exponentOpen tells that it stands right behind an
// exponent letter.
struct PlainOperand {
  const char* departure;
  bool exponentOpen;
};

PlainOperand ReadPlainOperand(const char* c, const char* operandEnd) noexcept {
  if (*c == '-') c = SkipWhitespace(c + 1);
  const char* p = SkipDigits(c);
  bool digits = p != c;
  if (*p == '.') {
    const char* fraction = p + 1;
    p = SkipDigits(fraction);
    digits = digits || p != fraction;
  }
  if (!digits) return {p, false};
  if (IsExponentLetter(*p)) {
    const char* exponent = p + 1;
    p = SkipDigits(exponent);
    if (p == exponent) return {p, true};
  }
  p = SkipWhitespace(p);
  return {p == operandEnd ? nullptr : p, false};
}

// The tokenizer's output with the places of its tokens. An operand is due at
// the start, behind '(' and behind every operator.
class PlainArithmeticCheck {
 public:
  PlainArithmeticCheck(const char* text, FindingList& findings) noexcept
      : text(text), findings(findings) {}

  void OperatorAt(const char* c, SignRole role) noexcept {
    switch (*c) {
      case '[':
      case ']':
      case '{':
      case '}':
        return Report(MIRVANE_FINDING_BRACKET, c, c + 1);
      case '(':
        if (!operandDue) Report(MIRVANE_FINDING_VALUES_LEFT_OVER, c, c + 1);
        ++open;
        break;
      case ')':
        if (open == 0) return Report(MIRVANE_FINDING_UNMATCHED_CLOSE, c, c + 1);
        if (operandDue) Report(MIRVANE_FINDING_MISSING_OPERAND, c, c + 1);
        --open;
        operandDue = false;
        return;
      case '-':
        if (operandDue && role == SignRole::kOperatorBeforeOperator) {
          const char* next = SkipWhitespace(c + 1);
          Report(MIRVANE_FINDING_MINUS_NOT_A_SIGN, next, next + 1);
          break;
        }
        [[fallthrough]];
      default:
        if (operandDue) Report(MIRVANE_FINDING_MISSING_OPERAND, c, c + 1);
        break;
    }
    operandDue = true;
    anyToken = true;
  }

  void OperandAt(const char* c, const NumberReading&, const char* operandEnd) noexcept {
    if (!operandDue) Report(MIRVANE_FINDING_VALUES_LEFT_OVER, c, TrimWhitespace(c, operandEnd));
    CheckOperand(c, operandEnd);
    operandDue = false;
    anyToken = true;
  }

  void Finish(const char* end) noexcept {
    if (operandDue) {
      Report(anyToken ? MIRVANE_FINDING_MISSING_OPERAND : MIRVANE_FINDING_EMPTY_TEXT, end, end);
    }
    if (open > 0) Report(MIRVANE_FINDING_UNCLOSED_OPEN, end, end);
  }

 private:
  void Report(int kind, const char* at, const char* last) noexcept {
    findings.Add(kind, text, at, last > at ? static_cast<std::size_t>(last - at) : 0);
  }

  // What the evaluator makes of an operand that is not a plain number, from
  // where its number ends, whitespace inside it passed: the only operator
  // character a number takes is a sign behind its first character.
  void CheckOperand(const char* c, const char* operandEnd) noexcept {
    const PlainOperand plain = ReadPlainOperand(c, operandEnd);
    const char* departure = plain.departure;
    if (departure == nullptr) return;
    const char* dropped = TrimWhitespace(departure, operandEnd);
    const char* numberEnd = NumberEndSkippingWhitespace(c);
    if (numberEnd == c) {
      Report(MIRVANE_FINDING_NOT_A_NUMBER, departure, dropped);
    } else if (departure == c && IsCSpace(*c)) {
      // C space that is no whitespace, which the walk has skipped: the number
      // reading skips it before a number, and whitespace removal leaves it.
      const char* space = c;
      while (IsCSpace(*space)) ++space;
      Report(MIRVANE_FINDING_SPACE_BEFORE_NUMBER, c, space);
    } else if (numberEnd > operandEnd) {
      Report(MIRVANE_FINDING_EXPONENT_SIGN, departure, operandEnd + 1);
    } else if (numberEnd > departure) {
      Report(MIRVANE_FINDING_WHITESPACE_IN_NUMBER, departure, TrimWhitespace(departure, numberEnd));
    } else if (plain.exponentOpen) {
      Report(MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, departure, dropped);
    } else {
      Report(MIRVANE_FINDING_DROPPED_AFTER_NUMBER, departure, dropped);
    }
  }

  const char* text;
  FindingList& findings;
  bool operandDue = true;
  bool anyToken = false;
  std::size_t open = 0;
};

}  // namespace

void CheckPlainArithmetic(const char* text, FindingList& findings) noexcept {
  PlainArithmeticCheck check(text, findings);
  TokenizeText<Whitespace::kSkipped>(text, check);
  check.Finish(text + std::strlen(text));
}

}  // namespace mirvane
