// SPDX-License-Identifier: MIT
// The registry entries of a component as one table, made from its
// description: the class key and its subkeys, the two ProgID keys and, for a
// class with a type library, the library's keys and those of its interfaces.
#ifndef MIRVANE_SERVER_REGISTRATION_TABLE_H
#define MIRVANE_SERVER_REGISTRATION_TABLE_H

#include <array>
#include <cstddef>

#include "component.h"
#include "registry_entry.h"
#include "windows_api.h"

namespace mirvane {

// One default value: that of the key keyName, or of its subkey subkeyName,
// and, when a name is given, one named value of the same key.
struct RegistryEntry {
  const char* keyName;
  const char* subkeyName;  // null for the key itself
  const char* text;        // null when the value is the wide text
  const WCHAR* wideText;
  NamedValue namedValue;  // no name for none
};

constexpr std::size_t kClsidTextBytes = 39;
constexpr std::size_t kMaxInterfaces = 4;
constexpr std::size_t kMaxEntries = 10 + 4 + 3 * kMaxInterfaces;

// The texts that the keys and values are made of, which the entries point to.
struct ComponentKeys {
  char clsidText[kClsidTextBytes];
  char classKey[64];  // CLSID\{...}
  char libidText[kClsidTextBytes];
  char typeLibraryKey[64];                 // TypeLib\{...}
  char versionKey[96];                     // TypeLib\{...}\1.0
  char interfaceKeys[kMaxInterfaces][64];  // Interface\{...}
};

// The entries in the order in which they are written: each key before the
// keys below it.
struct RegistrationTable {
  std::array<RegistryEntry, kMaxEntries> entries;
  std::size_t count = 0;
};

// The key below TypeLib\{...}\<version> that names the library's file on this
// system: 0 (the language-neutral library), then win64 or win32.
extern const char kTypeLibraryPlatformKey[];

// The keys of the component; false when a GUID's text cannot be had or a key
// does not fit.
bool ComposeComponentKeys(const ComponentDescription& component, ComponentKeys& keys) noexcept;

// The table, for the module at modulePath in the folder folderPath (with its
// final backslash). The texts stay the caller's.
RegistrationTable TableOf(const ComponentDescription& component, const ComponentKeys& keys,
                          const WCHAR* modulePath, const WCHAR* folderPath) noexcept;

}  // namespace mirvane

#endif
