// SPDX-License-Identifier: MIT
#include "documented_value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace mirvane {
namespace docs {

// Turns the words of a documented value into a double and compares two such doubles. The pattern's
// own groups capture nothing, so a regex that embeds it keeps its numbering, but it must wrap the
// alternatives in parentheses.
const char kValuePattern[] = R"(minus infinity|infinity|NaN|-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)";

double DocumentedValue(const std::string& words) {
  if (words == "infinity") return std::numeric_limits<double>::infinity();
  if (words == "minus infinity") return -std::numeric_limits<double>::infinity();
  if (words == "NaN") return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  const double value = std::strtod(words.c_str(), &end);
  // On the empty text end already points at the final zero, so that case needs its own test.
  if (words.empty() || *end != '\0') throw std::invalid_argument("not a value: " + words);
  return value;
}

bool SameValue(double left, double right) {
  return std::isnan(left) ? std::isnan(right) : left == right;
}

}  // namespace docs
}  // namespace mirvane
