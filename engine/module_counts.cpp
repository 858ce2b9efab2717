#include "module_counts.h"

namespace mirvane {
namespace {

LONG volatile objectCount = 0;
LONG volatile lockCount = 0;

// One atomic 32-bit load of a count that other threads change.
LONG Read(const LONG volatile* count) noexcept { return __atomic_load_n(count, __ATOMIC_SEQ_CST); }

}  // namespace

void AddObject() noexcept { InterlockedIncrement(&objectCount); }

void RemoveObject() noexcept { InterlockedDecrement(&objectCount); }

LONG ObjectCount() noexcept { return Read(&objectCount); }

void AddLock() noexcept { InterlockedIncrement(&lockCount); }

void RemoveLock() noexcept { InterlockedDecrement(&lockCount); }

LONG LockCount() noexcept { return Read(&lockCount); }

}  // namespace mirvane
