// SPDX-License-Identifier: MIT
// An evaluator made the way a COM client makes one: the class object from
// DllGetClassObject, then IClassFactory::CreateInstance.
#ifndef MIRVANE_BENCH_EVALUATOR_FACTORY_H
#define MIRVANE_BENCH_EVALUATOR_FACTORY_H

#include <benchmark/benchmark.h>

#include "com_base.h"
#include "mirvane.h"

// Holds one reference to an evaluator and releases it at the end of its scope.
class EvaluatorReference {
 public:
  EvaluatorReference();
  ~EvaluatorReference();
  EvaluatorReference(const EvaluatorReference&) = delete;
  EvaluatorReference& operator=(const EvaluatorReference&) = delete;

  // Null when the class factory refused.
  IExpressionEvaluator* Get() const { return evaluator; }

 private:
  IExpressionEvaluator* evaluator = nullptr;
};

// The evaluator that reference holds; null, with the benchmark marked as
// failed, when there is none.
IExpressionEvaluator* EvaluatorOrError(benchmark::State& state,
                                       const EvaluatorReference& reference);

#endif
