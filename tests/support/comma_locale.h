// SPDX-License-Identifier: MIT
// A host process whose locale writes decimals with a comma, for as long as a
// CommaLocale lives: the first installed one of a few such locales becomes the
// global locale of both C and C++, and the locales that were global before
// come back on every way out of the scope.
#ifndef MIRVANE_TESTS_SUPPORT_COMMA_LOCALE_H
#define MIRVANE_TESTS_SUPPORT_COMMA_LOCALE_H

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace mirvane {

class CommaLocale {
 public:
  CommaLocale() : previousC(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : kCommaLocales) {
      if (TryToUse(name)) {
        localeName = name;
        return;
      }
    }
  }

  ~CommaLocale() {
    std::locale::global(previousCpp);
    std::setlocale(LC_ALL, previousC.c_str());
  }

  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Null when none of the locales is installed.
  const char* Name() const { return localeName; }

 private:
  static constexpr const char* kCommaLocales[] = {
      "de_DE.UTF-8", "de_DE.utf8",  "de_DE",       "fr_FR.UTF-8",
      "fr_FR.utf8",  "nl_NL.UTF-8", "ru_RU.UTF-8", "German_Germany.1252"};

  static bool TryToUse(const char* name) {
    try {
      std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      return false;
    }
    std::setlocale(LC_ALL, name);
    return std::localeconv()->decimal_point[0] == ',';
  }

  std::string previousC;
  std::locale previousCpp;
  const char* localeName = nullptr;
};

}  // namespace mirvane

#endif
