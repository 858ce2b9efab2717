/* SPDX-License-Identifier: MIT */
/* The public header alone, as a C99 client includes it. */
#include "mirvane.h"
