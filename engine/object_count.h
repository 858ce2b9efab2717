// The number of ExpressionEvaluator objects alive in the module.
#ifndef MIRVANE_ENGINE_OBJECT_COUNT_H
#define MIRVANE_ENGINE_OBJECT_COUNT_H

#include "mirvane.h"

namespace mirvane {

// Changed only by interlocked increment and decrement; never reset.
extern LONG volatile objectCount;

}  // namespace mirvane

#endif
