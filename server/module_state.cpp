#include "module_state.h"

HINSTANCE moduleHandle = nullptr;
LONG volatile lockCount = 0;
