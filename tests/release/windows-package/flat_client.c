/* SPDX-License-Identifier: MIT */
/*
 * Calls the flat exports through the import library that the package chose,
 * and checks that the DLL is the package's version: exit status 0 when both
 * give what they should.
 */
#include <stdio.h>

#include "mirvane.h"

int main(void) {
  const double value = TovrelExpr("2*(3+4)");
  printf("2*(3+4) = %.17g, library %d, header %d\n", value, MirvaneVersion(), MIRVANE_VERSION);
  return value == 14.0 && MirvaneVersion() == MIRVANE_VERSION ? 0 : 1;
}
