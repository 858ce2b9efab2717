// One number or one operator character of a tokenized expression.
#ifndef MIRVANE_ENGINE_TOKEN_H
#define MIRVANE_ENGINE_TOKEN_H

#include <cstdint>
#include <cstring>
#include <vector>

struct Token {
  // 0 for a number; any non-zero value means operator (writers store only 1).
  std::int32_t isOperator;
  union {
    char op;
    double value;
  };
};

using TokenList = std::vector<Token>;

// Every token starts with all of its bytes zero, so an operator's storage holds
// its character followed by zero bytes.
inline Token MakeNumberToken(double value) {
  Token token;
  std::memset(&token, 0, sizeof token);
  token.value = value;
  return token;
}

inline Token MakeOperatorToken(char op) {
  Token token;
  std::memset(&token, 0, sizeof token);
  token.isOperator = 1;
  token.op = op;
  return token;
}

#endif
