// SPDX-License-Identifier: MIT
#include "module_counts.h"

#include <cstddef>
#include <cstdint>

namespace mirvane {
namespace {

// The evaluators alive are counted in stripes, each on a cache line of its
// own, so that calls on different threads do not take turns at one line: an
// evaluator of TovrelExpr lives on its caller's stack, and one from the class
// factory on the heap, so the addresses of evaluators on different threads
// spread over the stripes, while one thread's calls keep coming back to the
// same stripe.
//
// Why the sum of the stripes, read one after another, is never zero while an
// evaluator lives: every evaluator lowers exactly the stripe that it raised,
// and lowers it after it raised it. In the order of the changes of one stripe,
// every decrement therefore comes after the increment that it undoes, so each
// stripe, at every point of that order, holds the number of its evaluators
// alive there: never below zero. An evaluator alive for the whole of a call of
// ObjectCount has raised its stripe before the call and lowers it only after,
// so the one read of that stripe sees at least its 1, and every other read
// sees at least 0. (If an evaluator could lower another stripe than its own, a
// stripe could go below zero, and reads taken at different moments could add
// up to zero while evaluators live; the module would then be unloaded under
// them.)
constexpr std::size_t kObjectStripes = 64;
constexpr int kStripeBits = 6;
static_assert(std::size_t{1} << kStripeBits == kObjectStripes, "a power of two of stripes");
constexpr std::size_t kCacheLine = 64;

struct alignas(kCacheLine) ObjectStripeCount {
  LONG volatile count;
};

ObjectStripeCount objectCounts[kObjectStripes];
LONG volatile lockCount = 0;

// One atomic 32-bit load of a count that other threads change.
LONG Read(const LONG volatile* count) noexcept { return __atomic_load_n(count, __ATOMIC_SEQ_CST); }

// The top bits of the address times 2^64 / golden ratio: neighbouring
// addresses, and addresses that differ only in high bits (thread stacks lie
// megabytes apart), land on different stripes alike.
ObjectStripe StripeOf(const void* object) noexcept {
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
  return &objectCounts[((address >> 4) * 0x9E3779B97F4A7C15u) >> (64 - kStripeBits)].count;
}

}  // namespace

ObjectStripe AddObject(const void* object) noexcept {
  const ObjectStripe stripe = StripeOf(object);
  InterlockedIncrement(stripe);
  return stripe;
}

LONG ObjectCount() noexcept {
  LONG sum = 0;
  for (const ObjectStripeCount& stripe : objectCounts) sum += Read(&stripe.count);
  return sum;
}

void AddLock() noexcept { InterlockedIncrement(&lockCount); }

void RemoveLock() noexcept { InterlockedDecrement(&lockCount); }

LONG LockCount() noexcept { return Read(&lockCount); }

}  // namespace mirvane
