// SPDX-License-Identifier: MIT
// The expression texts that every benchmark runs, the same for Mirvane and for
// muparser: well-formed for both, so that both compute the same values.
#ifndef MIRVANE_BENCH_CORPUS_H
#define MIRVANE_BENCH_CORPUS_H

#include <cstddef>
#include <string>
#include <vector>

using Corpus = std::vector<std::string>;

// Hand-written expressions of the kind a caller types: a few numbers, the four
// operators, some parentheses.
const Corpus& ShortCorpus();

// The empty text, as many times as the short corpus has texts: a call that
// reads nothing, so that its cost is all that a call costs before any text.
const Corpus& EmptyCorpus();

// Generated with a fixed seed, so every run and every machine sees the same
// texts: integers, decimals and exponents, some parentheses, some negative
// numbers and blanks, each text within a budget of 2 to 50 tokens drawn at
// random (with at least one operator, so three tokens at the least).
const Corpus& RandomCorpus();

// Distinct expressions of exactly bytes characters each, built from random
// expressions: as many as make 1 MB, or one when a single text is that long.
// One text evaluated again and again would let the branch predictor learn
// its branches, and a small text would look faster than it is.
const Corpus& LongExpressions(std::size_t bytes);

#endif
