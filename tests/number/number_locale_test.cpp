// SPDX-License-Identifier: MIT
// A host process whose locale writes decimals with a comma must not change
// how numbers are read from an expression or written into its token texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "comma_locale.h"
#include "read_number.h"
#include "number_text.h"
#include "number_text_exact.h"
#include "number_text_internal.h"

namespace mirvane {
namespace {

std::string Written(std::size_t (*write)(double, char*), double value) {
  char text[kNumberTextCapacity];
  return std::string(text, write(value, text));
}

TEST(NumberTextInACommaLocale, ReadsAndWritesWithAPoint) {
  CommaLocale locale;
  if (locale.Name() == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed, e.g. de_DE.UTF-8";
  }
  SCOPED_TRACE(locale.Name());
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  ASSERT_STREQ(printed, "2,5") << "the C library does not write with a comma";
  std::ostringstream stream;
  stream << 2.5;
  ASSERT_EQ(stream.str(), "2,5") << "the C++ library does not write with a comma";

  EXPECT_EQ(ReadNumber("2.5"), 2.5);
  EXPECT_EQ(ReadNumber("2,5"), 2.0);
  EXPECT_EQ(ReadNumber("-1.5d3"), -1500.0);
  EXPECT_EQ(ReadNumber("\v+.5e-1"), 0.05);
  for (auto write : {WriteNumberText, WriteNumberTextExact}) {
    EXPECT_EQ(Written(write, 2.5), "2.5");
    EXPECT_EQ(Written(write, 123456), "123456");
    EXPECT_EQ(Written(write, 1234567), "1.23457e+006");
    EXPECT_EQ(Written(write, 0.000123456), "0.000123456");
  }
}

}  // namespace
}  // namespace mirvane
