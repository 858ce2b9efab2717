// SPDX-License-Identifier: MIT
// Holds the one pass from text to value to the staged path, on the input as a
// text (up to its first zero byte, as the callers' texts end).
#include <clocale>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "one_pass_comparison.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string differences = mirvane::DifferencesFromStages(text.c_str(), size % 2 == 0);
  FUZZ_CHECK(differences.empty(), "«" + text + "»:\n" + differences);
  return 0;
}
