// SPDX-License-Identifier: MIT
// TovrelExpr calls on threads of their own, each held at its first allocation
// (made after its evaluator has been counted) until the test lets it go: calls
// that are known to be running.
#ifndef MIRVANE_TESTS_THREADS_HELD_CALLS_H
#define MIRVANE_TESTS_THREADS_HELD_CALLS_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "allocation_control.h"

class HeldCalls {
 public:
  HeldCalls(int calls, std::string text);
  ~HeldCalls();
  HeldCalls(const HeldCalls&) = delete;
  HeldCalls& operator=(const HeldCalls&) = delete;

  // Returns once every call is held, or false as soon as one has finished
  // without having been held, which would leave nothing known to be running.
  bool WaitUntilAllHeld();

  // Lets the longest-held call go on, waits for it to return and gives its value.
  double FinishOne();

  int Unfinished() const { return static_cast<int>(calls.size()) - finished; }

 private:
  struct Call final : allocation_control::Gate {
    HeldCalls* owner = nullptr;
    bool held = false;
    bool letGo = false;
    bool done = false;
    double value = 0.0;
    std::thread thread;

    bool Admits() noexcept override;
  };

  void RunCall(Call& call);

  std::string text;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Call> calls;
  int held = 0;
  int doneWithoutHold = 0;
  int finished = 0;
};

#endif
