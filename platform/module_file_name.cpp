// SPDX-License-Identifier: MIT
#include "module_file_name.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "utf16.h"

namespace mirvane {
namespace {

// Answers which file a module handle stands for: the handle gives a file name, the name a real
// path, and the path a UTF-16 text cut to the caller's buffer. A failing step or an exception ends
// in a return of 0.
const char kProgramLink[] = "/proc/self/exe";

// The program headers lie inside the mapped program, so dladdr on their address finds its load
// base.
void* ProgramBase() {
  Dl_info info;
  const void* headers = reinterpret_cast<const void*>(getauxval(AT_PHDR));
  return dladdr(headers, &info) != 0 ? info.dli_fbase : nullptr;
}

bool LoadedFileOf(HMODULE module, std::string& file) {
  if (module == nullptr || module == ProgramBase()) {
    file = kProgramLink;
    return true;
  }
  Dl_info info;
  // dladdr accepts addresses in the middle of a module, so the base must equal the handle itself.
  if (dladdr(module, &info) == 0 || info.dli_fbase != module || info.dli_fname == nullptr) {
    return false;
  }
  file = info.dli_fname;
  return true;
}

bool RealPath(const std::string& file, std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(file.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return false;
  path = resolved.get();
  return true;
}

DWORD CopyCut(const std::u16string& path, LPWSTR fileName, DWORD size) {
  // A zero size would wrap here, so the caller refuses it. With size 4, a path of 3 returns 3; one
  // of 4 keeps 3 and returns 4.
  const DWORD length = path.size() < size ? static_cast<DWORD>(path.size()) : size - 1;
  for (DWORD i = 0; i < length; ++i) fileName[i] = path[i];
  fileName[length] = 0;
  return length == path.size() ? length : size;
}

}  // namespace
}  // namespace mirvane

using mirvane::CopyCut;
using mirvane::LoadedFileOf;
using mirvane::RealPath;
using mirvane::Utf8ToUtf16;

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) noexcept {
  if (fileName == nullptr || size == 0) return 0;
  try {
    std::string file;
    std::string path;
    std::u16string wide;
    if (!LoadedFileOf(module, file) || !RealPath(file, path) || !Utf8ToUtf16(path, wide)) return 0;
    return CopyCut(wide, fileName, size);
  } catch (...) {
    return 0;
  }
}
