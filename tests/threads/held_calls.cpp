// SPDX-License-Identifier: MIT
#include "held_calls.h"

#include <utility>

#include "mirvane.h"

// Starts a thread for each call and parks it in Admits, at the first allocation inside RunCall's
// gate, until letGo is set. One mutex guards the flags and counters, and one condition variable
// announces their changes. The vector gets its full size before any thread starts, because the
// threads keep references to its elements.
HeldCalls::HeldCalls(int count, std::string text) : text(std::move(text)), calls(count) {
  for (Call& call : calls) {
    call.owner = this;
    call.thread = std::thread([this, &call] { RunCall(call); });
  }
}

HeldCalls::~HeldCalls() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (Call& call : calls) call.letGo = true;
  }
  changed.notify_all();
  for (Call& call : calls) {
    // Calls that FinishOne has joined are no longer joinable, and joining them again would throw.
    if (call.thread.joinable()) call.thread.join();
  }
}

bool HeldCalls::Call::Admits() noexcept {
  std::unique_lock<std::mutex> lock(owner->mutex);
  // Later allocations of the same call pass at once.
  if (held) return true;
  held = true;
  ++owner->held;
  owner->changed.notify_all();
  owner->changed.wait(lock, [this] { return letGo; });
  return true;
}

void HeldCalls::RunCall(Call& call) {
  double value;
  {
    allocation_control::ScopedGate gate(call);
    value = TovrelExpr(text.c_str());
  }
  std::lock_guard<std::mutex> lock(mutex);
  call.value = value;
  call.done = true;
  // Wakes WaitUntilAllHeld with a failure when a call never allocated, instead of leaving it to
  // wait for a hold that cannot come.
  if (!call.held) ++doneWithoutHold;
  changed.notify_all();
}

bool HeldCalls::WaitUntilAllHeld() {
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock,
               [this] { return doneWithoutHold > 0 || held == static_cast<int>(calls.size()); });
  return doneWithoutHold == 0;
}

double HeldCalls::FinishOne() {
  // The index is advanced without the lock, so one thread at a time may call this, and only while
  // Unfinished is above zero.
  Call& call = calls[finished++];
  {
    std::lock_guard<std::mutex> lock(mutex);
    call.letGo = true;
  }
  changed.notify_all();
  call.thread.join();
  return call.value;
}
