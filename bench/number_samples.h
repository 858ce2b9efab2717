// SPDX-License-Identifier: MIT
// The doubles whose texts the number-text benchmarks write, and the number
// texts that the number-reading benchmarks read.
#ifndef MIRVANE_BENCH_NUMBER_SAMPLES_H
#define MIRVANE_BENCH_NUMBER_SAMPLES_H

#include <string>
#include <vector>

// Values as expressions hold them and yield them: small integers, short
// decimals, a few exponents, and the sums and quotients that do not end.
const std::vector<double>& TypicalDoubles();

// Finite doubles drawn uniformly from the bit patterns, with a fixed seed: most
// of them have seventeen significant digits and exponents far from zero.
const std::vector<double>& RandomDoubles();

// Every number of the random corpus, without its sign, as the text gives it:
// integers, short decimals and exponents such as 2E10.
const std::vector<std::string>& CorpusNumberTexts();

// The shortest text that reads back as each of RandomDoubles, in scientific
// form: up to seventeen digits, exponents from -324 to 308.
const std::vector<std::string>& ShortestTexts();

#endif
