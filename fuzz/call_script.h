// SPDX-License-Identifier: MIT
// How the evaluator fuzzer reads its input: the calls to make on one object,
// then the expression text they use.
//
// When a line end comes within the first kMostCalls + 1 bytes, the bytes before
// it name the calls (a letter each, or any other byte for the call of its
// value), and everything after it is the text, any byte value included. Any
// other input is all text, with the calls "SIPEE". So a seed file reads
// «SEIP\n2*(3+4)».
#ifndef MIRVANE_FUZZ_CALL_SCRIPT_H
#define MIRVANE_FUZZ_CALL_SCRIPT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class Call {
  kSetExpression,      // S: the text
  kSetSecondHalf,      // H: the text from its middle on
  kSetNull,            // N: a null pointer
  kSetOwnInfixText,    // i: the pointer that GetInfixText hands out
  kSetOwnPostfixText,  // p: the pointer that GetPostfixText hands out
  kReset,              // R
  kRemoveWhitespace,   // W
  kTokenize,           // T
  kConvertToPostfix,   // C
  kGetInfixText,       // I
  kGetPostfixText,     // P
  kEvaluate,           // E
  kAddRef,             // A
  kRelease,            // D: drop a reference
  kQueryUnknown,       // U
  kQueryEvaluator,     // Q
  kQueryOther,         // X: IID_IClassFactory, which the object refuses
};

constexpr std::size_t kMostCalls = 64;

struct CallScript {
  std::vector<Call> calls;
  std::string text;
};

CallScript ReadCallScript(const std::uint8_t* data, std::size_t size);

#endif
