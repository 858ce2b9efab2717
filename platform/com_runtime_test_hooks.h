// Lets a test make the COM run time's stand-in fail as it does when memory runs out.
#ifndef MIRVANE_PLATFORM_COM_RUNTIME_TEST_HOOKS_H
#define MIRVANE_PLATFORM_COM_RUNTIME_TEST_HOOKS_H

namespace mirvane {

namespace com_runtime_test {

// The next StringFromCLSID returns E_OUTOFMEMORY.
void FailNextStringFromClsid();

}  // namespace com_runtime_test

}  // namespace mirvane

#endif
