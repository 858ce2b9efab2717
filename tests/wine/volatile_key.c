/* SPDX-License-Identifier: MIT */
/*
 * volatile_key KEY TEXT: creates KEY, a path that starts with HKCR\ or HKCU\,
 * as a volatile key whose default value is TEXT. Below a volatile key no
 * lasting key can be created, so a registration that needs one there fails at
 * that entry, in the system's own registry; reg cannot make such a key. Keys
 * that are missing on the way are made volatile too. Exits 0 when the key is
 * new.
 */
#include <windows.h>
#include <wchar.h>

static HKEY RootOf(const wchar_t* path, const wchar_t** below) {
  *below = path + 5;
  if (wcsncmp(path, L"HKCR\\", 5) == 0) return HKEY_CLASSES_ROOT;
  if (wcsncmp(path, L"HKCU\\", 5) == 0) return HKEY_CURRENT_USER;
  return NULL;
}

int wmain(int argc, wchar_t** argv) {
  const wchar_t* below;
  HKEY root;
  HKEY key;
  DWORD disposition = 0;
  LONG status;
  if (argc != 3 || (root = RootOf(argv[1], &below)) == NULL) return 2;
  status = RegCreateKeyExW(root, below, 0, NULL, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                           &disposition);
  if (status != ERROR_SUCCESS) return 1;
  status = RegSetValueExW(key, NULL, 0, REG_SZ, (const BYTE*)argv[2],
                          (DWORD)((lstrlenW(argv[2]) + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
  return status == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY ? 0 : 1;
}
