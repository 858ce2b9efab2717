// SPDX-License-Identifier: MIT
// The floor of the token texts: the least work that any evaluator must do to
// write the texts of a text's numbers as this engine writes them.
#ifndef MIRVANE_BENCH_TEXTS_FLOOR_H
#define MIRVANE_BENCH_TEXTS_FLOOR_H

// FloorSum's pass over text (zero-terminated), which also writes the text of
// every number with the engine's own WriteNumberText, and every other
// character but the blanks (the operators), into a buffer that it keeps from
// one call to the next; returns the sum of the numbers. One thread at a time.
double FloorTexts(const char* text);

#endif
