// SPDX-License-Identifier: MIT
#include "module_path.h"

#include <algorithm>
#include <new>

namespace mirvane {
namespace {

// GetModuleFileNameW gives at most 32,767 characters and the terminator.
constexpr DWORD kFirstModulePathChars = 260;
constexpr DWORD kLongestModulePathChars = 32768;

}  // namespace

// A path cut to fit the buffer would send COM to a file that is not there, so
// the buffer grows while the path is cut, up to the longest path there is.
std::unique_ptr<WCHAR[]> ReadModulePath(HINSTANCE module) noexcept {
  for (DWORD capacity = kFirstModulePathChars;;
       capacity = std::min(2 * capacity, kLongestModulePathChars)) {
    std::unique_ptr<WCHAR[]> path(new (std::nothrow) WCHAR[capacity]);
    if (!path) return nullptr;
    const DWORD length = GetModuleFileNameW(module, path.get(), capacity);
    if (length == 0) return nullptr;
    if (length < capacity) return path;
    if (capacity == kLongestModulePathChars) return nullptr;
  }
}

}  // namespace mirvane
