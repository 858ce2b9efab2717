/*
 * Raises a shared atomic flag through which a test plans a failure.
 */
#include "com_runtime_test_hooks.h"

#include "com_runtime_failure.h"

namespace mirvane {

namespace com_runtime_test {

void FailNextStringFromClsid() { stringFromClsidFails = true; }

}  // namespace com_runtime_test

}  // namespace mirvane
