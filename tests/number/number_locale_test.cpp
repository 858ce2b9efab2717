// A host process whose locale writes decimals with a comma must not change
// how numbers are read from an expression or written into its token texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "number_reading.h"
#include "number_text.h"
#include "number_text_internal.h"

namespace mirvane {
namespace {

const char* const kCommaLocales[] = {"de_DE.UTF-8", "de_DE.utf8",         "de_DE",
                                     "fr_FR.UTF-8", "fr_FR.utf8",         "nl_NL.UTF-8",
                                     "ru_RU.UTF-8", "German_Germany.1252"};

// Makes the first installed locale of kCommaLocales the global one of both C
// and C++ for its lifetime.
class CommaLocale {
 public:
  CommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : kCommaLocales) {
      if (TryToUse(name)) {
        name_ = name;
        return;
      }
    }
  }

  ~CommaLocale() {
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }

  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  const char* name() const { return name_; }

 private:
  static bool TryToUse(const char* name) {
    try {
      std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      return false;
    }
    std::setlocale(LC_ALL, name);
    return std::localeconv()->decimal_point[0] == ',';
  }

  std::string previousC_;
  std::locale previousCpp_;
  const char* name_ = nullptr;
};

std::string Written(std::size_t (*write)(double, char*), double value) {
  char text[kNumberTextCapacity];
  return std::string(text, write(value, text));
}

TEST(NumberTextInACommaLocale, ReadsAndWritesWithAPoint) {
  CommaLocale locale;
  if (locale.name() == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed, e.g. de_DE.UTF-8";
  }
  SCOPED_TRACE(locale.name());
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
  for (auto write : {WriteNumberText, number_text_internal::WriteNumberTextExact}) {
    EXPECT_EQ(Written(write, 2.5), "2.5");
    EXPECT_EQ(Written(write, 123456), "123456");
    EXPECT_EQ(Written(write, 1234567), "1.23457e+006");
    EXPECT_EQ(Written(write, 0.000123456), "0.000123456");
  }
}

}  // namespace
}  // namespace mirvane
