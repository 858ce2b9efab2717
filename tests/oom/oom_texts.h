// SPDX-License-Identifier: MIT
// Expressions for the exhausted-memory tests: worked examples, and texts that
// make each container of the engine grow past what it holds without the heap.
#ifndef MIRVANE_TESTS_OOM_OOM_TEXTS_H
#define MIRVANE_TESTS_OOM_OOM_TEXTS_H

#include <string>
#include <vector>

#include "repeated_text.h"

inline std::vector<std::string> OutOfMemoryTexts() {
  using mirvane::Repeated;
  return {
      "2*(3+4)",
      "0.1+0.2",
      " 1  +\t2 ",
      "3*-2",
      "1e+2",
      "12(3+4",
      "()",
      "2)",
      "{1+2}*[3]",
      "1/0",
      "-",
      "1d2",
      "x+1",
      "",
      Repeated("(", 100) + "1" + Repeated(")", 100),
      Repeated("1+(", 50) + "1" + Repeated(")", 50),
      Repeated("1.2345678901e-300*", 200) + "1",
      // Numbers that whitespace interrupts, one of them long.
      "2 * - 3 + 1 e 2",
      Repeated("9 ", 100) + "+ 1",
  };
}

// A text short enough for a failure message.
inline std::string Shown(const std::string& text) {
  constexpr std::size_t kShown = 24;
  if (text.size() <= kShown) return "«" + text + "»";
  return "«" + text.substr(0, kShown) + "…» (" + std::to_string(text.size()) + " bytes)";
}

#endif
