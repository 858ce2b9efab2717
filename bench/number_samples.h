// The doubles whose texts the number-text benchmarks write.
#ifndef MIRVANE_BENCH_NUMBER_SAMPLES_H
#define MIRVANE_BENCH_NUMBER_SAMPLES_H

#include <vector>

// Values as expressions hold them and yield them: small integers, short
// decimals, a few exponents, and the sums and quotients that do not end.
const std::vector<double>& TypicalDoubles();

// Finite doubles drawn uniformly from the bit patterns, with a fixed seed: most
// of them have seventeen significant digits and exponents far from zero.
const std::vector<double>& RandomDoubles();

#endif
