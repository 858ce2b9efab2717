/* SPDX-License-Identifier: MIT */
/*
 * Prints "bits " and the 16 hexadecimal digits of TovrelExpr's value of each
 * line of a file that does not start with #, one a line, as the script tests of Mirvane.Evaluator
 * print theirs; a NaN as "nan", which scripts cannot tell apart.
 *
 *   value_bits TEXTS
 */
#include <inttypes.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "mirvane.h"

int main(int argc, char** argv) {
  char line[4096];
  FILE* file;
  if (argc != 2 || (file = fopen(argv[1], "r")) == NULL) {
    fprintf(stderr, "usage: value_bits TEXTS\n");
    return 2;
  }
  while (fgets(line, sizeof line, file) != NULL) {
    double value;
    uint64_t bits;
    line[strcspn(line, "\r\n")] = '\0';
    if (line[0] == '#') continue;
    value = TovrelExpr(line);
    memcpy(&bits, &value, sizeof bits);
    if (isnan(value)) {
      printf("bits nan\n");
    } else {
      printf("bits %016" PRIx64 "\n", bits);
    }
  }
  fclose(file);
  return 0;
}
