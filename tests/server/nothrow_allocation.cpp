#include "nothrow_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// A fixed table, so that keeping track allocates nothing itself.
constexpr int kTrackedBlocks = 256;
void* trackedBlocks[kTrackedBlocks];
bool failNext = false;

void Track(void* block) {
  for (void*& slot : trackedBlocks) {
    if (slot == nullptr) {
      slot = block;
      return;
    }
  }
  std::abort();
}

void Untrack(void* block) {
  for (void*& slot : trackedBlocks) {
    if (slot == block) slot = nullptr;
  }
}

}  // namespace

namespace nothrow_allocation {

void FailNext() { failNext = true; }

int Outstanding() {
  int outstanding = 0;
  for (void* slot : trackedBlocks) outstanding += slot != nullptr;
  return outstanding;
}

}  // namespace nothrow_allocation

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failNext) {
    failNext = false;
    return nullptr;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) Track(block);
  return block;
}

// The throwing form takes its blocks from malloc too, so that every block
// reaching the operator delete below is one that free may release.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Every block, from whichever allocation function, is freed here.
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  Untrack(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
