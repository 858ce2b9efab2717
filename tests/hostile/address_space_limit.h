// SPDX-License-Identifier: MIT
// Work run in a child process whose address space is limited to what the
// process already holds and some room more, so that memory runs out there as
// it does for a program on a machine that has no more, and never in the test.
// The child sends back what the work gives through a pipe.
#ifndef MIRVANE_TESTS_HOSTILE_ADDRESS_SPACE_LIMIT_H
#define MIRVANE_TESTS_HOSTILE_ADDRESS_SPACE_LIMIT_H

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>

namespace mirvane {

// Runs produce, which writes size bytes at result, in a child limited to room
// bytes beyond what it holds, and reads them back into result. False when the
// child did not end normally with them sent. produce may lift the limit.
bool ProducedWithinRoom(std::size_t room, void* result, std::size_t size,
                        const std::function<void(void*)>& produce);

// Takes the limit away again, in the child: what produce does after this
// has as much memory as the test.
void LiftAddressSpaceLimit();

// What produce() gives in such a child, a value sent as its bytes; none when
// the child failed. What produce reads was made before the limit was set.
template <typename Produce>
auto WithinRoom(std::size_t room, Produce produce) -> std::optional<decltype(produce())> {
  using Result = decltype(produce());
  static_assert(std::is_trivially_copyable<Result>::value, "sent as its bytes");
  Result result{};
  const bool sent = ProducedWithinRoom(room, &result, sizeof result, [&produce](void* bytes) {
    const Result produced = produce();
    std::memcpy(bytes, &produced, sizeof produced);
  });
  if (!sent) return std::nullopt;
  return result;
}

}  // namespace mirvane

#endif
