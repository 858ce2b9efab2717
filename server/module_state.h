// The module-wide state of the component server. Both start at zero when the
// module is loaded and are never reset.
#ifndef MIRVANE_SERVER_MODULE_STATE_H
#define MIRVANE_SERVER_MODULE_STATE_H

#include "windows_api.h"

namespace mirvane {

// Stored once, by DllMain at process attach, before any entry point can run.
extern HINSTANCE moduleHandle;

// Outstanding LockServer locks; may go below zero. Interlocked changes only.
extern LONG volatile lockCount;

// One atomic 32-bit load of a counter that other threads change.
inline LONG ReadCounter(const LONG volatile* counter) noexcept {
  return __atomic_load_n(counter, __ATOMIC_SEQ_CST);
}

}  // namespace mirvane

#endif
