// SPDX-License-Identifier: MIT
// The loader's notifications to DllMain, for systems without Windows: process
// attach when the shared object is loaded and process detach when it is
// unloaded. Threads are not announced: the component server ignores those
// notifications.
#include <dlfcn.h>

#include "dll_main.h"

namespace mirvane {
namespace {

// Any object of this module will do: its address lies inside the module's file.
const char moduleAnchor = 0;

HINSTANCE OwnModuleHandle() {
  Dl_info info;
  return dladdr(&moduleAnchor, &info) != 0 ? info.dli_fbase : nullptr;
}

__attribute__((constructor)) void AnnounceProcessAttach() {
  DllMain(OwnModuleHandle(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void AnnounceProcessDetach() {
  DllMain(OwnModuleHandle(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace
}  // namespace mirvane
