// SPDX-License-Identifier: MIT
// A text made of one part written many times over, as the tests of long and
// deep texts build them.
#ifndef MIRVANE_TESTS_SUPPORT_REPEATED_TEXT_H
#define MIRVANE_TESTS_SUPPORT_REPEATED_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace mirvane {

inline std::string Repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(part);
  return text;
}

}  // namespace mirvane

#endif
