// SPDX-License-Identifier: MIT
// The check of a text against plain arithmetic: where the text leaves it, and
// what the evaluator's rules make of the text there.
#ifndef MIRVANE_ENGINE_PLAIN_ARITHMETIC_CHECK_H
#define MIRVANE_ENGINE_PLAIN_ARITHMETIC_CHECK_H

#include <cstddef>

#include "mirvane.h"

namespace mirvane {

// Counts every finding and keeps the first capacity of them.
class FindingList {
 public:
  FindingList(MirvaneFinding* findings, std::size_t capacity) noexcept
      : findings(findings), capacity(capacity) {}

  void Add(int kind, const char* text, const char* at, std::size_t length) noexcept {
    if (count < capacity) {
      findings[count] = {kind, static_cast<std::size_t>(at - text), length};
    }
    ++count;
  }

  std::size_t Count() const noexcept { return count; }

 private:
  MirvaneFinding* findings;
  std::size_t capacity;
  std::size_t count = 0;
};

// Walks text (zero-terminated) with the tokenizer's own rules, and adds to
// findings each place where the text leaves plain arithmetic, in the order of
// the text; none is added exactly when the text is plain. Where the first one
// stands is said beside the code that decides it.
void CheckPlainArithmetic(const char* text, FindingList& findings) noexcept;

}  // namespace mirvane

#endif
