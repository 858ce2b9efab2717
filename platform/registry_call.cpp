// SPDX-License-Identifier: MIT
#include "registry_call.h"

namespace mirvane {

// Looks up the request's handle and runs the operation even when no key is found.
LONG ServeRegistryCall(RegistryState& state, const RegistryRequest& request,
                       RegistryOperation operation) {
  return operation(state, KeyOfHandle(state, request.key));
}

}  // namespace mirvane
