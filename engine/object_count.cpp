#include "object_count.h"

namespace mirvane {

LONG volatile objectCount = 0;

}  // namespace mirvane
