// SPDX-License-Identifier: MIT
// The module's two counts, which DllCanUnloadNow reads: the evaluators alive in
// the module, whoever made them, together with the TovrelExpr and
// MirvaneCheckExpression calls running, and the LockServer locks outstanding.
// Both are zero when the module is loaded, change only by atomic, fully ordered
// steps and are never reset.
//
// How the counts are kept is module_counts.cpp's alone: callers see these
// functions and nothing else. A stripe is the count it names, so that
// RemoveObject is one atomic step in place, not a second call into this file.
#ifndef MIRVANE_ENGINE_MODULE_COUNTS_H
#define MIRVANE_ENGINE_MODULE_COUNTS_H

#include "com_base.h"
#include "mirvane.h"

namespace mirvane {

// The part of the count of evaluators that one evaluator raised; it must lower
// the same part again.
using ObjectStripe = LONG volatile*;

// Every evaluator adds itself as the last step of its construction, keeps the
// stripe that AddObject gives it, and removes itself from that stripe as the
// last step of its destruction. ObjectCount is the sum of the stripes: the
// number of evaluators alive, and never zero while one lives.
ObjectStripe AddObject(const void* object) noexcept;
inline void RemoveObject(ObjectStripe stripe) noexcept { InterlockedDecrement(stripe); }
LONG ObjectCount() noexcept;

// Counts as one evaluator alive for as long as it lives: what a call that
// makes no evaluator holds, so that the module stays loaded until it returns.
class ObjectCountHold {
 public:
  ObjectCountHold() noexcept : stripe(nullptr) { stripe = AddObject(this); }
  ~ObjectCountHold() { RemoveObject(stripe); }
  ObjectCountHold(const ObjectCountHold&) = delete;
  ObjectCountHold& operator=(const ObjectCountHold&) = delete;

 private:
  ObjectStripe stripe;
};

// LockServer(TRUE) adds a lock and LockServer(FALSE) removes one; an unlock
// without a lock takes the count below zero.
void AddLock() noexcept;
void RemoveLock() noexcept;
LONG LockCount() noexcept;

}  // namespace mirvane

#endif
