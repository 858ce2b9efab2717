// SPDX-License-Identifier: MIT
// Holds the engine's number writing and reading to the slow references: the
// first eight bytes of the input as a double, and the whole input as a text
// whose number is read (and whose value, and its two neighbours, are written
// too, which puts values right at the rounding points of six digits).
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "read_number.h"
#include "number_text.h"
#include "one_shot.h"
#include "reference_number_reading.h"
#include "reference_number_text.h"
#include "same_double.h"

namespace {

std::string BitsOf(double value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx",
                static_cast<unsigned long long>(mirvane::Bits(value)));
  return text;
}

void CheckNumberText(double value) {
  // Exactly the capacity on the heap, so that a write past it is caught.
  const std::unique_ptr<char[]> out(new char[mirvane::kNumberTextCapacity]);
  const std::size_t length = mirvane::WriteNumberText(value, out.get());
  FUZZ_CHECK(length > 0 && length <= mirvane::kNumberTextCapacity, "length out of bounds");
  const std::string written(out.get(), length);
  const std::string expected = ReferenceNumberText(value);
  FUZZ_CHECK(written == expected,
             "number " + BitsOf(value) + " written «" + written + "», expected «" + expected + "»");
}

void CheckNumberReading(const char* text) {
  const double value = mirvane::ReadNumber(text);
  const ReferenceReading expected = ReferenceReadNumber(text);
  FUZZ_CHECK(mirvane::SameDouble(value, expected.value),
             "read " + BitsOf(value) + " from «" + text + "», strtod gives " +
                 BitsOf(expected.value) + " for «" + expected.converted + "»");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0.0;
  std::memcpy(&value, data, std::min(size, sizeof value));
  CheckNumberText(value);

  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckNumberReading(text.c_str());
  const double read = mirvane::ReadNumber(text.c_str());
  CheckNumberText(read);
  CheckNumberText(std::nextafter(read, HUGE_VAL));
  CheckNumberText(std::nextafter(read, -HUGE_VAL));
  return 0;
}
