// SPDX-License-Identifier: MIT
// Registration and unregistration over the in-memory registry, for every user
// and for the current one, when every registry call succeeds.
#include <map>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registrars.h"
#include "registry_fixture.h"
#include "utf16.h"

namespace mirvane {
namespace {

using registry_test::AddKey;
using registry_test::AddStringValue;
using registry_test::Contents;
using registry_test::RegistryCall;
using registry_test::RegistryContents;

// A well-formed class text of the same 38 characters as the component's own, so a ProgID that
// holds it can be told apart only by its digits and not by its length.
const char kOtherClsidText[] = "{00000000-1111-2222-3333-444444444444}";

// What another product leaves in a ProgID key that it registered for its own
// class.
void TakeOver(const std::string& progIdKey) {
  // The default values replace those that registration wrote, while Note and, under the versioned
  // ProgID, CurVer are additions of the other product. A ProgID left alone by unregistration must
  // keep both kinds.
  AddStringValue(progIdKey, "", "Another product");
  AddStringValue(progIdKey + "\\CLSID", "", kOtherClsidText);
  AddStringValue(progIdKey + "\\CLSID", "Note", "theirs");
  AddStringValue(progIdKey + "\\CurVer", "", "Another.Product.2");
}

// Keeps the order of the calls and any repeats, so a comparison with a list also catches a key
// handled twice or too early.
std::vector<std::string> PathsOfCalls(RegistryFunction function) {
  std::vector<std::string> paths;
  for (const RegistryCall& call : registry_test::Calls()) {
    if (call.function == function) paths.push_back(call.keyPath);
  }
  return paths;
}

// Turns a call into text so that a whole sequence can be compared at once and a mismatch is
// readable. Narrow and wide sets get different texts because the entry's setWide flag decides
// which one is expected.
std::string Describe(const RegistryCall& call) {
  switch (call.function) {
    case RegistryFunction::CreateKey:
      return "create " + call.keyPath;
    case RegistryFunction::SetValueA:
      return "set " + call.keyPath;
    case RegistryFunction::SetValueW:
      return "set wide " + call.keyPath;
    case RegistryFunction::CloseKey:
      return "close " + call.keyPath;
    // The expected sequences hold only create, set and close texts, so a recorded call of another
    // function makes the comparison fail.
    default:
      return "other " + call.keyPath;
  }
}

// The keys on the way to a key, itself last; a predefined key is not one.
std::vector<std::string> KeysOnTheWay(const std::string& keyPath) {
  const std::string currentUser = "HKEY_CURRENT_USER";
  std::vector<std::string> keys;
  // Cuts the path at each backslash: A\B\C gives A, then A\B, and the full path is added after the
  // loop. For HKEY_CURRENT_USER\A\B the first cut, at 17, is the predefined key itself and is
  // skipped, which leaves HKEY_CURRENT_USER\A and the full path.
  for (std::size_t end = keyPath.find('\\'); end != std::string::npos;
       end = keyPath.find('\\', end + 1)) {
    if (keyPath.compare(0, end, currentUser) != 0) keys.push_back(keyPath.substr(0, end));
  }
  keys.push_back(keyPath);
  return keys;
}

// Runs each test once per registrar, so a test body must take its entry points from GetParam() and
// build its paths with InRoot() instead of naming a root itself.
class RegistrationTest : public RegistryTest, public ::testing::WithParamInterface<Registrar> {
 protected:
  std::string Root() const { return GetParam().root; }
  std::string InRoot(const std::string& path) const { return Below(Root(), path); }

  // Things that others put into the registry, under both roots, which
  // registration and unregistration of this component must leave as they are.
  static void AddOthersEntries() {
    // Both roots are filled whichever one is under test, so a change made under the wrong root
    // shows up in the comparison of the contents.
    for (const std::string& root : {kAllUsersRoot, kCurrentUserRoot}) {
      AddStringValue(Below(root, "CLSID\\{00000300-0000-0000-C000-000000000046}"), "",
                     "StdOleLink");
      AddStringValue(Below(root, "CLSID\\{00000300-0000-0000-C000-000000000046}\\InprocServer32"),
                     "", "ole32.dll");
      // The same value name that registration drops from the component's own server key; here it
      // belongs to another class and must survive.
      AddStringValue(Below(root, "CLSID\\{00000300-0000-0000-C000-000000000046}\\InprocServer32"),
                     "ThreadingModel", "Both");
      AddStringValue(Below(root, "txtfile\\shell\\open\\command"), "", "notepad.exe %1");
      // Shares the start of its name with the component's ProgIDs, so a removal that matched too
      // short a prefix would take it along.
      AddStringValue(Below(root, "Expression.Other"), "", "Another component");
    }
  }

  // What a user or another installer added under the component's own keys.
  void AddToComponentKeys() const {
    AddStringValue(InRoot(kClassKey + "\\InprocServer32"), "ThreadingModel", "Both");
    AddKey(InRoot(kClassKey + "\\Implemented Categories\\{62C8FE65-4EBB-45E7-B440-6E39B2CDBF29}"));
    // Only the deepest key is named, but the levels between come into being with it, so removal
    // has to descend three levels below CurVer.
    AddStringValue(InRoot("Expression.Tovrel\\CurVer\\Deep\\Deeper\\Deepest"), "Note", "x");
    AddKey(InRoot("Expression.Tovrel.1\\shell\\open"));
    // A key name may have at most 255 characters, so the buffer that receives the names of subkeys
    // must hold that many and a terminator.
    AddKey(InRoot(kClassKey + "\\" + std::string(255, 'k')));
  }
};

TEST_P(RegistrationTest, RegisteringWritesTheNineEntriesUnderItsRootAndNothingElse) {
  EXPECT_EQ(GetParam().Register(), S_OK);
  EXPECT_EQ(Contents(), RegisteredContents(ProgramPath(), Root()));
}

// For an entry at A\B the expected calls are create A, close A, create A\B, set A\B, close A\B.
// Each parent is closed before the next key is created, so a handle left open or closed late
// breaks the match.
TEST_P(RegistrationTest, RegisteringWritesEachEntryInTurnCreatingOneKeyAtATime) {
  ASSERT_EQ(GetParam().Register(), S_OK);
  std::vector<std::string> expected;
  for (const ComponentEntry& entry : ComponentEntries(ProgramPath(), Root())) {
    for (const std::string& key : KeysOnTheWay(entry.keyPath)) {
      expected.push_back("create " + key);
      // The entry's own key has to stay open until its value is set, so its close is added after
      // the set below.
      if (key != entry.keyPath) expected.push_back("close " + key);
    }
    expected.push_back(std::string(entry.setWide ? "set wide " : "set ") + entry.keyPath);
    expected.push_back("close " + entry.keyPath);
  }
  std::vector<std::string> calls;
  for (const RegistryCall& call : registry_test::Calls()) calls.push_back(Describe(call));
  EXPECT_EQ(calls, expected);
}

TEST_P(RegistrationTest, RegisteringTwiceLeavesTheSameEntries) {
  EXPECT_EQ(GetParam().Register(), S_OK);
  EXPECT_EQ(GetParam().Register(), S_OK);
  EXPECT_EQ(Contents(), RegisteredContents(ProgramPath(), Root()));
}

// A threading model in our server's key would let COM hand our objects to
// other threads: it goes, and nothing else does.
TEST_P(RegistrationTest, RegisteringOverwritesOurDefaultsDropsOurThreadingModelKeepsTheRest) {
  AddOthersEntries();
  const std::string serverKey = InRoot(kClassKey + "\\InprocServer32");
  AddStringValue(serverKey, "", "C:\\Old\\Mirvane.dll");
  AddStringValue(serverKey, "ThreadingModel", "Both");
  AddStringValue(serverKey, "Note", "theirs");
  // The same value name one level above the server key: only the one in InprocServer32 may be
  // dropped.
  AddStringValue(InRoot(kClassKey), "ThreadingModel", "Free");
  AddStringValue(InRoot("Expression.Tovrel\\CurVer"), "", "Expression.Tovrel.0");
  // Registration takes this ProgID back by overwriting its default value and its CLSID. The Note
  // value and the CurVer key are not among the entries and stay as the other product left them.
  TakeOver(InRoot("Expression.Tovrel.1"));
  RegistryContents expected = Contents();
  expected[serverKey].erase("ThreadingModel");
  for (const auto& key : RegisteredContents(ProgramPath(), Root())) {
    // Lays the entries over the old contents value by value. Assigning whole keys would lose
    // values such as Note from the expectation.
    for (const auto& value : key.second) expected[key.first][value.first] = value.second;
  }

  EXPECT_EQ(GetParam().Register(), S_OK);
  EXPECT_EQ(Contents(), expected);
}

TEST_P(RegistrationTest, UnregisteringRemovesTheThreeTreesWithAllAddedToThem) {
  AddOthersEntries();
  // Taken before registration, when the others' entries have already created the shared CLSID key.
  // Unregistration leaves that key in place, so the contents can return to exactly this state.
  const RegistryContents others = Contents();
  ASSERT_EQ(GetParam().Register(), S_OK);
  AddToComponentKeys();

  EXPECT_EQ(GetParam().Unregister(), S_OK);
  EXPECT_EQ(Contents(), others);
}

// Children are asked for at index 0, or at 1 past a ProgID's CLSID key,
// which goes after its siblings.
TEST_P(RegistrationTest, UnregisteringRemovesDepthFirstWithEachProgIdsClsidLast) {
  ASSERT_EQ(GetParam().Register(), S_OK);
  AddToComponentKeys();

  ASSERT_EQ(GetParam().Unregister(), S_OK);
  std::map<std::string, std::vector<DWORD>> indexes;
  for (const RegistryCall& call : registry_test::Calls()) {
    if (call.function == RegistryFunction::EnumKey) indexes[call.keyPath].push_back(call.index);
  }
  for (const auto& key : indexes) {
    const bool progId =
        key.first == InRoot("Expression.Tovrel") || key.first == InRoot("Expression.Tovrel.1");
    // The number of calls is taken from the record and only their indexes are checked: three calls
    // must be 0, 1, 1 for a ProgID and 0, 0, 0 for another key. Deleting a child moves the next
    // one into its place, so an index that kept growing would skip children.
    std::vector<DWORD> expected(key.second.size(), progId ? 1 : 0);
    expected.front() = 0;
    EXPECT_EQ(key.second, expected) << key.first;
  }
  const std::string longName(255, 'k');
  // Children come before their parent and siblings in name order, except that a ProgID's CLSID
  // goes last. That key is what shows the ProgID to be ours, so a removal that stops halfway can
  // still be recognised and finished later.
  std::vector<std::string> expected;
  for (const std::string& path : {
           kClassKey + "\\Implemented Categories\\{62C8FE65-4EBB-45E7-B440-6E39B2CDBF29}",
           kClassKey + "\\Implemented Categories",
           kClassKey + "\\InprocServer32",
           kClassKey + "\\" + longName,
           kClassKey + "\\ProgID",
           kClassKey + "\\VersionIndependentProgID",
           kClassKey,
           std::string("Expression.Tovrel\\CurVer\\Deep\\Deeper\\Deepest"),
           std::string("Expression.Tovrel\\CurVer\\Deep\\Deeper"),
           std::string("Expression.Tovrel\\CurVer\\Deep"),
           std::string("Expression.Tovrel\\CurVer"),
           std::string("Expression.Tovrel\\CLSID"),
           std::string("Expression.Tovrel"),
           std::string("Expression.Tovrel.1\\shell\\open"),
           std::string("Expression.Tovrel.1\\shell"),
           std::string("Expression.Tovrel.1\\CLSID"),
           std::string("Expression.Tovrel.1"),
       }) {
    expected.push_back(InRoot(path));
  }
  EXPECT_EQ(PathsOfCalls(RegistryFunction::DeleteKey), expected);
}

TEST_P(RegistrationTest, UnregisteringWhatIsNotThereSucceedsAndChangesNothing) {
  AddOthersEntries();
  const RegistryContents others = Contents();
  EXPECT_EQ(GetParam().Unregister(), S_OK);
  EXPECT_EQ(Contents(), others);
  // Success alone would not show this: a missing tree must be noticed before a deletion is tried.
  EXPECT_TRUE(PathsOfCalls(RegistryFunction::DeleteKey).empty());
}

TEST_P(RegistrationTest, UnregisteringTwiceSucceedsBothTimes) {
  ASSERT_EQ(GetParam().Register(), S_OK);
  RegistryContents expected = RegisteredContents(ProgramPath(), Root());
  for (const ComponentEntry& entry : ComponentEntries(ProgramPath(), Root())) {
    // Only the keys of the entries themselves go. Keys above them, such as CLSID, were created on
    // the way but are shared with other components, so they stay in the expectation.
    expected.erase(entry.keyPath);
  }
  EXPECT_EQ(GetParam().Unregister(), S_OK);
  EXPECT_EQ(GetParam().Unregister(), S_OK);
  EXPECT_EQ(Contents(), expected);
}

// The ProgID key as another product may have left it since our registration:
// only one whose CLSID names our class goes.
struct ProgIdCase {
  const char* what;
  // Called after registration with the ProgID's full path, root included. The lambdas in the table
  // must capture nothing, or they would not convert to this pointer.
  void (*layOut)(const std::string& progIdKey);
  // Speaks only of the ProgID under test; the class key and the other ProgID are expected to go in
  // each case.
  bool removed;
};

const ProgIdCase kProgIdCases[] = {
    {"taken over by another class", TakeOver, false},
    {"naming a class that differs only in its last digit",
     [](const std::string& key) {
       // Ends in 8 where ours ends in 7, so a comparison that stops one digit early would take it
       // for our class.
       AddStringValue(key + "\\CLSID", "", "{11CBF7B7-67EE-49C3-9D16-14A96F32CD48}");
     },
     false},
    {"naming our class with a shorter text",
     [](const std::string& key) {
       // One digit short, so a comparison limited to the length of the digits found would wrongly
       // match.
       AddStringValue(key + "\\CLSID", "", "{11CBF7B7-67EE-49C3-9D16-14A96F32CD4}");
     },
     false},
    {"without a CLSID key",
     [](const std::string& key) { registry_test::RemoveKey(key + "\\CLSID"); }, false},
    {"with a CLSID key that holds no value",
     [](const std::string& key) { registry_test::RemoveValue(key + "\\CLSID", ""); }, false},
    {"naming our class in lower case",
     [](const std::string& key) {
       AddStringValue(key + "\\CLSID", "", "{11cbf7b7-67ee-49c3-9d16-14a96f32cd47}");
     },
     true},
    {"naming our class as we wrote it, with more added",
     [](const std::string& key) { AddKey(key + "\\shell\\open"); }, true},
};

TEST_P(RegistrationTest, UnregisteringRemovesAProgIdOnlyWhileItNamesOurClass) {
  for (const char* progId : {"Expression.Tovrel", "Expression.Tovrel.1"}) {
    for (const ProgIdCase& c : kProgIdCases) {
      registry_test::ResetRegistry();
      ASSERT_EQ(GetParam().Register(), S_OK);
      c.layOut(InRoot(progId));
      RegistryContents expected = Contents();
      for (auto key = expected.begin(); key != expected.end();) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The shorter ProgID is also a prefix of the versioned one, so both trees count as
        // ours.
        const bool ours = key->first.rfind(InRoot(kClassKey), 0) == 0 ||
                          key->first.rfind(InRoot("Expression.Tovrel"), 0) == 0;
        // Here the path must be equal or go on with a backslash. With Expression.Tovrel under
        // test, a plain prefix would also keep Expression.Tovrel.1, which has to go.
        const bool kept = !c.removed && (key->first == InRoot(progId) ||
                                         key->first.rfind(InRoot(progId) + "\\", 0) == 0);
        key = ours && !kept ? expected.erase(key) : std::next(key);
      }
      // A ProgID that now belongs to another class is left without an error, unlike one whose
      // class cannot be read.
      EXPECT_EQ(GetParam().Unregister(), S_OK) << progId << " " << c.what;
      EXPECT_EQ(Contents(), expected) << progId << " " << c.what;
    }
  }
  registry_test::ResetRegistry();
}

INSTANTIATE_TEST_SUITE_P(BothRoots, RegistrationTest, ::testing::Values(kAllUsers, kCurrentUser),
                         [](const ::testing::TestParamInfo<Registrar>& info) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the registrars and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// Anything but "user" is refused before the registry is touched.
TEST_F(RegistryTest, DllInstallTakesOnlyTheCommandLineUser) {
  for (const BOOL install : {TRUE, FALSE}) {
    EXPECT_EQ(DllInstall(install, nullptr), E_INVALIDARG);
    // Near misses: one letter short or long, blanks at either end, a switch left in front.
    // Trimming the text or comparing only a prefix would let some of them through.
    for (const char16_t* refused :
         {u"", u"use", u"users", u"user ", u" user", u"usr", u"machine", u"/i:user", u"user\t"}) {
      EXPECT_EQ(DllInstall(install, Wide(refused).data()), E_INVALIDARG) << Utf16ToUtf8(refused);
    }
    EXPECT_TRUE(registry_test::Calls().empty());
  }
  for (const char16_t* accepted : {u"user", u"USER", u"uSeR"}) {
    EXPECT_EQ(DllInstall(TRUE, Wide(accepted).data()), S_OK);
    // Keys above the entries remain from the round before, but registration creates the same ones,
    // so the full comparison holds for each spelling.
    EXPECT_EQ(Contents(), RegisteredContents(ProgramPath(), kCurrentUserRoot));
    EXPECT_EQ(DllInstall(FALSE, Wide(accepted).data()), S_OK);
    EXPECT_FALSE(registry_test::KeyExists(Below(kCurrentUserRoot, kClassKey)));
  }
}

}  // namespace
}  // namespace mirvane
