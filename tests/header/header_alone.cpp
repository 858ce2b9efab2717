// SPDX-License-Identifier: MIT
// The public header alone, as a C++11 client includes it.
#include "mirvane.h"
