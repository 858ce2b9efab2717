#include "module_state.h"

namespace mirvane {

HINSTANCE moduleHandle = nullptr;

}  // namespace mirvane
