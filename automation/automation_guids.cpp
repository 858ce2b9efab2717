// SPDX-License-Identifier: MIT
// The one definition of the class's and the interfaces' GUIDs, which the
// header made from the IDL declares.
#include <initguid.h>

#include "mirvane_automation.h"
