/* SPDX-License-Identifier: MIT */
/*
 * Operations whose exact result lies just above or just below the halfway
 * point between two neighbouring doubles: rounded once, as IEEE 754 double
 * arithmetic rounds, each gives the value in the table. Computed in a wider
 * format first (the x87's 64-bit significand, or its 53-bit one with a wider
 * exponent range, which keeps subnormal results too precise) the exact result
 * rounds onto the halfway point, and the second rounding, to the even
 * neighbour, may take the wrong side. Each case below does.
 *
 * Written in C, for the native tests and for the Windows client programs.
 */
#ifndef MIRVANE_TESTS_SUPPORT_DOUBLE_ROUNDING_CASES_H
#define MIRVANE_TESTS_SUPPORT_DOUBLE_ROUNDING_CASES_H

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/*
 * An operand as the decimal digits of its shortest round-trip text and a
 * power of ten: value = digits * 10^power. The expression language reads the
 * sign of an exponent as an operator, so operands are written out without one
 * (see WriteOperandText).
 */
typedef struct RoundingOperand {
  const char* digits;
  int power;
  double value;
} RoundingOperand;

typedef struct RoundingCase {
  const char* why;
  RoundingOperand left;
  char op;
  RoundingOperand right;
  double value;
} RoundingCase;

static const RoundingCase roundingCases[] = {
    /* 1 + 2^-53 + 2^-105: a hair above the midpoint of 1 and 1 + 2^-52. */
    {"normal sum, just above halfway",
     {"1", 0, 0x1p+0},
     '+',
     {"11102230246251568", -32, 0x1.0000000000001p-53},
     0x1.0000000000001p+0},
    {"normal sum, above halfway",
     {"1508159303513883", -15, 0x1.8216ba65c0116p+0},
     '+',
     {"5551465221917345", -31, 0x1.40052aa2c65b2p-51},
     0x1.8216ba65c0119p+0},
    {"normal sum, below halfway",
     {"3309755385420998", -16, 0x1.52eb406741d98p-2},
     '+',
     {"6383765436937061", -31, 0x1.6fffbff2761a8p-51},
     0x1.52eb406741da3p-2},
    {"normal difference, above halfway",
     {"8553703588907009", -16, 0x1.b5f31a8ace830p-1},
     '-',
     {"16652444066060492", -32, 0x1.7ffaadfd2aec0p-53},
     0x1.b5f31a8ace82fp-1},
    {"normal difference, below halfway",
     {"17956363263104493", -16, 0x1.cbaed2810351ap+0},
     '-',
     {"11106871842740138", -32, 0x1.001b662eab272p-53},
     0x1.cbaed28103519p+0},
    {"normal product, above halfway",
     {"12939128538774371", -15, 0x1.9e0d574b18d69p+3},
     '*',
     {"37871828334540307", -16, 0x1.e4c26836d42ecp+1},
     0x1.8805d3da1daa1p+5},
    {"normal product, below halfway",
     {"1606470379070457", -16, 0x1.49015070148c8p-3},
     '*',
     {"21461544149790726", -16, 0x1.12b5301840250p+1},
     0x1.610c43d53ee15p-2},
    {"normal quotient, above halfway",
     {"17072866183715067", -16, 0x1.b510bc5ecdd68p+0},
     '/',
     {"15583884111300115", -15, 0x1.f2af2dbb56044p+3},
     0x1.c0bc5a61d82e7p-4},
    {"normal quotient, below halfway",
     {"1513155435470119", -14, 0x1.e435b17a62d0ep+3},
     '/',
     {"2353403118408115", -15, 0x1.2d3c5039ef02bp+1},
     0x1.9b7f5b9323037p+2},
    /* (1 + 2^-52) (2^51 + 2) 2^-1074 = (2^51 + 2.5 + 2^-51) 2^-1074. */
    {"subnormal product, just above halfway",
     {"10000000000000002", -16, 0x1.0000000000001p+0},
     '*',
     {"11125369292536017", -324, 0x0.8000000000002p-1022},
     0x0.8000000000003p-1022},
    {"subnormal product, above halfway",
     {"8145705453410528", -15, 0x1.04a99e7ba7e80p+3},
     '*',
     {"69416058726978", -323, 0x0.07fc8a0be6af2p-1022},
     0x0.410e36e7875e7p-1022},
    {"subnormal product, below halfway",
     {"3073197780835204", -15, 0x1.895e8b7d69da6p+1},
     '*',
     {"4368362138495746", -324, 0x0.32425049fa7b9p-1022},
     0x0.9a74b9fb5ae63p-1022},
    {"subnormal quotient, above halfway",
     {"2207737016802133", -17, 0x1.69b733b69d157p-6},
     '/',
     {"16509161649162584", 291, 0x1.78283fe713a11p+1020},
     0x0.0f62be9ce5861p-1022},
    {"subnormal quotient, below halfway",
     {"52319131527109805", -18, 0x1.ac992bdba65f6p-5},
     '/',
     {"12446825774232873", 291, 0x1.1b990f751ef36p+1020},
     0x0.305c7a6264259p-1022},
};

#define ROUNDING_CASE_COUNT (sizeof roundingCases / sizeof roundingCases[0])

/* Room for a case's text: two operands of at most "0.", 340 zeros and 17 digits. */
#define ROUNDING_TEXT_SIZE 800

/*
 * digits * 10^power as a text without an exponent sign: "<digits>e<power>"
 * for a power of zero or more, else the fixed form "0.000<digits>" or
 * "<int>.<fraction>".
 */
static inline void WriteOperandText(const RoundingOperand* operand, char* out) {
  const int length = (int)strlen(operand->digits);
  const int fraction = -operand->power;
  if (operand->power >= 0) {
    sprintf(out, "%se%d", operand->digits, operand->power);
  } else if (fraction >= length) {
    out += sprintf(out, "0.");
    memset(out, '0', (size_t)(fraction - length));
    strcpy(out + (fraction - length), operand->digits);
  } else {
    sprintf(out, "%.*s.%s", length - fraction, operand->digits,
            operand->digits + (length - fraction));
  }
}

/* The expression "<left><op><right>" of a case. */
static inline void WriteCaseText(const RoundingCase* roundingCase, char* out) {
  WriteOperandText(&roundingCase->left, out);
  out += strlen(out);
  *out++ = roundingCase->op;
  WriteOperandText(&roundingCase->right, out);
}

#endif
