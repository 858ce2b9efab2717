// SPDX-License-Identifier: MIT
// X11's Xmd.h, which defines BOOL and BYTE its own way, then mirvane.h.
#include <X11/Xmd.h>

#include "mirvane.h"
