/* SPDX-License-Identifier: MIT */
/*
 * The checks of the Wine client programs, for C and C++. A failed check says
 * what it expected; the program's exit status tells whether any failed.
 */
#ifndef MIRVANE_TESTS_WINE_CHECK_H
#define MIRVANE_TESTS_WINE_CHECK_H

#include <stdio.h>
#include <string.h>

static int checksRun = 0;
static int checksFailed = 0;

static inline int CheckThat(int passed, const char* what, const char* file, int line) {
  ++checksRun;
  if (!passed) {
    ++checksFailed;
    printf("%s:%d: failed: %s\n", file, line, what);
  }
  return passed;
}

static inline void CheckText(const char* actual, const char* expected, const char* what,
                             const char* file, int line) {
  if (!CheckThat(actual != NULL && strcmp(actual, expected) == 0, what, file, line)) {
    printf("    got \"%s\", expected \"%s\"\n", actual != NULL ? actual : "(null)", expected);
  }
}

/* Bit for bit: 0.1 + 0.2 must be 0.30000000000000004 and nothing near it. */
static inline void CheckValue(double actual, double expected, const char* what, const char* file,
                              int line) {
  if (!CheckThat(memcmp(&actual, &expected, sizeof actual) == 0, what, file, line)) {
    printf("    got %.17g, expected %.17g\n", actual, expected);
  }
}

static inline void CheckResult(long actual, long expected, const char* what, const char* file,
                               int line) {
  if (!CheckThat(actual == expected, what, file, line)) {
    printf("    got 0x%08lX, expected 0x%08lX\n", (unsigned long)actual, (unsigned long)expected);
  }
}

/* The exit status of the program: 0 when every check passed. */
static inline int CheckSummary(const char* program) {
  printf("%s: %d checks, %d failed\n", program, checksRun, checksFailed);
  return checksFailed == 0 ? 0 : 1;
}

#define CHECK(condition) CheckThat((condition) != 0, #condition, __FILE__, __LINE__)
#define CHECK_TEXT(actual, expected) CheckText((actual), (expected), #actual, __FILE__, __LINE__)
#define CHECK_VALUE(actual, expected) CheckValue((actual), (expected), #actual, __FILE__, __LINE__)
#define CHECK_RESULT(actual, expected) \
  CheckResult((long)(actual), (long)(expected), #actual, __FILE__, __LINE__)

#endif
