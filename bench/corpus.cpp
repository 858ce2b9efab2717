// SPDX-License-Identifier: MIT
#include "corpus.h"

#include <cstdint>
#include <map>

#include "expression_generator.h"

namespace {

// Builds the texts that the benchmarks evaluate, each corpus on first use and then kept for the
// life of the program, so callers may hold the returned references. The random and long corpora
// come from an ExpressionGenerator with a fixed seed each. Changing a seed, a size or the order of
// draws changes the texts and so the figures measured on them.
constexpr std::uint64_t kRandomCorpusSeed = 20240501;
constexpr std::uint64_t kLongExpressionSeed = 20240502;
constexpr std::size_t kRandomCorpusSize = 1000;
constexpr std::size_t kLongExpressionsBytes = 1024 * 1024;

// Pads with "+1" (or one "+11") so that the text has exactly the length asked
// for and stays well-formed; remaining is at least two.
void PadTo(std::string& text, std::size_t bytes) {
  std::size_t remaining = bytes - text.size();
  // "+11" takes three characters and makes the rest even: 5 left becomes "+11+1". With only 1 left
  // the subtraction would wrap around.
  if (remaining % 2 == 1) {
    text += "+11";
    remaining -= 3;
  }
  for (; remaining > 0; remaining -= 2) text += "+1";
}

std::string BuildLongExpression(ExpressionGenerator& generator, std::size_t bytes) {
  static constexpr char kJoiners[] = "+-*/";
  std::string text;
  text.reserve(bytes);
  std::size_t pieces = 0;
  for (;;) {
    const std::string piece = generator.Next(generator.TokenBudget());
    const std::size_t joiner = pieces == 0 ? 0 : 1;
    // The two parentheses, and two characters left over for the padding.
    if (text.size() + joiner + piece.size() + 2 + 2 > bytes) break;
    // The joiners take turns: the second piece follows '-', the third '*', the fourth '/', the
    // fifth '+'. The parentheses keep each piece a single operand whatever the joiner.
    if (joiner != 0) text += kJoiners[pieces % 4];
    text += '(';
    text += piece;
    text += ')';
    ++pieces;
  }
  PadTo(text, bytes);
  return text;
}

Corpus BuildLongExpressions(std::size_t bytes) {
  ExpressionGenerator generator(kLongExpressionSeed);
  // 1024 bytes gives 1024 texts, 64 KB gives 16.
  const std::size_t count = bytes >= kLongExpressionsBytes ? 1 : kLongExpressionsBytes / bytes;
  Corpus texts;
  texts.reserve(count);
  // All texts draw from one generator, which moves on between them and so makes them differ.
  for (std::size_t i = 0; i < count; ++i) texts.push_back(BuildLongExpression(generator, bytes));
  return texts;
}

}  // namespace

const Corpus& ShortCorpus() {
  static const Corpus corpus = {
      "1+2*3", "2*3+4",       "2*(3+4)",   "(1+2)*(3+4)", "1-2-3",   "8/4/2",
      "7/2",   "3*-2",        "0.1+0.2",   "1.5e3/4",     "2.5*4-1", "12.75-(3.5+0.25)*2",
      "100/7", "3.14159*2*2", "1 + 2 + 3", "(4+5)/(6-3)", "1e6/3",   "-3+4",
      "2--3",  "6.02E23*2",
  };
  return corpus;
}

const Corpus& EmptyCorpus() {
  static const Corpus corpus(ShortCorpus().size());
  return corpus;
}

const Corpus& RandomCorpus() {
  static const Corpus corpus = [] {
    ExpressionGenerator generator(kRandomCorpusSeed);
    Corpus texts;
    texts.reserve(kRandomCorpusSize);
    for (std::size_t i = 0; i < kRandomCorpusSize; ++i) {
      texts.push_back(generator.Next(generator.TokenBudget()));
    }
    return texts;
  }();
  return corpus;
}

const Corpus& LongExpressions(std::size_t bytes) {
  // A map keeps its elements in place, so references handed out earlier survive when another
  // length is added.
  static std::map<std::size_t, Corpus> built;
  auto found = built.find(bytes);
  if (found == built.end()) found = built.emplace(bytes, BuildLongExpressions(bytes)).first;
  return found->second;
}
