// SPDX-License-Identifier: MIT
// One hostile text run through a new evaluator, weighed as it runs.
#ifndef MIRVANE_TESTS_HOSTILE_HOSTILE_RUN_H
#define MIRVANE_TESTS_HOSTILE_HOSTILE_RUN_H

#include <cstddef>
#include <string>

#include "repeated_text.h"

namespace mirvane {

struct Outcome {
  std::string infixText;
  std::string postfixText;
  double value;
  double flatValue;  // what TovrelExpr gives for the same text
  std::size_t heldBytes;
};

// Asks for both texts, then the value; heldBytes is the most memory that the
// evaluator held at any moment beyond what was held before it began.
Outcome RunWeighed(const std::string& text);

// What a run over a text of this length may hold at most: two lists of 16-byte
// tokens with at most one token per character, two texts of a few characters
// per character (and the slack of their growth), the copy of the text, and a
// little for the stacks. A run that holds more than a constant times the length
// has gone wrong, whatever the length.
std::size_t MemoryBoundFor(std::size_t length);

}  // namespace mirvane

#endif
