/* SPDX-License-Identifier: MIT */
/* Expressions with their token texts and values, as every client checks them. */
#ifndef MIRVANE_TESTS_WINE_WORKED_EXAMPLES_H
#define MIRVANE_TESTS_WINE_WORKED_EXAMPLES_H

#include <math.h>

typedef struct WorkedExample {
  const char* text;
  /* Numbers stand in brackets, sign included: the -2 of 3*-2 is one token, [-2]. */
  const char* infix;
  const char* postfix;
  double value;
} WorkedExample;

/* 0.1+0.2 needs all its digits, as 0.3 is another double; 1e+2 yields 102, not 100, since its
   tokens are 100, + and 2. */
static const WorkedExample workedExamples[] = {
    {"2*(3+4)", "[2] * ( [3] + [4] )", "[2] [3] [4] + *", 14.0},
    {"1+2*3", "[1] + [2] * [3]", "[1] [2] [3] * +", 7.0},
    {"0.1+0.2", "[0.1] + [0.2]", "[0.1] [0.2] +", 0.30000000000000004},
    {"1/0", "[1] / [0]", "[1] [0] /", HUGE_VAL},
    {"3*-2", "[3] * [-2]", "[3] [-2] *", -6.0},
    {" 1e+2 ", "[100] + [2]", "[100] [2] +", 102.0},
};

/* Follows the table as rows are added. */
#define WORKED_EXAMPLE_COUNT (sizeof workedExamples / sizeof workedExamples[0])

#endif
