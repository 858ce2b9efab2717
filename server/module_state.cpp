#include "module_state.h"

namespace mirvane {

HINSTANCE moduleHandle = nullptr;
LONG volatile lockCount = 0;

}  // namespace mirvane
