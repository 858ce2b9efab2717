/* SPDX-License-Identifier: MIT */
/* Prints the value of 2*(3+4) and the version of the Mirvane it was built with. */
#include <stdio.h>

#include "mirvane.h"

int main(void) {
  printf("%g %s\n", TovrelExpr("2*(3+4)"), MIRVANE_VERSION_STRING);
  return 0;
}
