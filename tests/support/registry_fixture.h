// SPDX-License-Identifier: MIT
// Every registry test starts from an empty in-memory registry and must leave
// no key open.
#ifndef MIRVANE_TESTS_SUPPORT_REGISTRY_FIXTURE_H
#define MIRVANE_TESTS_SUPPORT_REGISTRY_FIXTURE_H

#include <gtest/gtest.h>

#include "registry_test_hooks.h"

namespace mirvane {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { registry_test::ResetRegistry(); }
  void TearDown() override { EXPECT_EQ(registry_test::OpenHandleCount(), 0u); }
};

}  // namespace mirvane

#endif
