// SPDX-License-Identifier: MIT
// The check follows the grammar of plain arithmetic (docs/check.md) over the
// tokens that the tokenizer hands on, with blanks allowed before and after
// every token but never inside a number. Each rule of the grammar stands above
// the code that follows it.
#include "plain_arithmetic_check.h"

#include <cstring>

#include "characters.h"
#include "number_reading.h"
#include "sign_rule.h"
#include "tokenizer.h"

namespace mirvane {

namespace {

// digits := one or more of 0-9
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

// What the grammar makes of an operand: scanned is where its reading stopped,
// at its departure, the first character that no plain text can have there, or
// behind a whole number and the whitespace behind it; plain tells which.
// exponentOpen tells that the departure stands right behind an exponent letter.
// The reading passes no operator character behind the operand's first one.
struct PlainOperand {
  const char* scanned;
  bool plain;
  bool exponentOpen;
};

// number   := digits ['.' [digits]] [exponent] | '.' digits [exponent]
// exponent := ('e' | 'E' | 'd' | 'D') digits
// From the number's first character; a whole number is plain.
PlainOperand ReadPlainNumber(const char* c) noexcept {
  const char* p = SkipDigits(c);
  bool digits = p != c;
  if (*p == '.') {
    const char* fraction = p + 1;
    p = SkipDigits(fraction);
    digits = digits || p != fraction;
  }
  if (!digits) return {p, false, false};
  if (IsExponentLetter(*p)) {
    const char* exponent = p + 1;
    p = SkipDigits(exponent);
    if (p == exponent) return {p, false, true};
  }
  return {p, true, false};
}

// factor := '-' number | number | '(' sum ')'
// The first two, from an operand's first character: the tokenizer hands on a
// '-' that it reads as a sign with the number behind it. The operand ends at
// the next operator character or the end, which must follow the number.
PlainOperand ReadPlainFactor(const char* c) noexcept {
  if (*c == '-') c = SkipWhitespace(c + 1);
  PlainOperand number = ReadPlainNumber(c);
  if (!number.plain) return number;
  number.scanned = SkipWhitespace(number.scanned);
  number.plain = ClassOf(*number.scanned) >= CharClass::kOperator;
  return number;
}

// The tokenizer's output with the places of its tokens. An operand is due at
// the start and behind every operator but ')'.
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
        return BracketAt(c);
      case ')':
        return CloseAt(c);
      case '(':
        OpenAt(c);
        break;
      case '-':
        if (operandDue && role == SignRole::kOperatorBeforeOperator) {
          MinusBeforeOperatorAt(c);
          break;
        }
        [[fallthrough]];
      default:
        BinaryOperatorAt(c);
        break;
    }
    operandDue = true;
    anyToken = true;
  }

  const char* OperandAt(const char* c) noexcept {
    const PlainOperand operand = ReadPlainFactor(c);
    const char* operandEnd = OperandEnd(c, operand.scanned);
    if (!operandDue) Report(MIRVANE_FINDING_VALUES_LEFT_OVER, c, TrimWhitespace(c, operandEnd));
    if (!operand.plain) ReportOperand(c, operand, operandEnd);
    operandDue = false;
    anyToken = true;
    return operandEnd;
  }

  // text := sum
  // The end of the text ends the sum: no operand is due, and no '(' is open.
  // Where it stands is looked for only when a finding stands there.
  void Finish() noexcept {
    if (!operandDue && open == 0) return;
    const char* end = text + std::strlen(text);
    if (operandDue) {
      Report(anyToken ? MIRVANE_FINDING_MISSING_OPERAND : MIRVANE_FINDING_EMPTY_TEXT, end, end);
    }
    if (open > 0) Report(MIRVANE_FINDING_UNCLOSED_OPEN, end, end);
  }

 private:
  // Where the first finding stands. Each finding is reported at a departure:
  // the first character of its place that no plain text can have there, behind
  // what stands before it. The check meets the departures in the order of the
  // text, so the first finding stands at the end of the longest prefix of the
  // text that is still the beginning of some plain text.
  void Report(int kind, const char* departure, const char* last) noexcept {
    findings.Add(kind, text, departure,
                 last > departure ? static_cast<std::size_t>(last - departure) : 0);
  }

  // sum     := product (('+' | '-') product)*
  // product := factor (('*' | '/') factor)*
  // An operator stands behind an operand, and one is due behind it.
  void BinaryOperatorAt(const char* c) noexcept {
    if (operandDue) Report(MIRVANE_FINDING_MISSING_OPERAND, c, c + 1);
  }

  // A '-' where a factor starts is a sign, which a number follows; the
  // tokenizer took this one for an operator because an operator character
  // follows it, and that character is the departure.
  void MinusBeforeOperatorAt(const char* c) noexcept {
    const char* next = SkipWhitespace(c + 1);
    Report(MIRVANE_FINDING_MINUS_NOT_A_SIGN, next, next + 1);
  }

  // The last form of factor, '(' sum ')': a '(' where an operand is due opens
  // a sum, which a ')' closes behind an operand.
  void OpenAt(const char* c) noexcept {
    if (!operandDue) Report(MIRVANE_FINDING_VALUES_LEFT_OVER, c, c + 1);
    ++open;
  }

  void CloseAt(const char* c) noexcept {
    if (open == 0) return Report(MIRVANE_FINDING_UNMATCHED_CLOSE, c, c + 1);
    if (operandDue) Report(MIRVANE_FINDING_MISSING_OPERAND, c, c + 1);
    --open;
    operandDue = false;
  }

  // No rule takes brackets or braces: the evaluator drops each, and what
  // stands around it reads as though it were not there.
  void BracketAt(const char* c) noexcept { Report(MIRVANE_FINDING_BRACKET, c, c + 1); }

  // What the evaluator makes of an operand that is not a plain number, from
  // where its number ends, whitespace inside it passed: the only operator
  // character a number takes is a sign behind its first character.
  void ReportOperand(const char* c, const PlainOperand& operand, const char* operandEnd) noexcept {
    const char* departure = operand.scanned;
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
    } else if (operand.exponentOpen) {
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
  check.Finish();
}

}  // namespace mirvane
