// SPDX-License-Identifier: MIT
// Random texts for the tests that hold two ways of evaluating to each other: a
// length up to maxLength, then each character picked alike from alphabet.
#ifndef MIRVANE_TESTS_SUPPORT_RANDOM_TEXT_H
#define MIRVANE_TESTS_SUPPORT_RANDOM_TEXT_H

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace mirvane {

inline std::string RandomText(std::mt19937& random, std::string_view alphabet,
                              std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

}  // namespace mirvane

#endif
