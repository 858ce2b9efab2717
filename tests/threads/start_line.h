// SPDX-License-Identifier: MIT
// Holds threads until all of them have arrived, so that they set off together.
#ifndef MIRVANE_TESTS_THREADS_START_LINE_H
#define MIRVANE_TESTS_THREADS_START_LINE_H

#include <condition_variable>
#include <mutex>

class StartLine {
 public:
  explicit StartLine(int runners) : waiting(runners) {}

  void ArriveAndWait() {
    std::unique_lock<std::mutex> lock(mutex);
    if (--waiting == 0) {
      allArrived.notify_all();
      return;
    }
    allArrived.wait(lock, [this] { return waiting == 0; });
  }

 private:
  std::mutex mutex;
  std::condition_variable allArrived;
  int waiting;
};

#endif
