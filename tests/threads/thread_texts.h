// SPDX-License-Identifier: MIT
// Expressions with their values, for the tests that evaluate on many threads.
#ifndef MIRVANE_TESTS_THREADS_THREAD_TEXTS_H
#define MIRVANE_TESTS_THREADS_THREAD_TEXTS_H

#include <cmath>
#include <string>
#include <vector>

// Pairs expressions, unfinished and odd ones included, with the exact double each must give, so
// that tests can compare bit for bit. ValuedTexts builds a new table on each call.
struct ValuedText {
  std::string text;
  double value;
};

inline std::vector<ValuedText> ValuedTexts() {
  std::string longSum;
  // A thousand "1+" and the closing "1" make 1001 ones, a long text whose sum is still exact.
  for (int i = 0; i < 1000; ++i) longSum += "1+";
  longSum += "1";
  return {
      {"2*(3+4)", 14.0},
      {"1+2*3", 7.0},
      {"1-2-3", -4.0},
      {"8/4/2", 1.0},
      {"7/2", 3.5},
      {"3*-2", -6.0},
      {"[1+2]*3", 7.0},
      {"2(3)", 3.0},
      {"12(3+4", 0.0},
      {"()", 0.0},
      {"0.1+0.2", 0.30000000000000004},
      {"1e+2", 102.0},
      {"1d2", 100.0},
      {"x+1", 1.0},
      {"2--3", 5.0},
      {"-(2+3)", -5.0},
      {"1/0", HUGE_VAL},
      {" 1 000 ", 1000.0},
      {longSum, 1001.0},
  };
}

#endif
