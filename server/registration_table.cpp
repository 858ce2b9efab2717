// SPDX-License-Identifier: MIT
#include "registration_table.h"

#include <cstdio>

#include "registration.h"

namespace mirvane {

#ifdef _WIN64
const char kTypeLibraryPlatformKey[] = "0\\win64";
#elif defined(_WIN32)
const char kTypeLibraryPlatformKey[] = "0\\win32";
#else
const char kTypeLibraryPlatformKey[] = "0\\win64";
#endif

namespace {

// COM's own marshaller of interfaces that a type library describes.
const char kTypeLibraryMarshaller[] = "{00020424-0000-0000-C000-000000000046}";
// No flag: the library is neither restricted, nor hidden, nor a control's.
const char kTypeLibraryFlags[] = "0";

template <std::size_t size>
bool Compose(char (&buffer)[size], const char* format, const char* first, const char* second) {
  const int length = std::snprintf(buffer, size, format, first, second);
  return length > 0 && static_cast<std::size_t>(length) < size;
}

bool ComposeTypeLibraryKeys(const TypeLibraryDescription& library, ComponentKeys& keys) {
  if (library.interfaceCount > kMaxInterfaces) return false;
  if (!FormatClsid(*library.libid, keys.libidText, kClsidTextBytes)) return false;
  if (!Compose(keys.typeLibraryKey, "TypeLib\\%s%s", keys.libidText, "")) return false;
  if (!Compose(keys.versionKey, "%s\\%s", keys.typeLibraryKey, library.version)) return false;
  for (std::size_t i = 0; i < library.interfaceCount; ++i) {
    char iidText[kClsidTextBytes];
    if (!FormatClsid(*library.interfaces[i].iid, iidText, kClsidTextBytes) ||
        !Compose(keys.interfaceKeys[i], "Interface\\%s%s", iidText, "")) {
      return false;
    }
  }
  return true;
}

class TableWriter {
 public:
  explicit TableWriter(RegistrationTable& table) noexcept : table(table) {}

  void Add(const char* keyName, const char* subkeyName, const char* text,
           NamedValue namedValue = {}) noexcept {
    table.entries[table.count++] = {keyName, subkeyName, text, nullptr, namedValue};
  }
  void AddWide(const char* keyName, const char* subkeyName, const WCHAR* text,
               NamedValue namedValue = {}) noexcept {
    table.entries[table.count++] = {keyName, subkeyName, nullptr, text, namedValue};
  }

 private:
  RegistrationTable& table;
};

// The keys that RegisterTypeLib writes: the library by version, the file for
// this system, its flags and its folder, and for each interface the
// marshaller and the library that describe it.
void AddTypeLibraryEntries(TableWriter& writer, const TypeLibraryDescription& library,
                           const ComponentKeys& keys, const WCHAR* modulePath,
                           const WCHAR* folderPath) {
  writer.Add(keys.versionKey, nullptr, library.name);
  writer.AddWide(keys.versionKey, kTypeLibraryPlatformKey, modulePath);
  writer.Add(keys.versionKey, "FLAGS", kTypeLibraryFlags);
  writer.AddWide(keys.versionKey, "HELPDIR", folderPath);
  for (std::size_t i = 0; i < library.interfaceCount; ++i) {
    const char* const key = keys.interfaceKeys[i];
    writer.Add(key, nullptr, library.interfaces[i].name);
    writer.Add(key, "ProxyStubClsid32", kTypeLibraryMarshaller);
    writer.Add(key, "TypeLib", keys.libidText, {"Version", library.version});
  }
}

}  // namespace

bool ComposeComponentKeys(const ComponentDescription& component, ComponentKeys& keys) noexcept {
  if (!FormatClsid(*component.clsid, keys.clsidText, kClsidTextBytes)) return false;
  if (!Compose(keys.classKey, "CLSID\\%s%s", keys.clsidText, "")) return false;
  return component.typeLibrary == nullptr || ComposeTypeLibraryKeys(*component.typeLibrary, keys);
}

// A class without a threading model has none written, and one found removed,
// so that COM keeps its objects in the main single-threaded apartment, one
// thread at a time: one left in the class key by an older build, an edit or a
// tool would let COM hand an object to any thread ("Both", "Free") or to any
// single-threaded apartment.
RegistrationTable TableOf(const ComponentDescription& component, const ComponentKeys& keys,
                          const WCHAR* modulePath, const WCHAR* folderPath) noexcept {
  RegistrationTable table;
  TableWriter writer(table);
  const char* const key = keys.classKey;
  const char* const clsidText = keys.clsidText;
  writer.Add(key, nullptr, component.friendlyName);
  writer.AddWide(key, "InprocServer32", modulePath, {"ThreadingModel", component.threadingModel});
  writer.Add(key, "ProgID", component.progId);
  writer.Add(key, "VersionIndependentProgID", component.versionIndependentProgId);
  if (component.typeLibrary != nullptr) writer.Add(key, "TypeLib", keys.libidText);
  writer.Add(component.versionIndependentProgId, nullptr, component.friendlyName);
  writer.Add(component.versionIndependentProgId, "CLSID", clsidText);
  writer.Add(component.versionIndependentProgId, "CurVer", component.progId);
  writer.Add(component.progId, nullptr, component.friendlyName);
  writer.Add(component.progId, "CLSID", clsidText);
  if (component.typeLibrary != nullptr) {
    AddTypeLibraryEntries(writer, *component.typeLibrary, keys, modulePath, folderPath);
  }
  return table;
}

}  // namespace mirvane
