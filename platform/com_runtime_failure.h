// The failure that a test may plan for the COM run time's stand-in.
#ifndef MIRVANE_PLATFORM_COM_RUNTIME_FAILURE_H
#define MIRVANE_PLATFORM_COM_RUNTIME_FAILURE_H

#include <atomic>

namespace mirvane {

extern std::atomic<bool> stringFromClsidFails;

}  // namespace mirvane

#endif
