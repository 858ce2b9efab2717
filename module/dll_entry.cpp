// SPDX-License-Identifier: MIT
// The loader's notifications to DllMain, for systems without Windows: process
// attach when the shared object is loaded and process detach when it is
// unloaded. Threads are not announced: the component server ignores those
// notifications.
#include <dlfcn.h>

#include "dll_main.h"

// Any object of this module would do to find it: its address lies inside the
// module's file. This one also has a name that a link can ask for: libmirvane.a
// asks for it, so that a program takes this file, which it never calls, with
// the library.
extern "C" const char MirvaneModuleAnchor = 0;

namespace mirvane {
namespace {

HINSTANCE OwnModuleHandle() {
  Dl_info info;
  return dladdr(&MirvaneModuleAnchor, &info) != 0 ? info.dli_fbase : nullptr;
}

__attribute__((constructor)) void AnnounceProcessAttach() {
  DllMain(OwnModuleHandle(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void AnnounceProcessDetach() {
  DllMain(OwnModuleHandle(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace
}  // namespace mirvane
