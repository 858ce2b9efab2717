/* SPDX-License-Identifier: MIT */
/* A client that defines the Windows names its own way, then includes mirvane.h. */
#include "client_windows_names.h"
#include "mirvane.h"

#include "client_calls.h"
