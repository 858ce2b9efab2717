// SPDX-License-Identifier: MIT
#include "address_space_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace mirvane {
namespace {

// The whole address space of the process, in bytes.
std::size_t AddressSpaceInUse() {
  // The first field of statm is the total program size, counted in pages.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The hard limit stays as it was, so that the child may lift the soft one.
[[noreturn]] void ProduceInChild(int pipe, std::size_t room, void* result, std::size_t size,
                                 const std::function<void(void*)>& produce) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  limit.rlim_cur = AddressSpaceInUse() + room;
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  produce(result);
  const bool sent = write(pipe, result, size) == static_cast<ssize_t>(size);
  // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so the
  // test's pending output is not written twice.
  _exit(sent ? 0 : 3);
}

}  // namespace

void LiftAddressSpaceLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  // Raising the soft limit up to the hard one needs no privilege.
  limit.rlim_cur = limit.rlim_max;
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
}

bool ProducedWithinRoom(std::size_t room, void* result, std::size_t size,
                        const std::function<void(void*)>& produce) {
  int pipes[2];
  if (pipe(pipes) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipes[0]);
    ProduceInChild(pipes[1], room, result, size, produce);
  }
  // The parent's copy of the write end must be closed before reading: otherwise a child that dies
  // without writing would leave read waiting for ever instead of returning 0.
  close(pipes[1]);
  const ssize_t received = child > 0 ? read(pipes[0], result, size) : -1;
  close(pipes[0]);
  int status = 0;
  // Waiting also reaps the child, so repeated runs leave no zombies.
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && received == static_cast<ssize_t>(size);
}

}  // namespace mirvane
