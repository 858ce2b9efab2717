// Registration and unregistration when any one registry call fails, each call
// in turn: no key is left open, a run that leaves the work undone says so, and
// a later run without failures puts everything right.
#include <map>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Calls;
using registry_test::Contents;
using registry_test::FailCalls;
using registry_test::KeyExists;
using registry_test::RegistryCall;
using registry_test::RegistryContents;

struct FailingCall {
  RegistryFunction function;
  unsigned number;  // among the calls of its function since the last reset, from 1
};

// Every call made from the given one on, as FailCalls numbers them.
std::vector<FailingCall> EachCall(std::size_t fromCall) {
  std::map<RegistryFunction, unsigned> counts;
  std::vector<FailingCall> calls;
  const std::vector<RegistryCall> made = Calls();
  for (std::size_t i = 0; i < made.size(); ++i) {
    const unsigned number = ++counts[made[i].function];
    if (i >= fromCall) calls.push_back({made[i].function, number});
  }
  return calls;
}

const std::string kOtherClass = "CLSID\\{00000000-1111-2222-3333-444444444444}";

bool NothingOfTheComponentLeft() {
  return !KeyExists(kClassKey) && !KeyExists("Expression.Tovrel") &&
         !KeyExists("Expression.Tovrel.1");
}

const LONG kErrors[] = {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND};

TEST_F(RegistryTest, RegisteringReportsEveryFailedCallAndRecovers) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  const RegistryContents registered = Contents();
  const std::vector<FailingCall> registrationCalls = EachCall(0);
  for (const LONG error : kErrors) {
    for (const FailingCall& failing : registrationCalls) {
      registry_test::ResetRegistry();
      FailCalls(failing.function, error, failing.number, 1);
      const HRESULT result = DllRegisterServer();
      const std::string at = "call " + std::to_string(failing.number) + " of function " +
                             std::to_string(static_cast<int>(failing.function)) + ", error " +
                             std::to_string(error);
      EXPECT_EQ(result == S_OK, Contents() == registered) << at;
      if (failing.function != RegistryFunction::CloseKey) {
        EXPECT_EQ(registry_test::OpenHandleCount(), 0u) << at;
      }
      EXPECT_EQ(DllRegisterServer(), S_OK) << at;
      EXPECT_EQ(Contents(), registered) << at;
    }
  }
  registry_test::ResetRegistry();
}

TEST_F(RegistryTest, UnregisteringReportsEveryFailedCallAndRecovers) {
  registry_test::AddKey(kOtherClass);
  ASSERT_EQ(DllRegisterServer(), S_OK);
  const std::size_t registrationCallCount = Calls().size();
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  const std::vector<FailingCall> unregistrationCalls = EachCall(registrationCallCount);
  for (const LONG error : kErrors) {
    for (const FailingCall& failing : unregistrationCalls) {
      registry_test::ResetRegistry();
      registry_test::AddKey(kOtherClass);
      ASSERT_EQ(DllRegisterServer(), S_OK);
      FailCalls(failing.function, error, failing.number, 1);
      const HRESULT result = DllUnregisterServer();
      const std::string at = "call " + std::to_string(failing.number) + " of function " +
                             std::to_string(static_cast<int>(failing.function)) + ", error " +
                             std::to_string(error);
      EXPECT_EQ(result == S_OK, NothingOfTheComponentLeft()) << at;
      EXPECT_TRUE(KeyExists(kOtherClass)) << at;
      EXPECT_EQ(DllUnregisterServer(), S_OK) << at;
      EXPECT_TRUE(NothingOfTheComponentLeft()) << at;
    }
  }
  registry_test::ResetRegistry();
}

}  // namespace
}  // namespace mirvane
