// SPDX-License-Identifier: MIT
// The library's entry function keeps the module handle at process attach only.
#include <gtest/gtest.h>

#include "dll_main.h"

namespace mirvane {
namespace {

// Calls DllMain directly, with the addresses of two ints as module handles, and watches
// moduleHandle. That global is shared by the whole program, so the fixture saves it on
// construction and TearDown restores it.
class DllMainTest : public ::testing::Test {
 protected:
  void TearDown() override { moduleHandle = saved; }

  HINSTANCE const saved = moduleHandle;
};

int moduleStandIn;
int otherModuleStandIn;

TEST_F(DllMainTest, KeepsTheHandleAtProcessAttach) {
  EXPECT_EQ(DllMain(&moduleStandIn, DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(moduleHandle, &moduleStandIn);
}

TEST_F(DllMainTest, OtherNotificationsLeaveTheHandleAlone) {
  DllMain(&moduleStandIn, DLL_PROCESS_ATTACH, nullptr);
  for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
    // A different handle is passed, since an overwrite with the same one would go unseen.
    EXPECT_EQ(DllMain(&otherModuleStandIn, reason, nullptr), TRUE) << "reason " << reason;
    EXPECT_EQ(moduleHandle, &moduleStandIn) << "reason " << reason;
  }
}

}  // namespace
}  // namespace mirvane
