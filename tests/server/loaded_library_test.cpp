// SPDX-License-Identifier: MIT
// The library as a program loads it: the loader stand-in announces it to
// DllMain with its own handle, registration finds its real path from there,
// and only the exported names are reached from outside, each in the version
// node of the release that added it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "com_base.h"
#include "mirvane.h"

namespace mirvane {
namespace {

namespace fs = std::filesystem;

// Loads the built library and copies of the probe with dlopen and calls them through looked-up
// names, as a separate program would. LoadProbeFrom puts a copy in a folder of the test's scratch
// directory and opens it through a link, so that registration has to find the real file and not
// the name it was loaded by. What was registered is then read back through the probe's own
// exports, because the registry lives inside each loaded copy. TearDown closes the libraries and
// removes the directory.
const char kInprocServerKey[] = "CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}\\InprocServer32";
const char kProgIdKey[] = "Expression.Tovrel.1\\CLSID";

using ProbeModuleHandleFunction = const void* (*)();
using ProbeDefaultValueFunction = long (*)(const char*, void*, unsigned long);
using RegisterFunction = HRESULT (*)();
using InstallFunction = HRESULT (*)(BOOL, LPCWSTR);
using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using TovrelExprFunction = double (*)(const char*);
using VersionFunction = int (*)();

// Function has to match the export's real signature, as nothing checks the cast. A name that is
// not found gives a null pointer, which must not be called.
template <typename Function>
Function Export(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

class LoadedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirvane-loaded.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable string. The canonical
    // path is kept because the temporary directory may itself lie behind a link, and the tests
    // compare with real paths.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = fs::canonical(pattern);
  }

  void TearDown() override {
    for (void* library : libraries) dlclose(library);
    fs::remove_all(scratch);
  }

  // A copy of the probe in `folder`, loaded through a link from elsewhere.
  void* LoadProbeFrom(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(MIRVANE_PROBE_PATH, folder / "libmirvane_probe.so");
    // The number of libraries loaded so far keeps the link names apart: link-0.so, then link-1.so.
    const fs::path link = scratch / ("link-" + std::to_string(libraries.size()) + ".so");
    fs::create_symlink(folder / "libmirvane_probe.so", link);
    return Load(link);
  }

  // RTLD_LOCAL keeps a library's names out of the global scope, so that they are reached through
  // its handle. A loaded library is recorded for TearDown to close; after a failure the caller
  // gets null and must stop.
  void* Load(const fs::path& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    if (library != nullptr) libraries.push_back(library);
    return library;
  }

  // The registered server path, or nothing when no value is there.
  static std::u16string RegisteredServer(void* probe) {
    std::vector<char16_t> text(8192);
    const long size = Export<ProbeDefaultValueFunction>(probe, "ProbeDefaultValue")(
        kInprocServerKey, text.data(), text.size() * sizeof(char16_t));
    if (size <= 0) return u"";
    // The size is in bytes with the terminator: "ab" is stored as 6 bytes, which is 3 units, less
    // 1 leaves 2.
    return std::u16string(text.data(), size / sizeof(char16_t) - 1);
  }

  static bool HasDefaultValue(void* probe, const char* keyPath) {
    char data[256];
    return Export<ProbeDefaultValueFunction>(probe, "ProbeDefaultValue")(keyPath, data,
                                                                         sizeof data) > 0;
  }

  fs::path scratch;
  std::vector<void*> libraries;
};

std::u16string Widened(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

TEST_F(LoadedLibraryTest, DllMainKeepsTheLibrarysOwnHandle) {
  void* probe = LoadProbeFrom(scratch / "plain");
  ASSERT_NE(probe, nullptr);
  Dl_info info;
  // dladdr gives the load address of the file that holds a symbol, which is what the handle should
  // be. The same lookup for a function of the test program shows that the handle is not the
  // program's.
  ASSERT_NE(dladdr(dlsym(probe, "DllGetClassObject"), &info), 0);
  const void* handle = Export<ProbeModuleHandleFunction>(probe, "ProbeModuleHandle")();
  EXPECT_EQ(handle, info.dli_fbase);
  Dl_info program;
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&Widened), &program), 0);
  EXPECT_NE(handle, program.dli_fbase);
}

// Each copy is a module of its own, with its own registry inside.
TEST_F(LoadedLibraryTest, RegistersTheRealPathOfItsOwnFile) {
  const std::string scratchPath = scratch.string();
  // Widened converts char by char, so the expected paths below are right only while the scratch
  // path is plain ASCII.
  ASSERT_EQ(scratchPath.find_first_not_of(
                "/-._abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
            std::string::npos);
  // The second folder has letters that take two bytes in UTF-8 but one UTF-16 unit, so a bytewise
  // widening would fail. Its literal is split because the f of "fung" is a hex digit and would be
  // read as part of the escape before it.
  const struct {
    const char* folder;
    std::u16string expected;
  } cases[] = {
      {"plain", Widened(scratchPath) + u"/plain/libmirvane_probe.so"},
      {"Pr\xC3\xBC"
       "fung-\xCE\xA9mega",
       Widened(scratchPath) + u"/Prüfung-Ωmega/libmirvane_probe.so"},
  };
  for (const auto& c : cases) {
    void* probe = LoadProbeFrom(scratch / c.folder);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Export<RegisterFunction>(probe, "DllRegisterServer")(), S_OK);
    EXPECT_EQ(RegisteredServer(probe), c.expected);
  }
}

// Nearly as long as a path that the loader opens may be: the buffer for it
// has to grow several times.
TEST_F(LoadedLibraryTest, RegistersAndUnregistersALongPath) {
  fs::path folder = scratch;
  // Each folder adds 200 letters and a slash, so 19 of them give 19 * 201 = 3819 characters, above
  // the 3800 checked below whatever the scratch path is.
  for (int i = 0; i < 19; ++i) folder /= std::string(200, 'd');
  void* probe = LoadProbeFrom(folder);
  ASSERT_NE(probe, nullptr);
  const std::u16string expected = Widened((folder / "libmirvane_probe.so").string());
  ASSERT_GT(expected.size(), 3800u);
  EXPECT_EQ(Export<RegisterFunction>(probe, "DllRegisterServer")(), S_OK);
  EXPECT_EQ(RegisteredServer(probe), expected);
  EXPECT_EQ(Export<RegisterFunction>(probe, "DllUnregisterServer")(), S_OK);
  EXPECT_FALSE(HasDefaultValue(probe, kInprocServerKey));
  EXPECT_FALSE(HasDefaultValue(probe, kProgIdKey));
}

TEST_F(LoadedLibraryTest, TheLibraryServesThroughItsExportedNamesAlone) {
  void* library = Load(MIRVANE_LIBRARY_PATH);
  ASSERT_NE(library, nullptr);
  for (const char* hidden : {"DllMain", "moduleHandle", "objectCount", "RegCreateKeyExA",
                             "GetModuleFileNameW", "RegisterServer"}) {
    EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden;
  }
  EXPECT_EQ(Export<TovrelExprFunction>(library, "TovrelExpr")("2*(3+4)"), 14.0);

  void* factory = nullptr;
  ASSERT_EQ(Export<GetClassObjectFunction>(library, "DllGetClassObject")(
                CLSID_ExpressionTovrel, IID_IClassFactory, &factory),
            S_OK);
  void* object = nullptr;
  ASSERT_EQ(static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_IExpressionEvaluator,
                                                                 &object),
            S_OK);
  // The evaluator is used after its factory is gone, so it must not depend on it.
  static_cast<IClassFactory*>(factory)->Release();
  IExpressionEvaluator* evaluator = static_cast<IExpressionEvaluator*>(object);
  evaluator->SetExpression("1+2*3");
  // Multiplication binds tighter, so 2 and 3 are multiplied before 1 is added: 1 + 6 = 7.
  EXPECT_STREQ(evaluator->GetPostfixText(), "[1] [2] [3] * +");
  EXPECT_EQ(evaluator->Evaluate(), 7.0);
  // RegisterFunction fits here because DllCanUnloadNow also takes nothing and returns an HRESULT.
  const auto canUnloadNow = Export<RegisterFunction>(library, "DllCanUnloadNow");
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  EXPECT_EQ(evaluator->Release(), 0u);
  EXPECT_EQ(canUnloadNow(), S_OK);

  EXPECT_EQ(Export<RegisterFunction>(library, "DllRegisterServer")(), S_OK);
  EXPECT_EQ(Export<RegisterFunction>(library, "DllUnregisterServer")(), S_OK);
  // Unregistering again, with nothing left to remove, must succeed too.
  EXPECT_EQ(Export<RegisterFunction>(library, "DllUnregisterServer")(), S_OK);

  const auto install = Export<InstallFunction>(library, "DllInstall");
  ASSERT_NE(install, nullptr);
  // Spelled with a capital, so the match with "user" has to ignore case. "machine" is refused on
  // installing.
  const WCHAR user[] = {'U', 's', 'e', 'r', 0};
  const WCHAR machine[] = {'m', 'a', 'c', 'h', 'i', 'n', 'e', 0};
  EXPECT_EQ(install(TRUE, machine), E_INVALIDARG);
  EXPECT_EQ(install(TRUE, user), S_OK);
  EXPECT_EQ(install(FALSE, user), S_OK);
}

// A program built against 1.0 binds its names in MIRVANE_1.0, and one built
// against 1.1 binds MirvaneVersion and the check in MIRVANE_1.1, which 1.0
// never had.
TEST_F(LoadedLibraryTest, EachExportLiesInTheNodeOfTheReleaseThatAddedIt) {
  void* library = Load(MIRVANE_LIBRARY_PATH);
  ASSERT_NE(library, nullptr);
  for (const char* name : {"TovrelExpr", "DllGetClassObject", "DllCanUnloadNow",
                           "DllRegisterServer", "DllUnregisterServer", "DllInstall"}) {
    EXPECT_NE(dlvsym(library, name, "MIRVANE_1.0"), nullptr) << name;
    // Looking in the other node as well proves that a name lies in one node only, and not in both.
    EXPECT_EQ(dlvsym(library, name, "MIRVANE_1.1"), nullptr) << name;
  }
  for (const char* name :
       {"MirvaneVersion", "MirvaneCheckExpression", "MirvaneFindingDescription"}) {
    EXPECT_EQ(dlvsym(library, name, "MIRVANE_1.0"), nullptr) << name;
    EXPECT_NE(dlvsym(library, name, "MIRVANE_1.1"), nullptr) << name;
  }
  const auto version =
      reinterpret_cast<VersionFunction>(dlvsym(library, "MirvaneVersion", "MIRVANE_1.1"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), MIRVANE_VERSION);
  // Two decimal digits each for minor and patch: 1.2.3 would be 10203.
  EXPECT_EQ(version(),
            MIRVANE_VERSION_MAJOR * 10000 + MIRVANE_VERSION_MINOR * 100 + MIRVANE_VERSION_PATCH);
}

}  // namespace
}  // namespace mirvane
