// SPDX-License-Identifier: MIT
// The version of the library that a program runs with, which may be later than
// the header that the program was built with.
#include "com_base.h"
#include "mirvane.h"

extern "C" int WINAPI MirvaneVersion() { return MIRVANE_VERSION; }
