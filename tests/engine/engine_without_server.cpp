// SPDX-License-Identifier: MIT
// A program made of the engine and the platform beneath it and nothing else,
// so that its build fails as soon as the engine needs anything of the server
// or of module/. It evaluates one expression through TovrelExpr.
#include <cstdio>

#include "mirvane.h"

int main() {
  const double value = TovrelExpr("2*(3+4)");
  if (value == 14.0) return 0;
  std::fprintf(stderr, "TovrelExpr(\"2*(3+4)\") gave %.17g, not 14\n", value);
  return 1;
}
