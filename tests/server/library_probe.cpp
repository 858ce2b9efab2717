// SPDX-License-Identifier: MIT
// The probe: a shared library built from the same objects as libmirvane.so,
// which also exports a view of what stays hidden inside the library, so that a
// test can load it as any program loads the library and then look inside.
#include <cstring>

#include "dll_main.h"
#include "registry_test_hooks.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT const void* ProbeModuleHandle() { return mirvane::moduleHandle; }

// The default value of the key, copied into data: its size in bytes, or -1
// when it is not there or does not fit.
PROBE_EXPORT long ProbeDefaultValue(const char* keyPath, void* data, unsigned long capacity) {
  const mirvane::registry_test::RegistryContents contents = mirvane::registry_test::Contents();
  const auto key = contents.find(keyPath);
  if (key == contents.end()) return -1;
  const auto value = key->second.find("");
  if (value == key->second.end() || value->second.data.size() > capacity) return -1;
  std::memcpy(data, value->second.data.data(), value->second.data.size());
  return static_cast<long>(value->second.data.size());
}
