// The module handle, which registration needs to find the library's own file.
#ifndef MIRVANE_SERVER_MODULE_STATE_H
#define MIRVANE_SERVER_MODULE_STATE_H

#include "windows_api.h"

namespace mirvane {

// Stored once, by DllMain at process attach, before any entry point can run.
extern HINSTANCE moduleHandle;

}  // namespace mirvane

#endif
