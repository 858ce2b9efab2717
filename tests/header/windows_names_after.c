/* SPDX-License-Identifier: MIT */
/* A client that includes mirvane.h, then defines the Windows names its own way. */
#include "mirvane.h"
#include "client_windows_names.h"

#include "client_calls.h"
