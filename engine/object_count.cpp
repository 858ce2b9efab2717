#include "object_count.h"

LONG volatile objectCount = 0;
