/* SPDX-License-Identifier: MIT */
/*
 * Prints the value of each expression on the command line, one a line, with
 * Mirvane's one call.
 *
 *   tovrel_expr EXPRESSION...
 */
#include <stdio.h>

#include "mirvane.h"

int main(int argc, char** argv) {
  int i;
  for (i = 1; i < argc; ++i) {
    printf("%s = %.17g\n", argv[i], TovrelExpr(argv[i]));
  }
  return 0;
}
