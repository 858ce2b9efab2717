// SPDX-License-Identifier: MIT
// Registration and unregistration when any one registry call fails, each call
// in turn, under both roots and over registries laid out in several ways: no
// key is left open, a registration that fails leaves the registry exactly as
// it was, an unregistration that leaves something of ours says so, and a later
// run without failures puts everything right.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registrars.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::AddKey;
using registry_test::AddStringValue;
using registry_test::Calls;
using registry_test::Contents;
using registry_test::FailCalls;
using registry_test::RegistryCall;
using registry_test::RegistryContents;

struct FailingCall {
  RegistryFunction function;
  unsigned number;   // among the calls of its function since the last reset, from 1
  std::string path;  // of the key that it names
  // When it reads whether a ProgID names our class: the ProgID's key.
  std::string readsOwnerOf;
};

// Every call made from the given one on, as FailCalls numbers them. A ProgID's
// class is read by opening its CLSID key and querying the value there.
std::vector<FailingCall> EachCall(std::size_t fromCall) {
  std::map<RegistryFunction, unsigned> counts;
  std::vector<FailingCall> calls;
  const std::vector<RegistryCall> made = Calls();
  for (std::size_t i = 0; i < made.size(); ++i) {
    const unsigned number = ++counts[made[i].function];
    const bool query = made[i].function == RegistryFunction::QueryValueW;
    const bool openForQuery = i + 1 < made.size() &&
                              made[i + 1].function == RegistryFunction::QueryValueW &&
                              made[i].function == RegistryFunction::OpenKey;
    const std::string& path = made[i].keyPath;
    const std::string owner = query || openForQuery ? path.substr(0, path.rfind('\\')) : "";
    if (i >= fromCall) calls.push_back({made[i].function, number, path, owner});
  }
  return calls;
}

std::string Describe(const FailingCall& call, LONG error) {
  return "call " + std::to_string(call.number) + " of function " +
         std::to_string(static_cast<int>(call.function)) + " on " + call.path + ", error " +
         std::to_string(error);
}

const LONG kErrors[] = {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND};

const char kOtherClass[] = "CLSID\\{00000000-1111-2222-3333-444444444444}";

// A registry as registration may find it.
struct Layout {
  const char* name;
  void (*layOut)(const std::string& root);
};

const Layout kLayouts[] = {
    {"nothing", [](const std::string&) {}},
    {"another class",
     [](const std::string& root) { AddStringValue(Below(root, kOtherClass), "", "Other"); }},
    {"an earlier registration from another folder, with more added",
     [](const std::string& root) {
       for (const ComponentEntry& entry : ComponentEntries(u"C:\\Old\\Mirvane.dll", root)) {
         AddKey(entry.keyPath);
       }
       AddStringValue(Below(root, kClassKey), "", "Expression Tovrel 0.9");
       AddStringValue(Below(root, kClassKey + "\\InprocServer32"), "", "C:\\Old\\Mirvane.dll");
       AddStringValue(Below(root, kClassKey + "\\InprocServer32"), "ThreadingModel", "Both");
       AddStringValue(Below(root, "Expression.Tovrel\\CLSID"), "", kClsidText);
       AddKey(Below(root, "Expression.Tovrel.1\\shell\\open"));
     }},
    {"an earlier registration without a threading model",
     [](const std::string& root) {
       for (const ComponentEntry& entry : ComponentEntries(u"C:\\Old\\Mirvane.dll", root)) {
         AddKey(entry.keyPath);
       }
       AddStringValue(Below(root, kClassKey + "\\InprocServer32"), "", "C:\\Old\\Mirvane.dll");
       AddStringValue(Below(root, kClassKey + "\\InprocServer32"), "Note", "theirs");
     }},
    {"ProgIDs of another product",
     [](const std::string& root) {
       for (const char* progId : {"Expression.Tovrel", "Expression.Tovrel.1"}) {
         AddStringValue(Below(root, progId), "", "Another product");
         AddStringValue(Below(root, progId + std::string("\\CLSID")), "",
                        "{00000000-1111-2222-3333-444444444444}");
       }
       AddStringValue(Below(root, "Expression.Tovrel\\CurVer"), "Note", "theirs");
     }},
};

class EachFailingCallTest : public RegistryTest, public ::testing::WithParamInterface<Registrar> {
 protected:
  std::string Root() const { return GetParam().root; }
};

TEST_P(EachFailingCallTest, ARegistrationThatFailsLeavesTheRegistryAsItWas) {
  for (const Layout& layout : kLayouts) {
    registry_test::ResetRegistry();
    layout.layOut(Root());
    const RegistryContents before = Contents();
    const std::size_t layoutCalls = Calls().size();
    ASSERT_EQ(GetParam().Register(), S_OK) << layout.name;
    const RegistryContents registered = Contents();
    const std::vector<FailingCall> registrationCalls = EachCall(layoutCalls);
    for (const LONG error : kErrors) {
      for (const FailingCall& failing : registrationCalls) {
        registry_test::ResetRegistry();
        layout.layOut(Root());
        FailCalls(failing.function, error, failing.number, 1);
        const HRESULT result = GetParam().Register();
        const std::string at = std::string(layout.name) + ": " + Describe(failing, error);
        EXPECT_EQ(Contents(), result == S_OK ? registered : before) << at;
        if (failing.function != RegistryFunction::CloseKey) {
          EXPECT_EQ(registry_test::OpenHandleCount(), 0u) << at;
        }
        EXPECT_EQ(GetParam().Register(), S_OK) << at;
        EXPECT_EQ(Contents(), registered) << at;
      }
    }
  }
  registry_test::ResetRegistry();
}

// After a registration, another product may have taken a ProgID over.
const Layout kTakeOvers[] = {
    {"nothing taken over", [](const std::string&) {}},
    {"Expression.Tovrel taken over",
     [](const std::string& root) {
       AddStringValue(Below(root, "Expression.Tovrel\\CLSID"), "",
                      "{00000000-1111-2222-3333-444444444444}");
     }},
};

// The keys of `from` at or below keyPath, added to `contents`; or the key
// alone.
RegistryContents WithTree(RegistryContents contents, const RegistryContents& from,
                          const std::string& keyPath, bool keyAlone = false) {
  for (const auto& key : from) {
    const bool below = !keyAlone && key.first.rfind(keyPath + "\\", 0) == 0;
    if (key.first == keyPath || below) contents.insert(key);
  }
  return contents;
}

TEST_P(EachFailingCallTest, AnUnregistrationThatLeavesSomethingOfOursSaysSo) {
  const std::vector<std::string> progIdKeys = {Below(Root(), "Expression.Tovrel"),
                                               Below(Root(), "Expression.Tovrel.1")};
  for (const Layout& takeOver : kTakeOvers) {
    registry_test::ResetRegistry();
    AddStringValue(kOtherClass, "", "Other");
    ASSERT_EQ(GetParam().Register(), S_OK);
    takeOver.layOut(Root());
    const RegistryContents registered = Contents();
    const std::size_t registrationCalls = Calls().size();
    ASSERT_EQ(GetParam().Unregister(), S_OK) << takeOver.name;
    const RegistryContents unregistered = Contents();
    const std::vector<FailingCall> unregistrationCalls = EachCall(registrationCalls);
    for (const LONG error : kErrors) {
      for (const FailingCall& failing : unregistrationCalls) {
        registry_test::ResetRegistry();
        AddStringValue(kOtherClass, "", "Other");
        ASSERT_EQ(GetParam().Register(), S_OK);
        takeOver.layOut(Root());
        FailCalls(failing.function, error, failing.number, 1);
        const HRESULT result = GetParam().Unregister();
        const std::string at = std::string(takeOver.name) + ": " + Describe(failing, error);
        RegistryContents left = unregistered;
        if (!failing.readsOwnerOf.empty()) {
          // A ProgID whose class cannot be told stays; one whose class is
          // not found names none.
          EXPECT_EQ(result == S_OK, error == ERROR_FILE_NOT_FOUND) << at;
          EXPECT_EQ(Contents(), WithTree(unregistered, registered, failing.readsOwnerOf)) << at;
        } else if (failing.function == RegistryFunction::DeleteKey &&
                   std::count(progIdKeys.begin(), progIdKeys.end(), failing.path) != 0) {
          // The ProgID's CLSID went before it: what stays names no class, and
          // so is nobody's for a later unregistration.
          left = WithTree(unregistered, registered, failing.path, true);
          EXPECT_NE(result, S_OK) << at;
          EXPECT_EQ(Contents(), left) << at;
        } else {
          EXPECT_EQ(result == S_OK, Contents() == unregistered) << at;
        }
        EXPECT_TRUE(registry_test::KeyExists(kOtherClass)) << at;
        EXPECT_EQ(GetParam().Unregister(), S_OK) << at;
        EXPECT_EQ(Contents(), left) << at;
      }
    }
  }
  registry_test::ResetRegistry();
}

INSTANTIATE_TEST_SUITE_P(BothRoots, EachFailingCallTest, ::testing::Values(kAllUsers, kCurrentUser),
                         [](const ::testing::TestParamInfo<Registrar>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mirvane
