// SPDX-License-Identifier: MIT
// Reads a binary's version resource as Windows' file properties do, and its
// embedded manifest.
//
//   version_client PATH FILE_NAME [MANIFEST_TEXT]...
//
// Every field that the file properties show is there; the versions are the
// project's, the copyright line is LICENSE's, the file names are FILE_NAME's;
// and resource 1 of type RT_MANIFEST holds each MANIFEST_TEXT.
#include <windows.h>

#include <string>
#include <vector>

#include "check.h"
#include "mirvane_version.h"

// The header's version text as a wide string literal.
#define WIDENED_LITERAL(text) L##text
#define WIDENED(text) WIDENED_LITERAL(text)

namespace {

std::wstring VersionText(const std::vector<BYTE>& info, const wchar_t* name) {
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), query.c_str(), &text, &length)) return std::wstring();
  return static_cast<const wchar_t*>(text);
}

void CheckVersionResource(const std::wstring& path, const std::wstring& fileName) {
  DWORD ignored = 0;
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  if (!CHECK(!info.empty())) return;
  CHECK(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  void* fixed = nullptr;
  UINT length = 0;
  if (!CHECK(VerQueryValueW(info.data(), L"\\", &fixed, &length))) return;
  const VS_FIXEDFILEINFO* version = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  CHECK(version->dwFileVersionMS == MAKELONG(MIRVANE_VERSION_MINOR, MIRVANE_VERSION_MAJOR));
  CHECK(version->dwProductVersionMS == MAKELONG(MIRVANE_VERSION_MINOR, MIRVANE_VERSION_MAJOR));
  CHECK(version->dwFileVersionLS == MAKELONG(0, MIRVANE_VERSION_PATCH));
  CHECK(VersionText(info, L"FileVersion") == WIDENED(MIRVANE_VERSION_STRING));
  CHECK(VersionText(info, L"ProductVersion") == WIDENED(MIRVANE_VERSION_STRING));
  CHECK(VersionText(info, L"ProductName") == L"Mirvane");
  CHECK(VersionText(info, L"CompanyName") == MIRVANE_VENDOR_TEXT);
  CHECK(VersionText(info, L"LegalCopyright") == MIRVANE_COPYRIGHT_TEXT);
  CHECK(VersionText(info, L"OriginalFilename") == fileName);
  CHECK(VersionText(info, L"InternalName") == fileName.substr(0, fileName.rfind(L'.')));
  CHECK(VersionText(info, L"FileDescription").size() > fileName.size());
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void CheckManifest(const std::wstring& path, int count, wchar_t** texts) {
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!CHECK(module != nullptr)) return;
  // Type 24 is RT_MANIFEST, in its wide form.
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (CHECK(found != nullptr)) {
    const char* start = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const std::string manifest(start, SizeofResource(module, found));
    for (int i = 0; i < count; ++i) {
      if (!CHECK(manifest.find(Narrow(texts[i])) != std::string::npos)) {
        printf("    the manifest lacks %s\n", Narrow(texts[i]).c_str());
      }
    }
  }
  FreeLibrary(module);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    printf("usage: version_client PATH FILE_NAME [MANIFEST_TEXT]...\n");
    return 2;
  }
  CheckVersionResource(argv[1], argv[2]);
  CheckManifest(argv[1], argc - 3, argv + 3);
  return CheckSummary("version_client");
}
