// SPDX-License-Identifier: MIT
// What a new evaluator makes of one text in the plainest order of calls, checked
// for form: the yardstick for an object that had other calls before.
#ifndef MIRVANE_FUZZ_ONE_SHOT_H
#define MIRVANE_FUZZ_ONE_SHOT_H

#include <map>
#include <string>

struct OneShot {
  std::string infixText;
  std::string postfixText;
  double value;
};

// Remembers the texts it has seen during one fuzzer input.
class OneShots {
 public:
  const OneShot& Of(const std::string& text);

 private:
  std::map<std::string, OneShot> known;
};

#endif
