// SPDX-License-Identifier: MIT
// A value as the documents write it, and whether the evaluator gives it.
#ifndef MIRVANE_TESTS_DOCS_DOCUMENTED_VALUE_H
#define MIRVANE_TESTS_DOCS_DOCUMENTED_VALUE_H

#include <string>

namespace mirvane {
namespace docs {

// The words that the documents write a value in: a decimal number,
// "infinity", "minus infinity" or "NaN".
extern const char kValuePattern[];

double DocumentedValue(const std::string& words);

// NaN is any NaN; every other value is itself.
bool SameValue(double left, double right);

}  // namespace docs
}  // namespace mirvane

#endif
