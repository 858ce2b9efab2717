// SPDX-License-Identifier: MIT
// mirvane_instructions: one workload of the benchmark, run once to warm up and
// once inside MeasuredPass, so that callgrind can count the instructions of
// that pass alone (valgrind --tool=callgrind --toggle-collect=MeasuredPass).
// Instruction counts do not move with the load of a shared machine, so their
// ratios confirm the timed ones. scripts/bench.sh runs every workload that
// --list names and divides each count by the items that the workload prints.
//
//   mirvane_instructions --list
//   mirvane_instructions WORKLOAD      prints the items of one pass
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "checked_findings.h"
#include "corpus.h"
#include "evaluator_factory.h"
#include "floor.h"
#include "mirvane.h"
#include "read_number.h"
#include "number_samples.h"
#include "texts_floor.h"

using mirvane::ReadNumber;

namespace {

volatile double sink;

using Pass = std::function<void()>;

// One pass of a workload and the items it handles: texts, bytes or numbers.
struct Workload {
  Pass pass;
  std::size_t items;
};

template <double (*evaluate)(const char*)>
Workload EachText(const Corpus& corpus) {
  return {[&corpus] {
            for (const std::string& text : corpus) sink = evaluate(text.c_str());
          },
          corpus.size()};
}

// The same, counted per byte as the long texts are.
template <double (*evaluate)(const char*)>
Workload EachByte(const Corpus& corpus) {
  std::size_t bytes = 0;
  for (const std::string& text : corpus) bytes += text.size();
  return {EachText<evaluate>(corpus).pass, bytes};
}

// SetExpression and Evaluate on one evaluator from the class factory, with
// the two texts asked for first when withTexts is set.
Workload Reuse(const Corpus& corpus, bool withTexts) {
  static EvaluatorReference reference;
  IExpressionEvaluator* evaluator = reference.Get();
  return {[&corpus, evaluator, withTexts] {
            for (const std::string& text : corpus) {
              evaluator->SetExpression(text.c_str());
              if (withTexts) {
                sink = evaluator->GetInfixText()[0];
                sink = evaluator->GetPostfixText()[0];
              }
              sink = evaluator->Evaluate();
            }
          },
          corpus.size()};
}

Workload ReadEach(const std::vector<std::string>& texts) {
  return {[&texts] {
            for (const std::string& text : texts) sink = ReadNumber(text.c_str());
          },
          texts.size()};
}

Workload FromCharsEach(const std::vector<std::string>& texts) {
  return {[&texts] {
            for (const std::string& text : texts) {
              double value = 0.0;
              std::from_chars(text.data(), text.data() + text.size(), value);
              sink = value;
            }
          },
          texts.size()};
}

constexpr std::size_t kKilobyte = 1024;

struct NamedWorkload {
  const char* name;
  std::function<Workload()> make;  // builds what the workload reads
};

// The names are those of the timed benchmarks that each workload confirms.
const std::vector<NamedWorkload>& Workloads() {
  static const std::vector<NamedWorkload> workloads = {
      {"BM_Tovrel_OneShot/empty", [] { return EachText<&TovrelExpr>(EmptyCorpus()); }},
      {"BM_Tovrel_OneShot/short", [] { return EachText<&TovrelExpr>(ShortCorpus()); }},
      {"BM_Floor_OneShot/short", [] { return EachText<&FloorSum>(ShortCorpus()); }},
      {"BM_Tovrel_OneShot/random", [] { return EachText<&TovrelExpr>(RandomCorpus()); }},
      {"BM_Floor_OneShot/random", [] { return EachText<&FloorSum>(RandomCorpus()); }},
      {"BM_Check_OneShot/short", [] { return EachText<&CheckedFindings>(ShortCorpus()); }},
      {"BM_Check_OneShot/random", [] { return EachText<&CheckedFindings>(RandomCorpus()); }},
      {"BM_Tovrel_Reuse/short", [] { return Reuse(ShortCorpus(), false); }},
      {"BM_Tovrel_ReuseWithTexts/short", [] { return Reuse(ShortCorpus(), true); }},
      {"BM_TextsFloor_OneShot/short", [] { return EachText<&FloorTexts>(ShortCorpus()); }},
      {"BM_Tovrel_Reuse/random", [] { return Reuse(RandomCorpus(), false); }},
      {"BM_Tovrel_ReuseWithTexts/random", [] { return Reuse(RandomCorpus(), true); }},
      {"BM_TextsFloor_OneShot/random", [] { return EachText<&FloorTexts>(RandomCorpus()); }},
      {"BM_Tovrel_Scaling/1KB", [] { return EachByte<&TovrelExpr>(LongExpressions(kKilobyte)); }},
      {"BM_Floor_Scaling/1KB", [] { return EachByte<&FloorSum>(LongExpressions(kKilobyte)); }},
      {"BM_Tovrel_Scaling/64KB",
       [] { return EachByte<&TovrelExpr>(LongExpressions(64 * kKilobyte)); }},
      {"BM_Floor_Scaling/64KB",
       [] { return EachByte<&FloorSum>(LongExpressions(64 * kKilobyte)); }},
      {"BM_Tovrel_Scaling/1MB",
       [] { return EachByte<&TovrelExpr>(LongExpressions(kKilobyte * kKilobyte)); }},
      {"BM_Floor_Scaling/1MB",
       [] { return EachByte<&FloorSum>(LongExpressions(kKilobyte * kKilobyte)); }},
      {"BM_ReadNumber/corpus", [] { return ReadEach(CorpusNumberTexts()); }},
      {"BM_FromChars/corpus", [] { return FromCharsEach(CorpusNumberTexts()); }},
      {"BM_ReadNumber/shortest", [] { return ReadEach(ShortestTexts()); }},
      {"BM_FromChars/shortest", [] { return FromCharsEach(ShortestTexts()); }},
  };
  return workloads;
}

}  // namespace

// The one function whose instructions callgrind counts; kept out of line, and
// with a plain name, so that --toggle-collect finds it.
extern "C" __attribute__((noinline)) void MeasuredPass(const Pass& pass) { pass(); }

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const NamedWorkload& workload : Workloads()) std::puts(workload.name);
    return 0;
  }
  for (const NamedWorkload& named : Workloads()) {
    if (argc != 2 || std::strcmp(argv[1], named.name) != 0) continue;
    const Workload workload = named.make();
    workload.pass();
    MeasuredPass(workload.pass);
    std::printf("%zu\n", workload.items);
    return 0;
  }
  std::fprintf(stderr, "usage: %s --list | WORKLOAD\n", argv[0]);
  return 2;
}
