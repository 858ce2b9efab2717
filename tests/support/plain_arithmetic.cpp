// SPDX-License-Identifier: MIT
#include "plain_arithmetic.h"

#include <cstdlib>
#include <string>

namespace {

// Judges, evaluates and writes plain arithmetic. RecognizePlain feeds its text one character at a
// time to Next, carrying only a State and a parenthesis depth, and stops at the first rejection.
// PlainValue descends through Sum, Product and Factor with one shared reading position and checks
// nothing, so its text has to be plain already. RandomPlainText walks the same three levels to
// write instead of read, spending a token budget and advancing the caller's generator. The grammar
// is spelled out in Next and again in both descents, so a change to it has to reach all three.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Where the recognizer stands: before an operand, behind a factor's sign, in
// one of the parts of a number, or behind a whole operand. Every state but the
// rejecting one can still be completed to a plain text.
enum class State {
  kOperand,
  kSign,
  kInteger,
  kPointOnly,
  kFraction,
  kExponentLetter,
  kExponentDigits,
  kAfterOperand,
  kRejected,
};

bool EndsOperand(State state) {
  return state == State::kInteger || state == State::kFraction || state == State::kExponentDigits ||
         state == State::kAfterOperand;
}

// Moves by one character and changes depth only for an accepted parenthesis. For "2*-(" the states
// run kInteger, kOperand, kSign, then kRejected, because a sign may stand before a number but not
// before '('.
State Next(State state, char c, int& depth) {
  if (IsBlank(c)) {
    if (state == State::kOperand || state == State::kSign) return state;
    // A blank closes a number for good: in "1 2" the state is kAfterOperand when the '2' arrives,
    // and a digit is rejected there.
    return EndsOperand(state) ? State::kAfterOperand : State::kRejected;
  }
  if (IsDigit(c)) {
    switch (state) {
      case State::kOperand:
      case State::kSign:
      case State::kInteger:
        return State::kInteger;
      case State::kPointOnly:
      case State::kFraction:
        return State::kFraction;
      case State::kExponentLetter:
      case State::kExponentDigits:
        return State::kExponentDigits;
      default:
        return State::kRejected;
    }
  }
  if (c == '.') {
    if (state == State::kOperand || state == State::kSign) return State::kPointOnly;
    // "5." is already a whole number, so it goes to kFraction, while a leading '.' goes to
    // kPointOnly, which cannot end an operand until a digit follows.
    return state == State::kInteger ? State::kFraction : State::kRejected;
  }
  if (IsExponentLetter(c)) {
    const bool mantissa = state == State::kInteger || state == State::kFraction;
    return mantissa ? State::kExponentLetter : State::kRejected;
  }
  // This has to come before the binary operators, which would reject a '-' where an operand is
  // due.
  if (c == '-' && state == State::kOperand) return State::kSign;
  if (c == '+' || c == '-' || c == '*' || c == '/') {
    return EndsOperand(state) ? State::kOperand : State::kRejected;
  }
  if (c == '(' && state == State::kOperand) {
    ++depth;
    return State::kOperand;
  }
  // The depth test turns away a ')' that nothing opened; one still missing at the end is left to
  // RecognizePlain.
  if (c == ')' && EndsOperand(state) && depth > 0) {
    --depth;
    return State::kAfterOperand;
  }
  return State::kRejected;
}

// Recursive descent over a text known to be plain.
class PlainEvaluation {
 public:
  explicit PlainEvaluation(std::string_view text) : text(text) {}

  // Stops at the first character that is neither '+' nor '-', which in a plain text is the ')' of
  // the enclosing factor or the end, where Peek gives '\0'.
  double Sum() {
    double value = Product();
    for (char op = Peek(); op == '+' || op == '-'; op = Peek()) {
      ++at;
      const double right = Product();
      value = op == '+' ? value + right : value - right;
    }
    return value;
  }

 private:
  char Peek() {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at < text.size() ? text[at] : '\0';
  }

  double Product() {
    double value = Factor();
    for (char op = Peek(); op == '*' || op == '/'; op = Peek()) {
      ++at;
      const double right = Factor();
      value = op == '*' ? value * right : value / right;
    }
    return value;
  }

  double Factor() {
    const char c = Peek();
    if (c == '(') {
      ++at;
      const double value = Sum();
      Peek();
      ++at;  // ')'
      return value;
    }
    if (c == '-') {
      ++at;
      // Called only to skip blanks, which Number does not do: for "- 5" it would otherwise collect
      // no digits and give 0.
      Peek();
      // Negating the value after reading it makes "-0" come out as -0.0.
      return -Number();
    }
    return Number();
  }

  // strtod knows only 'e' and 'E' as exponent letters.
  double Number() {
    std::string digits;
    for (; at < text.size() && (IsDigit(text[at]) || text[at] == '.' || IsExponentLetter(text[at]));
         ++at) {
      digits.push_back(IsExponentLetter(text[at]) ? 'e' : text[at]);
    }
    return std::strtod(digits.c_str(), nullptr);
  }

  std::string_view text;
  std::size_t at = 0;
};

class PlainTextWriter {
 public:
  PlainTextWriter(std::mt19937& random, int maxTokens) : random(random), tokensLeft(maxTokens) {}

  std::string Text() {
    Sum(0);
    Blanks();
    return text;
  }

 private:
  // n must be at least 1. How the distribution maps the generator's output is left to the standard
  // library, so a seed repeats its texts only with the same library.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  void Blanks() {
    static const char kBlanks[] = " \t\r\n";
    if (Pick(3) != 0) return;
    for (int n = 1 + Pick(3); n > 0; --n) text.push_back(kBlanks[Pick(4)]);
  }

  void Token(char c) {
    Blanks();
    text.push_back(c);
    --tokensLeft;
  }

  void Sum(int depth) {
    Product(depth);
    // The budget is looked at only before optional parts, and whatever must follow is written even
    // if it overspends: with maxTokens 2, a number, an operator and a second number still make
    // three tokens.
    while (tokensLeft > 0 && Pick(3) != 0) {
      Token(Pick(2) == 0 ? '+' : '-');
      Product(depth);
    }
  }

  void Product(int depth) {
    Factor(depth);
    while (tokensLeft > 0 && Pick(3) == 0) {
      Token(Pick(2) == 0 ? '*' : '/');
      Factor(depth);
    }
  }

  void Factor(int depth) {
    const int form = Pick(10);
    // Two parentheses and one number need three tokens, and the depth limit bounds the recursion.
    // When either test fails, form 0 falls through to a negative number.
    if (form == 0 && depth < 8 && tokensLeft > 2) {
      Token('(');
      Sum(depth + 1);
      Token(')');
      return;
    }
    Blanks();
    if (form < 3) {
      text.push_back('-');
      Blanks();
    }
    Number();
    --tokensLeft;
  }

  void Digits(int most) {
    static const char kDigits[] = "0123456789";
    // Chosen once for the whole run of digits, so that entire zeros turn up often enough to give
    // signed zeros and divisions by zero.
    const bool zeros = Pick(6) == 0;
    for (int n = 1 + Pick(most); n > 0; --n) text.push_back(zeros ? '0' : kDigits[Pick(10)]);
  }

  // Short integers mostly, so that sums and quotients meet exact, halfway and
  // signed-zero results; also long mantissas and exponents that overflow to
  // infinity or underflow to subnormals and zero.
  void Number() {
    const int length = Pick(4) == 0 ? 30 : 3;
    if (Pick(5) == 0) {
      text.push_back('.');
      Digits(length);
    } else {
      Digits(length);
      if (Pick(3) == 0) {
        text.push_back('.');
        // Digits may be left out here because some stand before the point; the form that begins
        // with '.' always gets at least one.
        if (Pick(3) != 0) Digits(length);
      }
    }
    if (Pick(4) == 0) {
      text.push_back("eEdD"[Pick(4)]);
      // Up to three digits reach 999, far beyond the largest double exponent of 308.
      Digits(Pick(3) == 0 ? 3 : 1);
    }
  }

  std::mt19937& random;
  int tokensLeft;
  std::string text;
};

}  // namespace

PlainVerdict RecognizePlain(std::string_view text) {
  State state = State::kOperand;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    state = Next(state, text[i], depth);
    if (state == State::kRejected) return {false, i};
  }
  // A text that ends too early is not plain, yet nothing in it was rejected: "(1" gives false with
  // departure 2, and an empty text false with 0.
  return {EndsOperand(state) && depth == 0, text.size()};
}

double PlainValue(std::string_view text) { return PlainEvaluation(text).Sum(); }

std::string RandomPlainText(std::mt19937& random, int maxTokens) {
  return PlainTextWriter(random, maxTokens).Text();
}
