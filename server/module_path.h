// SPDX-License-Identifier: MIT
// The full path of a module's own file, however long.
#ifndef MIRVANE_SERVER_MODULE_PATH_H
#define MIRVANE_SERVER_MODULE_PATH_H

#include <memory>

#include "windows_api.h"

namespace mirvane {

// Null when the path cannot be read, or memory for it has run out.
std::unique_ptr<WCHAR[]> ReadModulePath(HINSTANCE module) noexcept;

}  // namespace mirvane

#endif
