/* SPDX-License-Identifier: MIT */
/* The public header alone, as a C client includes it (checked as C90 and C99). */
#include "mirvane.h"
