// SPDX-License-Identifier: MIT
// One number or one operator character of a tokenized expression.
#ifndef MIRVANE_ENGINE_TOKEN_H
#define MIRVANE_ENGINE_TOKEN_H

#include <cstdint>
#include <vector>

namespace mirvane {

struct Token {
  // 0 for a number; any non-zero value means operator (writers store only 1).
  std::int32_t isOperator;
  // value comes first so that zero-initializing a Token clears every byte.
  union {
    double value;
    char op;
  };
};

using TokenList = std::vector<Token>;

// Every token comes into being value-initialized, with all of its bytes zero,
// so an operator's storage holds its character followed by zero bytes. The
// stages make their tokens in place at the end of a list: one made aside and
// copied in would be read back whole right after being written in parts,
// which the processor cannot forward from its store buffer.
inline void AppendNumberToken(TokenList& list, double value) {
  Token& token = list.emplace_back();
  token.value = value;
}

inline void AppendOperatorToken(TokenList& list, char op) {
  Token& token = list.emplace_back();
  token.isOperator = 1;
  token.op = op;
}

// The output of a stage that builds a list: each token it is given is appended.
struct TokenListOutput {
  TokenList& list;

  void Number(double value) { AppendNumberToken(list, value); }
  void Operator(char op) { AppendOperatorToken(list, op); }
};

// Gives the tokens of list, front to back, to the next stage.
template <typename Stage>
void FeedTokens(const TokenList& list, Stage& stage) {
  for (const Token& token : list) {
    if (token.isOperator != 0) {
      stage.Operator(token.op);
    } else {
      stage.Number(token.value);
    }
  }
}

}  // namespace mirvane

#endif
