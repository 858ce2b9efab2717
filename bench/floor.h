// SPDX-License-Identifier: MIT
// The floor of the benchmark: the least work that any evaluator of this
// language must do with a text. Every figure of the engine is set against it.
#ifndef MIRVANE_BENCH_FLOOR_H
#define MIRVANE_BENCH_FLOOR_H

// One pass over text (zero-terminated) that skips blanks and operator
// characters and reads every number with std::from_chars; returns their sum,
// so that no number can be left unread.
double FloorSum(const char* text);

#endif
