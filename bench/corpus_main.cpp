// SPDX-License-Identifier: MIT
// mirvane_corpus: the short or the random corpus, for the benchmark and the
// tests of the Python package, one text a line, each after the bits of the
// value that TovrelExpr gives it, in sixteen hexadecimal digits and a blank.
//
//   mirvane_corpus short|random
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "corpus.h"
#include "mirvane.h"

int main(int argc, char** argv) {
  const std::string_view name = argc == 2 ? argv[1] : "";
  const Corpus* corpus = name == "short"    ? &ShortCorpus()
                         : name == "random" ? &RandomCorpus()
                                            : nullptr;
  if (corpus == nullptr) {
    std::fputs("usage: mirvane_corpus short|random\n", stderr);
    return 2;
  }
  for (const std::string& text : *corpus) {
    const double value = TovrelExpr(text.c_str());
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf("%016llx %s\n", static_cast<unsigned long long>(bits), text.c_str());
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
