// SPDX-License-Identifier: MIT
#include "agreement.h"

#include <muParser.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "mirvane.h"
#include "same_double.h"

namespace {

// Runs each text of a corpus through both TovrelExpr and muparser and sorts every pair of results
// by how many doubles lie between them. CompareWithMuParser fills the tallies, and Summary turns
// them into one line. Each text lands in exactly one of identical, close, different or refused, so
// those four add up to texts.
constexpr unsigned long long kCloseUlps = 4;

// Doubles mapped to integers in the order of their values, so that the distance
// of two finite doubles of either sign is the number of doubles between them.
std::int64_t OrderedBits(double value) {
  const auto bits = static_cast<std::int64_t>(mirvane::Bits(value));
  // Negative doubles grow in magnitude as their bits grow, so they are mirrored below zero: the
  // bits of -0.0 equal INT64_MIN and give 0, as +0.0 does, and the next double below gives -1.
  return bits < 0 ? INT64_MIN - bits : bits;
}

unsigned long long UlpsApart(double a, double b) {
  const std::int64_t x = OrderedBits(a);
  const std::int64_t y = OrderedBits(b);
  // Subtracts as unsigned because the gap between large values of opposite sign overflows int64_t.
  // For x = 1 and y = -1 the wraparound still yields 2.
  return x > y ? static_cast<unsigned long long>(x) - static_cast<unsigned long long>(y)
               : static_cast<unsigned long long>(y) - static_cast<unsigned long long>(x);
}

bool SameBits(double a, double b) {
  return mirvane::SameDouble(a, b) || (std::isnan(a) && std::isnan(b));
}

std::string Describe(const std::string& text, double ours, double theirs) {
  char line[160];
  std::snprintf(line, sizeof line, "Mirvane %.17g, muparser %.17g for ", ours, theirs);
  constexpr std::size_t kShownCharacters = 80;
  return line + text.substr(0, kShownCharacters);
}

}  // namespace

Agreement CompareWithMuParser(const Corpus& corpus) {
  Agreement agreement;
  mu::Parser parser;
  for (const std::string& text : corpus) {
    ++agreement.texts;
    const double ours = TovrelExpr(text.c_str());
    double theirs;
    try {
      parser.SetExpr(text);
      theirs = parser.Eval();
    } catch (const mu::ParserError&) {
      ++agreement.refused;
      continue;
    }
    if (SameBits(ours, theirs)) {
      ++agreement.identical;
      continue;
    }
    const unsigned long long ulps =
        std::isnan(ours) || std::isnan(theirs) ? ~0ull : UlpsApart(ours, theirs);
    if (ulps <= kCloseUlps) {
      ++agreement.close;
    } else {
      ++agreement.different;
    }
    if (ulps > agreement.largestUlps) agreement.largestUlps = ulps;
    // Close results are recorded too, not just different ones.
    if (agreement.firstMismatch.empty()) agreement.firstMismatch = Describe(text, ours, theirs);
  }
  return agreement;
}

std::string Agreement::Summary() const {
  char line[240];
  std::snprintf(line, sizeof line,
                "%zu texts: %zu bit-identical, %zu within %llu ulps, %zu further apart "
                "(largest distance %llu ulps), %zu refused by muparser",
                texts, identical, close, kCloseUlps, different, largestUlps, refused);
  return firstMismatch.empty() ? line : line + ("; first: " + firstMismatch);
}
