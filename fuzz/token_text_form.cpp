// SPDX-License-Identifier: MIT
#include "token_text_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "fuzz_check.h"
#include "reference_number_text.h"

namespace {

double ValueOfNumberText(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string magnitude = negative ? text.substr(1) : text;
  double value;
  // strtod would stop at the '#' and give 1, so infinity is matched by its text.
  if (magnitude == "1.#INF") {
    value = std::numeric_limits<double>::infinity();
  } else if (magnitude == "nan") {
    value = std::numeric_limits<double>::quiet_NaN();
  } else {
    // Trailing characters that strtod leaves unread surface in CheckNumberText, whose rewritten
    // text lacks them.
    value = std::strtod(magnitude.c_str(), nullptr);
  }
  // Negation also flips a NaN's sign bit, which ReferenceNumberText needs to write "-nan" again.
  return negative ? -value : value;
}

void CheckNumberText(const std::string& number, const std::string& text) {
  FUZZ_CHECK(!number.empty() && number.find_first_of(" []") == std::string::npos,
             "malformed number «" + number + "» in «" + text + "»");
  // For example, "1.50" is rewritten as "1.5" and fails; "-0" fails too, because zero is written
  // without a sign.
  FUZZ_CHECK(ReferenceNumberText(ValueOfNumberText(number)) == number,
             "number text «" + number + "» is not as a number is written, in «" + text + "»");
}

}  // namespace

std::vector<std::string> NumberTextsOf(const std::string& text, const char* allowedOperators) {
  std::vector<std::string> numbers;
  if (text.empty()) return numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string token = text.substr(start, end - start);
    // After a trailing blank, start equals the text's size, so an empty token is cut and caught
    // here.
    FUZZ_CHECK(!token.empty(), "empty token (a blank too many) in «" + text + "»");
    if (token.size() == 1) {
      FUZZ_CHECK(std::strchr(allowedOperators, token[0]) != nullptr,
                 "operator «" + token + "» may not stand in «" + text + "»");
    } else {
      // The token has two characters at least, so its brackets are distinct; "[]" yields an empty
      // number, which CheckNumberText rejects.
      FUZZ_CHECK(token.front() == '[' && token.back() == ']',
                 "token «" + token + "» is neither an operator nor a number in «" + text + "»");
      numbers.push_back(token.substr(1, token.size() - 2));
      CheckNumberText(numbers.back(), text);
    }
    if (end == text.size()) return numbers;
    start = end + 1;
  }
}
