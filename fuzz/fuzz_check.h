// SPDX-License-Identifier: MIT
// A violated invariant ends the fuzzing run at once, with the reason on stderr,
// so that libFuzzer keeps the input that led there.
#ifndef MIRVANE_FUZZ_FUZZ_CHECK_H
#define MIRVANE_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <string>

[[noreturn]] inline void FailFuzzCheck(const char* condition, const std::string& detail,
                                       const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant violated: %s\n  %s\n", file, line, condition,
               detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

#define FUZZ_CHECK(condition, detail)                                          \
  do {                                                                         \
    if (!(condition)) FailFuzzCheck(#condition, (detail), __FILE__, __LINE__); \
  } while (false)

#endif
